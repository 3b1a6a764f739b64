/*
 * Drives ServerTime with a clock and an online switch that the test controls, so waits of minutes
 * pass without sleeping. The answers come from a local HTTP server and are delivered as tasks on
 * the fixture's thread manager, which runUntilAnswered has to run. Covered are the retry waits,
 * the carrying forward of a received time and the replies that are refused.
 */
#include "nxkit/platform/ios/ServerTime.h"

#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

namespace {

using ZNative::DateTime::ServerTime;

class ServerTimeTest : public ::testing::Test {
protected:
    ServerTimeTest() { NX3::Services::instance()->set<NX3::IThreadManager>(threads); }
    ~ServerTimeTest() override
    {
        ZAutoreleasePool::drain();
        NX3::Services::instance()->set<NX3::IThreadManager>(nullptr);
    }

    ServerTime::Settings settings()
    {
        // The online check doubles as the record of attempts: it notes the current time whenever
        // it is asked. The functions hold the fixture's address, so the fixture has to outlive the
        // ServerTime, as it does for one local to a test.
        return {[this] { return now; }, [this] {
                    attempts.push_back(now);
                    return online;
                },
            server.url("/config-server/time")};
    }

    void runUntilAnswered(const ServerTime& serverTime)
    {
        // State 1 means that a request is still waiting for its answer.
        while (serverTime.getState() == 1)
            threads->runOneTask(true);
    }

    TestHttpServer server;
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(1);
    int64_t now = 0;
    bool online = false;
    std::vector<int64_t> attempts;
};

TEST_F(ServerTimeTest, OfflineRetriesBackOffToThirtySeconds)
{
    ServerTime serverTime(settings());
    serverTime.fetch();
    for (now = 0; now <= 120; ++now)
        serverTime.update();
    // The waits double, 2, 4, 8, 16, and then stay at 30 instead of going to 32: 14 + 16 = 30, 30
    // + 30 = 60. The attempt at 0 is the fetch; the update in the same second adds none.
    EXPECT_EQ(attempts, (std::vector<int64_t>{0, 2, 6, 14, 30, 60, 90, 120}));
    // -1 stands for no known time.
    EXPECT_EQ(serverTime.getServerTime(), -1);
}

TEST_F(ServerTimeTest, FirstUpdateWaitsOneSecond)
{
    ServerTime serverTime(settings());
    serverTime.update();
    EXPECT_TRUE(attempts.empty());
    // Without a fetch, the first wait is one second from creation.
    now = 1;
    serverTime.update();
    EXPECT_EQ(attempts, (std::vector<int64_t>{1}));
}

TEST_F(ServerTimeTest, ReplyIsCarriedForwardByTheLocalClock)
{
    online = true;
    now = 1000;
    server.route("/config-server/time", {TestHttpServer::response(200, "  1700000000\n")});
    ServerTime serverTime(settings());
    serverTime.fetch();
    runUntilAnswered(serverTime);
    EXPECT_EQ(serverTime.getServerTime(), 1700000000);
    // Ten seconds on the local clock are added to the received time without another request. The
    // white space around the number was ignored.
    now = 1010;
    EXPECT_EQ(serverTime.getServerTime(), 1700000010);

    // asking again forgets the old time; a failed reply leaves none
    server.route("/config-server/time", {TestHttpServer::response(500, "1800000000")});
    serverTime.fetch();
    // The old time is gone as soon as the new request starts, not when its answer fails.
    EXPECT_EQ(serverTime.getServerTime(), -1);
    runUntilAnswered(serverTime);
    EXPECT_EQ(serverTime.getServerTime(), -1);
    EXPECT_EQ(serverTime.currentWait(), 2);
}

// A time is a few bytes: a reply of kilobytes is refused where it arrives, and the line names the request, not
// its address.
TEST_F(ServerTimeTest, AReplyFarLongerThanATimeIsRefusedAndNamed)
{
    online = true;
    // 64 KiB of digits against a limit of 4096 bytes. The message must appear exactly once.
    server.route("/config-server/time", {TestHttpServer::response(200, std::string(64 * 1024, '1'))});
    RecordingLogObserver log;
    ServerTime serverTime(settings());
    serverTime.fetch();
    runUntilAnswered(serverTime);
    EXPECT_EQ(serverTime.getServerTime(), -1);
    EXPECT_EQ(log.count("passes the limit of 4096 bytes (the server time request)"), 1u);
}

TEST_F(ServerTimeTest, AReplyThatIsNoPlausibleTimeIsAFailedAttempt)
{
    struct Case {
        const char* name;
        std::string body;
        int64_t time; // -1: refused
    };
    // Both ends of the range are accepted, and one second outside either end is refused. White
    // space around the number is fine in small amounts, but 32 bytes of it are too many.
    const Case cases[] = {
        {"the first second of 2020", "1577836800", 1577836800},
        {"the first second of 2100, in white space", "\t4102444800\r\n", 4102444800},
        {"a portal's page", "<html><body>Sign in to the network</body></html>", -1},
        {"zero", "0", -1},
        {"a second before 2020", "1577836799", -1},
        {"a second after 2100", "4102444801", -1},
        {"a number with a tail", "1700000000abc", -1},
        {"negative", "-1700000000", -1},
        {"past 64 bits", "99999999999999999999", -1},
        {"empty", "", -1},
        {"a number after 32 bytes of space", std::string(32, ' ') + "1700000000", -1},
    };
    online = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/config-server/time", {TestHttpServer::response(200, c.body)});
        // A new object for each case starts with a wait of 1, so a refused reply shows as 2 and an
        // accepted one as 1.
        ServerTime serverTime(settings());
        RecordingLogObserver log;
        serverTime.fetch();
        runUntilAnswered(serverTime);
        EXPECT_EQ(serverTime.getServerTime(), c.time);
        EXPECT_EQ(serverTime.currentWait(), c.time == -1 ? 2 : 1);
        EXPECT_EQ(log.contains("The server time reply is not a time between 2020 and 2100; asking again later"), c.time == -1);
    }
}

} // namespace

