/*
 * Launches the whole application against a loopback TLS server and checks that one start fetches
 * the client id, the configuration, a layout file and the time. The test routes its canned
 * replies, points the build settings at the server's port and clears what an earlier run left
 * behind, and only then launches and runs frames until everything has settled. The reply's values
 * are read back through the gates, the feature modules' services and the analytics sources. A
 * pause and resume at the end must add exactly one request.
 */
#include "tests/game/app/ShellApp.h"

#include "game/analytics/AnalyticsSources.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/features/rateme/Config.h"
#include "game/online/GatesConfig.h"
#include "game/online/ServerConfigManager.h"
#include "game/shell/BuildSettings.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/ios/ServerTime.h"
#include "nxkit/platform/ios/ZNative.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/support/TestHttpServer.h"

#include <filesystem>
#include <string>

namespace {

// the gates' section of this subsystem, and the sections of the achievements and two feature modules
const char* const kReply = R"(<response><config_id>gates-7</config_id><parameters>
<gates_config><gates><gate id="gate_1" medals="7"/></gates></gates_config>
<achievements_config/>
<rate_me_feature win_streak="5"/>
<coin_fruits coin_multiplier="4"/></parameters></response>)";

class OnlineStartupTest : public ShellAppTest {
protected:
    void TearDown() override
    {
        // These three settings are process-wide, and the server, a local of the test body, is
        // already gone here. Left as they are, they would send the next test's requests to a dead
        // port.
        applyBuildSettings(BuildSettings());
        NX3::Host::setTrustedAuthorityFile("");
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        ShellAppTest::TearDown();
    }
};

} // namespace

TEST_F(OnlineStartupTest, ActivationFetchesTheConfigurationAndTheDataFiles)
{
    TestHttpServer server(true);
    server.route("/configuration-feeder/clientId", {TestHttpServer::response(200, "client-1")});
    server.route("/configuration-feeder/config", {TestHttpServer::response(200, kReply)});
    server.route("/data/mok2/hardlaunch_1_15_0/!_MapSelectController.xml", {TestHttpServer::response(200, "<layout/>")});
    server.route("/config-server/time", {TestHttpServer::response(200, "1700000000")});
    NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
    // the time is asked for only while the network looks reachable
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    BuildSettings settings;
    settings.configurationHost = "127.0.0.1:" + std::to_string(server.port());
    // Both hosts name the one server, so its request list covers whatever is sent to either.
    settings.webHost = settings.configurationHost;
    applyBuildSettings(settings);
    const std::filesystem::path layout = ZNative::getCachesDirectoryString() + "/!_MapSelectController.xml";
    // A copy from an earlier run would satisfy the exists() checks below without any download.
    // Removing a file that is not there is no error.
    std::filesystem::remove(layout);
    // a first launch: no copy of an earlier run's reply, which the start-up would apply before asking, and the
    // process-wide gates section back to no configuration
    std::filesystem::remove(ZNative::getCachesDirectoryString() + "/servconfig.xml");
    GatesConfig::instance()->parse(nullptr);

    RecordingLogObserver log;
    launch();
    // The second argument is the fallback: with no gate_1 configured the call gives 3, and the
    // same call after the reply gives 7, from medals="7".
    EXPECT_EQ(GatesConfig::instance()->getMedals("gate_1", 3), 3) << "the map's own value before the reply";
    // All three conditions are needed together, as the replies may arrive in any order.
    const auto settled = [&layout] {
        return ServerConfigManager::instance()->isReceivedFromServer() && std::filesystem::exists(layout) &&
               ZNative::DateTime::ServerTime::instance().getState() != 1;
    };
    // The cap of 6000 frames turns a lost reply into a failed assertion below instead of an
    // endless wait.
    for (int frame = 0; frame < 6000 && !settled(); ++frame)
        frames(1);
    ASSERT_TRUE(ServerConfigManager::instance()->isReceivedFromServer());
    EXPECT_EQ(GatesConfig::instance()->getMedals("gate_1", 3), 7);
    {
        SCOPED_TRACE("the achievements' and the feature modules' sections take part");
        EXPECT_TRUE(log.contains("The server configuration has the achievements section"));
        const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
        ASSERT_NE(services->get<mok2::rateme::Config>(), nullptr);
        EXPECT_EQ(services->get<mok2::rateme::Config>()->getWinStreak(), 5);
        ASSERT_NE(services->get<mok2::coinfruits::Configuration>(), nullptr);
        EXPECT_EQ(services->get<mok2::coinfruits::Configuration>()->getCoinMultiplier(), 4);
    }
    const mok2::analytics::AnalyticsSources& sources = mok2::analytics::analyticsSources();
    EXPECT_EQ(sources.configNumber(), "gates-7");
    EXPECT_TRUE(sources.serverConfigReceived());
    EXPECT_TRUE(std::filesystem::exists(layout));
    EXPECT_EQ(server.requestsFor("/config-server/time"), 1u) << "the start asks for the time once";

    // back from the background the configuration is asked for again
    const size_t asked = server.requests().size();
    root()->pause();
    root()->resume();
    // The loop ends at once when no request is in flight, so it relies on resume() having started
    // one before it returns.
    for (int frame = 0; frame < 6000 && ServerConfigManager::instance()->isRequestInFlight(); ++frame)
        frames(1);
    // The count is exact: a second question for the time would make it asked + 2.
    EXPECT_EQ(server.requests().size(), asked + 1) << "the configuration again; the known time is not asked for";
}
