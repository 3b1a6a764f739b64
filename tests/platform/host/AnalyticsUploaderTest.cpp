/*
 * Drives NX3::Host::AnalyticsUploader against a local TLS server and checks which numbered log
 * records arrive, in which batches, and how many count as acknowledged. write() fills the log in
 * folder, def() points an uploader at that log and the server, exchange() runs the cycle of post
 * and answer, and batches() and kept() read the numbers back from the recorded requests. The tests
 * swap the reply for /collect between exchanges to stage failures, move the clock by hand to pass
 * back-offs, and build a second uploader on the same folder to stand for a restart.
 */
#include "nxkit/platform/host/AnalyticsUploader.h"

#include "nxkit/platform/host/AnalyticsEventLog.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "tests/core/ManualClock.h"
#include "tests/platform/ios/ScopedTestHome.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

constexpr char kKey[] = "0123456789abcdef0123456789abcdef";

class AnalyticsUploaderTest : public ::testing::Test {
protected:
    AnalyticsUploaderTest()
    {
        // Removes any log and stored position left in the folder, because the expected batches
        // count from 1. The members are already initialised when this body runs, so folder and
        // server can be used.
        std::filesystem::remove_all(folder);
        server.route("/collect", ok());
    }

    static TestHttpServer::Reply ok() { return {TestHttpServer::response(200, "")}; }

    // Opens the log anew on each call and sets no number itself. Numbering goes on from what the
    // folder holds: write(7) followed by write(2) gives 1 to 7, then 8 and 9.
    void write(int count)
    {
        NX3::Host::AnalyticsEventLog log({folder, "events"});
        for (int i = 0; i < count; ++i) {
            Json::Value record;
            record["call"] = "logEvent";
            record["name"] = "E";
            log.append(record);
        }
    }

    NX3::Host::AnalyticsUploader::Def def(std::string endpoint = "")
    {
        NX3::Host::AnalyticsUploader::Def d;
        d.endpoint = endpoint.empty() ? server.url("/collect") : endpoint;
        d.apiKey = kKey;
        d.folder = folder;
        d.stem = "events";
        d.certificateAuthorityFile = TestHttpServer::certificateAuthorityFile();
        // Small enough that a few records span several batches: seven go out as 3, 3 and 1.
        d.batchLines = 3;
        // The fixture keeps its own share of the session, so the session outlives an uploader that
        // a test destroys and also serves the restarted one.
        d.session = session;
        d.now = clock.steady();
        return d;
    }

    /// One update that posts, then `answers` answers, each taken by an update that posts the next batch.
    /// Batches in a row go through one call: a fresh update could take an answer that came early and
    /// find nothing left to post.
    static void exchange(NX3::Host::AnalyticsUploader& uploader, int answers = 1)
    {
        uploader.update();
        for (int i = 0; i < answers; ++i) {
            // A failed ASSERT leaves only this helper; the calling test runs on to its own checks.
            ASSERT_TRUE(uploader.isSending()) << "answer " << i;
            uploader.waitForReply();
            // Takes the answer and may post again at once. With five records and one answer, the
            // batch 4, 5 is already on its way when the helper returns.
            uploader.update();
        }
    }

    /// The numbers each request carried, in order of arrival.
    std::vector<std::vector<int64_t>> batches() const
    {
        std::vector<std::vector<int64_t>> numbers;
        for (const std::string& request : server.requests()) {
            std::vector<int64_t> batch;
            // The body begins four bytes past this match, after the blank line that ends the
            // headers.
            const size_t bodyStart = request.find("\r\n\r\n");
            for (const Json::Value& record : NX3::Host::AnalyticsEventLog::parseLines(request.substr(bodyStart + 4)))
                batch.push_back(record["seq"].asInt64());
            numbers.push_back(batch);
        }
        return numbers;
    }

    /// What a collector keeping one copy per number holds: each written line once.
    std::set<int64_t> kept() const
    {
        // The set drops repeats: batches 1 2 3, 1 2 3 and 4 5 leave 1 to 5. A batch sent twice
        // does not show here, but a lost record does.
        std::set<int64_t> numbers;
        for (const std::vector<int64_t>& batch : batches())
            numbers.insert(batch.begin(), batch.end());
        return numbers;
    }

