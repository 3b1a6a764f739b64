#pragma once

// The video screen in a plain application over the generated bundle in a 640 × 960 headless context: a root that
// records the screens it is asked to switch to, the product's preferences, the real video channel over a stored
// feeder reply, the scripted web player on the application's timers, and a wall clock the test moves.

#include "game/shell/BuildSettings.h"
#include "game/shell/EarlyServices.h"
#include "game/shell/BuildTable.h"
#include "game/shell/LabelDefaults.h"
#include "game/shell/Mok2Preferences.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/view/ScreenSwitcher.h"
#include "game/video/PlayerController.h"
#include "game/video/VideoChannel.h"
#include "game/widgets/ButtonLock.h"
#include "game/widgets/ScreenOrientation.h"
#include "nxad/AdSettings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/BackgroundWork.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/DisplayAdClient.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/host/ScriptedWebView.h"
#include "nxkit/platform/host/WebPlayerScript.h"
#include "game/video/IOSWebPlayer.h"
#include "game/video/WebPlayer.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/platform/ios/ZNativeThreads.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Touch.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// Keeps every switch it was asked for, with its parameters.
class VideoScreenRoot : public View, public ScreenSwitcher {
public:
    void dealloc() override
    {
        setSwitchParameters(nullptr);
        for (auto& entry : switches)
            if (entry.second)
                entry.second->release();
        View::dealloc();
    }
    void switchToChild(int32_t index, ZDictionary* parameters) override
    {
        if (parameters)
            parameters->retain();
        switches.emplace_back(index, parameters);
    }
    ZDictionary* getSwitchParameters() override { return parameters; }
    void setSwitchParameters(ZDictionary* newParameters) override
    {
        if (newParameters)
            newParameters->retain();
        if (parameters)
            parameters->release();
        parameters = newParameters;
    }

    std::vector<std::pair<int32_t, ZDictionary*>> switches;
    ZDictionary* parameters = nullptr;
};

class VideoScreenApplication : public NX::Application {
public:
    View* createRootController() override
    {
        auto* root = new VideoScreenRoot();
        root->init();
        return root;
    }
    Preferences* createPreferences() override { return (new Mok2Preferences())->init(); }
    std::shared_ptr<NX::VideoPlayerStack> createPlayerCacheStorage() override
    {
        return std::make_shared<VideoChannel>("iphone", "appstore", Preferences::instance);
    }
};

/// A featured playlist of five episodes (or `featured`; the first sponsored) and three collections: the first with
/// five episodes, one of them (ep6, "vid6") in no other list.
inline std::string videoScreenReply(const std::string& extraCollectionVideo = "", int featured = 5)
{
    std::string xml = "<feeder>";
    for (int i = 1; i <= std::max(7, featured); ++i) {
        const std::string n = std::to_string(i);
        xml += "<video id=\"ep" + n + "\" image_id=\"img" + n + "\" video_id=\"vid" + n + "\"><text><en>Episode " + n
            + "</en></text></video>";
    }
    xml += "<playlist id=\"featured\" weight=\"10\" type=\"featured\"><text><en>Featured</en></text><videos>";
    for (int i = 1; i <= featured; ++i)
        xml += "<v weight=\"" + std::to_string(1000 - i) + "\"" + (i == 1 ? " sponsored=\"true\"" : "") + ">ep" + std::to_string(i) + "</v>";
    xml += "</videos></playlist>";
    xml += "<playlist id=\"col1\" weight=\"9\" image_id=\"cimg1\"><text><en>Rope tricks</en></text><videos>"
           "<v weight=\"5\">ep2</v><v weight=\"4\">ep3</v><v weight=\"3\">ep4</v><v weight=\"2\">ep5</v><v weight=\"1\">ep6</v>"
        + extraCollectionVideo + "</videos></playlist>";
    xml += "<playlist id=\"col2\" weight=\"8\" image_id=\"cimg2\"><text><en>Candy days</en></text><videos><v>ep3</v></videos></playlist>";
    xml += "<playlist id=\"col3\" weight=\"7\" image_id=\"cimg3\"><text><en>Night hops</en></text><videos><v>ep4</v></videos></playlist>";
    return xml + "</feeder>";
}

class VideoScreenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr double kClockStart = 1700000000.0;

    void SetUp() override
    {
        if (!context()) {
            context() = createHeadlessGLContext(640, 960);
            ASSERT_NE(context(), nullptr) << "no GL context";
            GLES2State::install();
        }
        context()->makeCurrent();
        setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 1);
        auto services = NX3::Services::instance();
        services->releaseAll();
        NX3::initFileSystem(services);
        services->set<NX3::IIncrementalAtlasPackerFactory>(std::make_shared<NX3::SkylineAtlasPackerFactory>());
        services->set<NX3::IFontProvider>(std::make_shared<NX2::FontProvider>());
        services->set<NX3::IFontTextureManager>(std::make_shared<NX2::FontTextureManager>(services));
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(storePath));
        NX3::setSystemClock(kClockStart);
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        NX3::Host::setWebPlayerScript(NX3::Host::parseWebPlayerScript(NX3::Host::defaultWebPlayerScriptText()));
        std::filesystem::remove_all(channelCaches());
        storeReply(videoScreenReply());
        BuildSettings settings;
        ASSERT_TRUE(parseBuildSettings(R"({"video_site_host": "videos.example.test"})", settings));
        applyBuildSettings(settings);
        // the process-wide video ad system reads its unit once, whichever test asks first,
        // from the table the build settings have just filled
        buildTable[BT_PHONE_VIDEO_UNIT] = kVideoScreenAdUnit;
        buildTable[BT_PHONE_VIDEO_UNIT + 1] = kVideoScreenAdUnit;
        DisplayAdUnitScript fill;
        fill.kind = DisplayAdUnitScript::Fill;
        DisplayAdClient::instance().setUnitScript(kVideoScreenAdUnit, fill);

        app = new VideoScreenApplication();
        app->init(640.0f, 960.0f);
        nxad::registerAdSettings(NX3::Services::instance());
        // the picture downloads and disk reads finish their work on the frames, as in the game
        NX2::initThreadManager(NX3::Services::instance());
        ResourceMgr* manager = app->getResourceMgr();
        manager->setResourceTable(ResourceCatalogue);
        installResourceHooks(manager);
        for (int64_t resource : {IMG_YOUTUBE_PLAYER, IMG_MENU_BUTTON_ROUND, FL_MENU_BUTTON_ROUND, IMG_POPUP, FL_POPUP,
                 IMG_MENU_BUTTON_SHORT, FL_MENU_BUTTON_SHORT, FL_VIEW_TRANSITION_APERTURE, FNT_SMALL_FONT, FNT_BIG_FONT, STR_MENU})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        WidgetHooks::rootView = [this] { return static_cast<View*>(root()); };
        installLabelDefaults();
        ButtonLock::instance().locked = false;
    }

    void TearDown() override
    {
        // a disk read may still be finishing: it touches the services torn down below
        ZNative::waitForDetachedThreads();
        // a test that ends while a cartoon plays leaves the screen turned, and the shared context turned with it:
        // portrait again, as a launch starts
        setScreenOrientation(0, ScreenSizeMgr::safeAreaMode);
        WidgetHooks::rootView = nullptr;
        delete app;
        app = nullptr;
        ZAutoreleasePool::drain();
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        NX3::clearSystemClock();
        applyBuildSettings(BuildSettings {});
        NX3::PropertyStore::setStandard(nullptr);
    }

    /// The caches folder the channel uses: the process keeps the first test's.
    static std::string channelCaches() { return ZNative::getCachesDirectory()->getUtf8String(); }

    /// Writes the feeder reply where the channel keeps it.
    static void storeReply(const std::string& reply)
    {
        std::filesystem::create_directories(channelCaches());
        writeFileBytes(channelCaches() + "video_config", reply);
    }

    /// The screen entered as the root controller enters it, with the switch parameters given as text, and its
    /// tiles given `settle` seconds to appear.
    PlayerController* enter(const std::vector<std::pair<std::string, std::string>>& parameters = {}, float settle = 1.0f)
    {
        ZDictionary* dictionary = nullptr;
        if (!parameters.empty()) {
            dictionary = ZDictionary::create();
            for (const auto& [key, value] : parameters)
                dictionary->setObjectForKey(ZString::createWithStdString(value), ZString::createWithStdString(key));
        }
        root()->setSwitchParameters(dictionary);
        screen = PlayerController::create();
        screen->initWithParent(root());
        root()->addChildViewWithIndex(screen, kVideoScreenIndex);
        root()->activateChild(kVideoScreenIndex);
        frames(2);
        seconds(settle);
        return screen;
    }

    /// The screen left for another and removed, as the root controller leaves it.
    void leave()
    {
        if (!root()->getChildView(kOtherScreenIndex))
            root()->addChildViewWithIndex(View::create(), kOtherScreenIndex);
        root()->activateChild(kOtherScreenIndex);
        frames(1);
        root()->removeChildView(kVideoScreenIndex);
        screen = nullptr;
    }

    /// Frames of the application, each moving the wall clock on by a frame and, as in a headless run, starting once
    /// the transfers and disk reads started before it are done.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            NX3::BackgroundWork::waitUntilIdle(NX3::BackgroundWork::kFrameWaitSeconds);
            NX3::advanceSystemClock(kFrame);
            app->update(kFrame);
            app->draw();
            ZAutoreleasePool::drain();
        }
    }

    void seconds(float time) { frames(static_cast<int>(time / kFrame + 0.5f)); }

    /// A press held for a tenth of a second, as a finger's tap, then its release.
    void tap(float x, float y)
    {
        touch(&View::onTouchDown, x, y);
        frames(6);
        touch(&View::onTouchUp, x, y);
        frames(1);
    }

    void touch(bool (View::*handler)(const NX::Touch&), float x, float y)
    {
        NX::Touch touch;
        touch.x = x;
        touch.y = y;
        (root()->*handler)(touch);
    }

    static void tapElement(VideoScreenTest& test, BaseElement* element)
    {
        test.tap(element->drawX + element->width / 2.0f, element->drawY + element->height / 2.0f);
    }

    VideoScreenRoot* root() const { return static_cast<VideoScreenRoot*>(app->getRootController()); }
    VideoChannel* channel() const { return VideoChannel::instance(); }
    INewBadgeManager& badges() const { return *channel()->getManager()->getBadgeManager(); }
    IOSWebPlayer* player() const { return screen->webPlayer->getPlatformPlayer().get(); }

    static std::string storedString(const char* key)
    {
        ZString* value = Preferences::instance->getStringForKey(ZString::createWithUtf8(key), nullptr);
        return value ? value->getUtf8String() : "<missing>";
    }
    static bool storedBool(const char* key) { return Preferences::instance->getBooleanForKey(ZString::createWithUtf8(key), false); }

    /// The last drawn frame's pixel, from the top-left corner; r, g, b packed as 0xRRGGBB.
    static uint32_t pixelAt(int x, int y)
    {
        uint8_t rgba[4] = {};
        glReadPixels(x, 960 - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
    }

    /// With NX_VIDEO_SCREENSHOTS naming a folder, the frame is kept there for a look.
    static void keepScreenshot(const std::string& name)
    {
        if (const char* folder = std::getenv("NX_VIDEO_SCREENSHOTS"))
            writeFramebufferPng(std::string(folder) + "/" + name + ".png", 640, 960);
    }

    static std::unique_ptr<GLContext>& context()
    {
        static std::unique_ptr<GLContext> slot;
        return slot;
    }

    /// Lets the scripted ad server answer what it was asked.
    static void serveAds()
    {
        for (int frame = 0; frame < 3; ++frame)
            DisplayAdClient::instance().update();
    }

    static constexpr const char* kVideoScreenAdUnit = "/video-screen/video";
    static constexpr int32_t kVideoScreenIndex = ScreenIndex::VideoPlayer;
    static constexpr int32_t kOtherScreenIndex = ScreenIndex::Menu;
    ScopedTestHome home;
    std::string storePath = (freshTestFolder() / "userdefaults.nxps").string();
    VideoScreenApplication* app = nullptr;
    PlayerController* screen = nullptr;
};
