/*
 * Takes a playable ad from a fake feeder to the screen and back. The fixture serves a banner list
 * and a zipped pack over loopback TLS; the test requests the configuration, waits until the pack
 * is cached, shows it through an interstitial system and closes it by touch. Waiting is done in
 * frames that draw the application and then the web view placeholders, so downloads, drawing and
 * the close all advance through the same loop.
 */
#include "game/banners/BannerSystemManager.h"
#include "game/shell/BuildSettings.h"
#include "nxad/BmsInterstitialProvider.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/bms/ICache.h"
#include "nxkit/bms/IConfiguration.h"
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/HostWebView.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "nxkit/platform/host/WebViewPlaceholder.h"
#include "nxkit/playcanvas/IosPlaycanvasManager.h"
#include "tests/game/app/PlayablePack.h"
#include "tests/game/app/ShellApp.h"
#include "tests/support/TestHttpServer.h"

#include <filesystem>
#include <fstream>

namespace {

// Counts the feeder's update callbacks. The test waits for the count to equal 1, so two updates
// within one frame would not satisfy it.
class CycleWatcher : public BannerSystemManager::Delegate {
public:
    void onBannerSystemsUpdated() override { ++cycles; }
    int cycles = 0;
};

/// The product over its real registration, with build settings naming a fake feeder on loopback TLS.
class PlayableAdDemoTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        // An output stream does not create missing folders, so without this the settings file
        // would silently not be written.
        std::filesystem::create_directories(std::filesystem::path(buildSettingsPath()).parent_path());
        // The stream is a temporary: it is destroyed at the end of this statement, which flushes
        // and closes the file before loadBuildSettings() reads it.
        std::ofstream(buildSettingsPath()) << "{\"banner_feeder_host\": \"127.0.0.1:" << server.port() << "\"}";
        ASSERT_TRUE(loadBuildSettings());
        server.route("/feeder/csp",
            {TestHttpServer::response(200,
                "<remotedata><response>change</response><hash>h1</hash>"
                "<banner id=\"ad1\" type=\"play_canvas\" kind=\"cross_promo\" pack_id=\"pk1\" locations=\"between_levels\" "
                "weight=\"1\"><url>https://example.invalid/ad1</url></banner></remotedata>")});
        server.route("/feeder/packs", {TestHttpServer::response(200, playableTestPack())});
    }

    void TearDown() override
    {
        // The application goes first, while the server, a member of the fixture, still runs and
        // the host settings still hold.
        ShellAppTest::TearDown();
        // Removed so that a later test does not load settings naming this server's port.
        std::filesystem::remove(buildSettingsPath());
        applyBuildSettings(BuildSettings());
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        NX3::Host::setTrustedAuthorityFile("");
    }

    /// A frame as the host loop draws it: the application, then the web views over it.
    void frame()
    {
        frames(1);
        NX3::Host::drawWebViewPlaceholders(640, 960);
    }

    // Tests the condition before each frame, so one that already holds costs no frame, and again
    // on return, so success in the last frame counts. The condition may therefore be called twice
    // in a row and must have no side effects. One that is always false, with a limit of 3, simply
    // runs three frames.
    template <typename Done>
    bool runUntil(Done done, int limit = 6000)
    {
        for (int i = 0; i < limit && !done(); ++i)
            frame();
        return done();
    }

    TestHttpServer server {true};
};

} // namespace

TEST_F(PlayableAdDemoTest, ADownloadedPlayableShowsItsPlaceholderAndClosesOnce)
{
    launch();
    const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    ASSERT_TRUE(services->get<NX3::Bms::ICache>());
    // the registration's playables, on an ephemeral port so parallel tests never collide
    services->set<NX3::PlayCanvas::IPlaycanvasManager>(
        std::make_shared<NX3::PlayCanvas::IosPlaycanvasManager>(services, std::set<uint16_t> {0}));

    BannerSystemManager feeder;
    CycleWatcher watcher;
    // Set before the request, so that the end of the cycle cannot be missed.
    feeder.delegate = &watcher;
    feeder.requestConfiguration(ZString::createWithCString("mok2phone"));
    ASSERT_TRUE(runUntil([&] { return watcher.cycles == 1; })) << "the feeder cycle never ended";
    ASSERT_EQ(services->get<NX3::Bms::IConfiguration>()->banners().size(), 1u);
    const NX3::Bms::BannerData& banner = *services->get<NX3::Bms::IConfiguration>()->banners().front();
    // The end of the feeder cycle does not mean that the pack is there, so it gets a wait of its
    // own.
    ASSERT_TRUE(runUntil([&] { return services->get<NX3::Bms::ICache>()->isPackCached(banner); }))
        << "the pack never arrived";

    nxad::InterstitialSystem system(
        std::make_unique<nxad::BmsInterstitialProvider>(services, NX3::Bms::InterstitialLocation::BetweenLevels));
    // With the pack already cached, the system must be ready straight after this call, with no
    // frame in between.
    system.preload();
    ASSERT_TRUE(system.isReady());
    int shows = 0;
    // The callback reports the end of the show, not its beginning: the count stays 0 while the ad
    // is up and becomes 1 after the close.
    system.show([&](const nxad::InterstitialSystem::ShowResult& result) {
        ++shows;
        EXPECT_EQ(result.status, nxad::InterstitialSystem::ShowResult::Shown);
    });
    ASSERT_FALSE(NX3::Host::HostWebView::liveViews().empty());
    NX3::Host::HostWebView* view = NX3::Host::HostWebView::liveViews().back();
    ASSERT_EQ(view->waitForLoad(), 200);
    EXPECT_NE(view->loadedPage().find("js/game.js"), std::string::npos);
    EXPECT_EQ(view->alpha(), 1.0f);

    // The placeholder reaches the framebuffer only when a frame is drawn, so the pixel checks need
    // this one first.
    frame();
    // dark grey over the game, the lighter close box in the top-right corner, the address in the middle
    EXPECT_PIXEL_NEAR(readPixel(20, 20), (Pixel {51, 51, 51, 255}));
    EXPECT_PIXEL_NEAR(readPixel(20, 940), (Pixel {51, 51, 51, 255}));
    EXPECT_PIXEL_NEAR(readPixel(640 - 70, 8), (Pixel {102, 102, 102, 255}));
    int light = 0;
    // Scans a band of 640 by 40 pixels. The background's red of 51 is under the threshold of 150,
    // so the more than 200 pixels asked for must come from something lighter drawn over it.
    for (int x = 0; x < 640; ++x) {
        for (int y = 460; y < 500; ++y)
            light += readPixel(x, y).r > 150 ? 1 : 0;
    }
    EXPECT_GT(light, 200) << "no address drawn";

    // a tap outside the close box is caught and does nothing
    EXPECT_TRUE(NX3::Host::catchWebViewTouch(320, 480));
    // A close is reported some frames after its touch, so a wrong one would show up only after a
    // few frames, not right here.
    runUntil([] { return false; }, 3);
    EXPECT_EQ(shows, 0);
    // the close box ends the show after a frame, once
    EXPECT_TRUE(NX3::Host::catchWebViewTouch(620, 20));
    // Still 0: the callback must not run from inside the touch call.
    EXPECT_EQ(shows, 0);
    ASSERT_TRUE(runUntil([&] { return shows == 1; }, 10));
    // The same spot no longer catches a touch once the show has ended, and the three frames after
    // it would reveal a second callback.
    EXPECT_FALSE(NX3::Host::catchWebViewTouch(620, 20));
    runUntil([] { return false; }, 3);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(system.getState(), nxad::InterstitialSystem::State::Finished);
}