    // Members are initialised in the order they are declared, and folder is built from home.path,
    // so home must stay above it.
    ScopedTestHome home;
    std::string folder = home.path + "/data/analytics";
    ManualClock clock;
    TestHttpServer server{true};
    std::shared_ptr<NX3::Host::HttpSession> session = std::make_shared<NX3::Host::HttpSession>();
};

using Batches = std::vector<std::vector<int64_t>>;

} // namespace

TEST_F(AnalyticsUploaderTest, PostsBatchesInOrderAndResumesAfterARestart)
{
    write(7);
    {
        NX3::Host::AnalyticsUploader uploader(def());
        // Seven records at three a batch need three answers; the last update takes the answer for
        // record 7 and finds nothing more to post.
        exchange(uploader, 3);
        EXPECT_EQ(uploader.acknowledged(), 7);
        uploader.update();
        EXPECT_FALSE(uploader.isSending()) << "nothing left";
    }
    EXPECT_EQ(batches(), (Batches{{1, 2, 3}, {4, 5, 6}, {7}}));
    const std::string first = server.requests().front();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(first.rfind("POST /collect HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(first.find(std::string("X-Api-Key: ") + kKey + "\r\n"), std::string::npos);
    std::string stored;
    // The position is stored as bare digits in a file beside the log. The uploader built below
    // picks it up and begins at 8.
    ASSERT_TRUE(NX3::Host::readWholeFile(folder + "/events.uploaded", stored));
    EXPECT_EQ(stored, "7");

    write(2);
    NX3::Host::AnalyticsUploader restarted(def());
    exchange(restarted);
    EXPECT_EQ(batches().back(), (std::vector<int64_t>{8, 9}));
}

TEST_F(AnalyticsUploaderTest, RetriesTheSameBatchWithBackoff)
{
    write(2);
    NX3::Host::AnalyticsUploader uploader(def());
    server.route("/collect", {TestHttpServer::response(500, "busy")});
    exchange(uploader);
    // Set after the 500 has been taken, so it applies to the second post. An error status and a
    // dropped connection must both leave the batch unacknowledged.
    server.route("/collect", {"", TestHttpServer::Ending::Reset});
    uploader.update();
    EXPECT_FALSE(uploader.isSending()) << "waits out the first back-off";
    // Counted from the first failure: the first wait is over at 1, where the second post fails
    // too. The longer wait that follows still holds at 2 and is over at 3, where the third post
    // succeeds.
    clock.advance(1.0);
    exchange(uploader);
    clock.advance(1.0);
    uploader.update();
    EXPECT_FALSE(uploader.isSending()) << "the back-off doubled";
    server.route("/collect", ok());
    clock.advance(1.0);
    exchange(uploader);
    EXPECT_EQ(uploader.acknowledged(), 2);
    EXPECT_EQ(batches(), (Batches{{1, 2}, {1, 2}, {1, 2}}));
}

TEST_F(AnalyticsUploaderTest, ABatchCutByAResetGoesAgainWithTheSameNumbers)
{
    write(5);
    server.route("/collect", {"", TestHttpServer::Ending::Reset});
    {
        NX3::Host::AnalyticsUploader uploader(def());
        uploader.update();
        // No update follows, so this uploader is destroyed without taking the outcome of its post.
        // Nothing is acknowledged, and the restarted uploader begins at 1 again.
        uploader.waitForReply();
    }
    server.route("/collect", ok());
    NX3::Host::AnalyticsUploader restarted(def());
    exchange(restarted, 2);
    EXPECT_EQ(restarted.acknowledged(), 5);
    EXPECT_EQ(batches(), (Batches{{1, 2, 3}, {1, 2, 3}, {4, 5}}));
    EXPECT_EQ(kept(), (std::set<int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(AnalyticsUploaderTest, AQuitInMidBatchSendsTheBatchAgainAfterTheRestart)
{
    write(5);
    server.route("/collect", {"", TestHttpServer::Ending::Hang});
    {
        NX3::Host::AnalyticsUploader uploader(def());
        uploader.update();
        ASSERT_TRUE(uploader.isSending());
        // the collector holds the batch and has not answered when the program quits
        server.waitForRequests(1);
    }
    // The hanging exchange has to be over before the route changes and the restarted uploader
    // posts.
    server.waitForClientsGone(1);
    // Records 6 and 7 are written after the quit. The repeated batch is still 1, 2, 3, and the one
    // after it joins old and new records as 4, 5, 6.
    write(2);
    server.route("/collect", ok());
    NX3::Host::AnalyticsUploader restarted(def());
    EXPECT_EQ(restarted.acknowledged(), 0) << "nothing was acknowledged";
    exchange(restarted, 3);
    EXPECT_EQ(restarted.acknowledged(), 7);
    EXPECT_EQ(batches(), (Batches{{1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {7}}));
    EXPECT_EQ(kept(), (std::set<int64_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(AnalyticsUploaderTest, SendsNothingWithoutHttpsEndpointOrKey)
{
    write(2);
    struct OffCase {
        const char* name;
        std::string endpoint;
        std::string key;
    };
    const OffCase cases[] = {
        {"no endpoint", "", kKey},
        {"no key", server.url("/collect"), ""},
        {"plain http", "http://127.0.0.1:" + std::to_string(server.port()) + "/collect", kKey},
    };
    for (const OffCase& c : cases) {
        SCOPED_TRACE(c.name);
        NX3::Host::AnalyticsUploader::Def d = def();
        // Written in after the call because def() replaces an empty endpoint with the server's
        // own, which would undo the case without an endpoint.
        d.endpoint = c.endpoint;
        d.apiKey = c.key;
        NX3::Host::AnalyticsUploader uploader(d);
        uploader.update();
        EXPECT_FALSE(uploader.isEnabled());
        EXPECT_FALSE(uploader.isSending());
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST(AnalyticsUploader, ReadsOnlyWholeNumbersAsAPosition)
{
    struct PositionCase {
        const char* text;
        int64_t position;
    };
    // The whole text must be digits that fit an int64_t; a sign, a space, a trailing newline or a
    // letter makes the result 0. The twenty nines exceed the largest int64_t, about 9.2e18, and
    // also give 0 instead of a clamped value.
    const PositionCase cases[] = {
        {"42", 42}, {"0", 0}, {"", 0}, {"-3", 0}, {"4 2", 0}, {"12\n", 0}, {"99999999999999999999", 0}, {"x", 0},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NX3::Host::AnalyticsUploader::parsePosition(c.text), c.position);
    }
}

TEST_F(AnalyticsUploaderTest, ARedirectIsNotDeliveryAndTheKeyStaysWithTheCollector)
{
    TestHttpServer plain;
    plain.route("/collect", ok());
    server.route("/elsewhere", ok());
    // One target is another server, the other a different path on the same server, so following
    // either kind of redirect would leave a request that the checks below notice.
    const std::string locations[] = {
        "Location: " + plain.url("/collect") + "\r\n",
        "Location: " + server.url("/elsewhere") + "\r\n",
    };
    write(2);
    NX3::Host::AnalyticsUploader uploader(def());
    for (int status : {302, 307}) {
        for (const std::string& location : locations) {
            SCOPED_TRACE(std::to_string(status) + " " + location);
            server.route("/collect", {TestHttpServer::response(status, "", location)});
            // Far longer than the back-off that up to four failures in a row build up, so the next
            // update is free to post.
            clock.advance(1000.0);
            exchange(uploader);
            EXPECT_EQ(uploader.acknowledged(), 0);
        }
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(plain.requests().empty()) << plain.requests().front();
    for (const std::string& request : server.requests())
        EXPECT_EQ(request.rfind("POST /collect ", 0), 0u) << "no redirect followed";
    server.route("/collect", ok());
    clock.advance(1000.0);
    exchange(uploader);
    EXPECT_EQ(uploader.acknowledged(), 2) << "the batch stayed for the next try";
    // Two statuses times two targets make four refused posts, and the accepted one is the fifth,
    // all with the same two records.
    EXPECT_EQ(batches(), (Batches(5, {1, 2})));
}
