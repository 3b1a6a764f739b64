#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/SeededHome.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* const kConfiguration = R"(<response><config_id>gates-7</config_id><parameters>
<gates_config><gates><gate id="1" medals="7"/></gates></gates_config></parameters></response>)";

constexpr int kMapFrame = 440;

enum GateDigit { Three, Seven };

bool isDigitWhite(Rgb c)
{
    return c.r > 200 && c.g > 200 && c.b > 200;
}

/// The first gate's number, white over the gate above the last level won: both digits have a top bar; a 3 also
/// curves out to the lower right, where a 7 has nothing.
void expectGateDigit(const Screenshot& map, GateDigit digit)
{
    EXPECT_GT(map.countInRect(164, 204, 198, 212, isDigitWhite), 40) << "the digit's top bar";
    const int lowerRight = map.countInRect(183, 220, 191, 230, isDigitWhite);
    if (digit == Seven)
        EXPECT_LT(lowerRight, 8) << "a 7";
    else
        EXPECT_GT(lowerRight, 20) << "a 3";
}

/// The built program over data folders of a player who won the six levels before the first gate without a star,
/// with build settings naming the fake configuration server (loopback TLS in this process) or no server.
class ServerConfigDemoTest : public DemoRunTest {
protected:
    void SetUp() override
    {
        DemoRunTest::SetUp();
        server.route("/configuration-feeder/clientId", {TestHttpServer::response(200, "client-1")});
        server.route("/configuration-feeder/config", {TestHttpServer::response(200, kConfiguration)});
        server.route("/config-server/time", {TestHttpServer::response(200, "1700000000")});
    }


    std::string settingsNamingTheServer() const
    {
        return "{\"configuration_host\": \"127.0.0.1:" + std::to_string(server.port()) + "\"}";
    }

    /// A run of the committed script in the data folder `home` up to the map, shot as `name`.
    Screenshot mapOf(const std::string& home, const std::string& name)
    {
        const std::string flags = demoScriptFlag("server-config-gate") + " --trusted-authorities " +
                                  TestHttpServer::certificateAuthorityFile();
        return runProgramToFrame(folder / home, flags, kMapFrame, folder / (name + ".png"), folder / (name + ".log"));
    }

    TestHttpServer server{true};
};

} // namespace

TEST_F(ServerConfigDemoTest, TheFirstGateAsksForTheServersMedalsOnlineAndFromTheCache)
{
    const auto player = [] {
        skipIntro();
        winFirstLevels(6);
    };
    seedHome(folder / "home", settingsNamingTheServer(), player);
    {
        SCOPED_TRACE("fetched at activation, while the menu shows: the gate asks for the server's 7");
        const Screenshot online = mapOf("home", "online");
        ASSERT_TRUE(online.loaded());
        expectGateDigit(online, Seven);
        EXPECT_EQ(countOf(readLog(folder / "online.log"), "Got config server response"), 1u);
    }
    const size_t asked = server.requests().size();
    EXPECT_EQ(server.requestsFor("/configuration-feeder/"), 2u) << "the client id, then the configuration";
    // the program asks for the time at its start while the machine looks connected, as it does here
    EXPECT_EQ(server.requestsFor("/config-server/time"), NX3::Host::hasUpNonLoopbackInterface() ? 1u : 0u);
    EXPECT_EQ(asked, server.requestsFor("/configuration-feeder/") + server.requestsFor("/config-server/time"));
    {
        SCOPED_TRACE("the next run names no server: the cached reply still asks for 7");
        std::ofstream(folder / "home" / "config" / "build-settings.json") << "{}";
        const Screenshot cached = mapOf("home", "cached");
        ASSERT_TRUE(cached.loaded());
        expectGateDigit(cached, Seven);
        EXPECT_EQ(countOf(readLog(folder / "cached.log"), "Got precached config"), 1u);
        EXPECT_EQ(server.requests().size(), asked);
    }
    {
        SCOPED_TRACE("a fresh folder without a server: the map's own 3");
        seedHome(folder / "fresh", "{}", player);
        const Screenshot fresh = mapOf("fresh", "fresh");
        ASSERT_TRUE(fresh.loaded());
        expectGateDigit(fresh, Three);
    }
}
