/*
 * Runs the event analytics client against a local HTTPS server and checks when its log is sent and
 * where its key may appear. The order of calls matters: configureUpload comes before an initialize
 * with a key, and only then does the client have an uploader. updateUploads is called once before
 * the wait for the reply and once after it, and then the acknowledged sequence number can be read.
 * The endpoint is set through a static call shared by all instances, so the fixture clears it
 * after each test.
 */
#include "nxkit/platform/host/EventAnalyticsClient.h"

#include "nxkit/platform/host/AnalyticsEventLog.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/platform/ios/ScopedTestHome.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr char kEventAnalyticsClientKey[] = "fedcba9876543210fedcba9876543210";

class EventAnalyticsClientTest : public ::testing::Test {
protected:
    EventAnalyticsClientTest()
    {
        // Members are built before this body runs, so home.path is already set. Old files left
        // here would be read by the key scan in the first test.
        std::filesystem::remove_all(home.path);
        // the logs a test before kept open would write to unlinked files and go on with their numbers
        NX3::Host::closeAnalyticsEventLogs();
        server.route("/collect", {TestHttpServer::response(200, "")});
    }
    // This body runs before the server member is destroyed, so the shared configuration never
    // names a server that has gone.
    ~EventAnalyticsClientTest() override { NX3::Host::EventAnalyticsClient::configureUpload({}); }

    ScopedTestHome home;
    TestHttpServer server{true};
};

} // namespace

TEST_F(EventAnalyticsClientTest, AnInstanceWithAKeyUploadsItsLogWithTheKeyInTheHeaderOnly)
{
    RecordingLogObserver log;
    NX3::Host::EventAnalyticsClient::configureUpload({server.url("/collect"), TestHttpServer::certificateAuthorityFile()});
    NX3::Host::EventAnalyticsClient& client = NX3::Host::EventAnalyticsClient::instance("upload-check");
    client.initialize(kEventAnalyticsClientKey);
    client.logEvent("LAUNCH_FIRST_TIME");
    ASSERT_NE(client.uploader(), nullptr);
    NX3::Host::EventAnalyticsClient::updateUploads();
    client.uploader()->waitForReply();
    NX3::Host::EventAnalyticsClient::updateUploads();
    // Equality with the last sequence number means the whole log was accepted, the line of
    // initialize included, not just the event logged last.
    EXPECT_EQ(client.uploader()->acknowledged(), NX3::Host::analyticsEventLog(client.logStem()).lastSequence());

    ASSERT_EQ(server.requests().size(), 1u);
    const std::string request = server.requests()[0];
    EXPECT_NE(request.find(std::string("X-Api-Key: ") + kEventAnalyticsClientKey), std::string::npos);
    EXPECT_NE(request.find(R"("name":"LAUNCH_FIRST_TIME")"), std::string::npos);
    EXPECT_NE(request.find(R"({"call":"initialize","hasKey":true,)"), std::string::npos);
    // The scan comes after the upload, so it also covers what the transfer itself may have
    // written. One file holding the key is enough to fail, and its path is printed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path)) {
        std::string text;
        if (entry.is_regular_file() && NX3::Host::readWholeFile(entry.path().string(), text)) {
            EXPECT_EQ(text.find(kEventAnalyticsClientKey), std::string::npos) << entry.path();
        }
    }
    EXPECT_FALSE(log.contains(kEventAnalyticsClientKey));
}

TEST_F(EventAnalyticsClientTest, NoUploadWithoutKeyOrEndpoint)
{
    NX3::Host::EventAnalyticsClient& client = NX3::Host::EventAnalyticsClient::instance("upload-off");
    client.initialize(kEventAnalyticsClientKey);
    EXPECT_EQ(client.uploader(), nullptr) << "no endpoint";
    NX3::Host::EventAnalyticsClient::configureUpload({server.url("/collect"), TestHttpServer::certificateAuthorityFile()});
    // The endpoint is now set, so the empty key alone must keep the uploader null. The first half
    // tested the reverse, a key without an endpoint.
    client.initialize("");
    EXPECT_EQ(client.uploader(), nullptr) << "no key";
    client.logEvent("LAUNCH_FIRST_TIME");
    NX3::Host::EventAnalyticsClient::updateUploads();
    EXPECT_TRUE(server.requests().empty());
}
