/*
 * Draws the mission panel in a headless 640 by 960 window and compares its fields, single pixels
 * and pixel counts with what the missions and the sponsor call for. The fixture builds the whole
 * stage itself: a GL context shared by the tests, fresh services, and an application with one
 * active screen. Missions, and a sponsor where needed, must be set before show() creates the
 * panel. frames() then moves the timers and the application on and draws, and the probes read the
 * last drawn picture.
 */
#include "game/analytics/SponsorshipEvents.h"
#include "game/banners/BannerSystemManager.h"
#include "game/progression/missions/MissionBannerSystem.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/upper/MissionPanel.h"
#include "game/widgets/TimerElement.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/View.h"
#include "tests/core/TestZip.h"
#include "tests/game/progression/missions/MissionsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Lets a failed probe print the colours it compared. The channels are bytes and would come out as
// characters without the conversion to int.
static std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ")";
}

namespace {

// The timers and the application get the same step, so 60 calls make one second for both.
constexpr float kFrame = 1.0f / 60.0f;

const Pixel kBlack{0, 0, 0, 255};
const Pixel kSmallIcon{192, 112, 58, 255};
const Pixel kLargeIcon{232, 176, 32, 255};
const Pixel kStrip{58, 123, 200, 255};
const Pixel kPlate{30, 95, 168, 255};
const Pixel kSponsorTile{200, 40, 160, 255};
const Pixel kSponsorCharacter{40, 200, 90, 255};

// Compares channel by channel and ignores alpha. With the default tolerance a red of 192 accepts
// 184 to 200, which leaves room for small blending differences.
bool near(const Pixel& a, const Pixel& b, int tolerance = 8)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// How many pixels of the rectangle (top-left design coordinates) are far from the colour.
int countUnlike(int32_t x, int32_t y, int32_t width, int32_t height, const Pixel& colour)
{
    // readPixels counts rows from the bottom while the tests count from the top. For y 904 and
    // height 40 the read starts at 960 - 944 = 16.
    const std::vector<uint8_t> bytes = readPixels(x, 960 - (y + height), width, height);
    int n = 0;
    // Steps over whole pixels of four bytes, and the i + 3 in the condition keeps an incomplete
    // last pixel from being read past the end.
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        n += near(Pixel{bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]}, colour, 30) ? 0 : 1;
    return n;
}

// A named point in design coordinates, with y counted from the top, and the colour expected there.
// The name appears in the trace when the check fails.
struct Probe {
    const char* name;
    int32_t x, y;
    Pixel expected;
};

/// One picture of a single colour, as PNG bytes.
std::string picture(int32_t width, int32_t height, Pixel colour)
{
    // The alpha of the given colour is ignored and every pixel is written opaque.
    std::vector<uint8_t> rgba;
    for (int32_t i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
    // The writer needs a path, so the picture passes through a temporary file that is read back
    // and removed. The process id keeps parallel test processes apart.
    const std::string path = (std::filesystem::temp_directory_path() / ("panel-picture-" + std::to_string(::getpid()))).string();
    writePng(path, width, height, rgba);
    std::string bytes = readFileBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

/// A plain application over the generated bundle in a 640 × 960 headless context; the panel goes on its one screen.
class MissionPanelRenderTest : public MissionsTest {
protected:
    // Runs in a fixed order: context, asset folder, services, application, resources, screen,
    // subscriptions. Each step uses what the ones before it set up.
    void SetUp() override
    {
        MissionsTest::SetUp();
        // Only the first test creates the context and installs the GL state; later ones find the
        // slot filled. If creation fails, the assertion leaves SetUp at once and the application
        // is not built.
        if (!context()) {
            context() = createHeadlessGLContext(640, 960);
            ASSERT_NE(context(), nullptr) << "no GL context";
            GLES2State::install();
        }
        // Set before the file system is initialised, and it overrides a value already in the
        // environment, so the test reads its own bundle.
        setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 1);
        // Drops the services of an earlier test before new ones are registered.
        NX3::Services::instance()->releaseAll();
        NX3::initFileSystem(NX3::Services::instance());
        auto services = NX3::Services::instance();
        services->set<NX3::IIncrementalAtlasPackerFactory>(std::make_shared<NX3::SkylineAtlasPackerFactory>());
        services->set<NX3::IFontProvider>(std::make_shared<NX2::FontProvider>());
        // The texture manager is handed the services object itself, so the atlas packer and the
        // font provider are registered ahead of it.
        services->set<NX3::IFontTextureManager>(std::make_shared<NX2::FontTextureManager>(services));
        app = new NX::Application();
        app->init(640.0f, 960.0f);
        ResourceMgr* resources = app->getResourceMgr();
        // The resource table and the hooks come before the loads that follow.
        resources->setResourceTable(ResourceCatalogue);
        installResourceHooks(resources);
        for (int64_t resource : {IMG_MISSION_PANEL, FNT_SMALL_FONT, STR_MENU})
            resources->loadResource(resource, true);
        screen = View::create();
        app->getRootController()->addChildView(screen);
        app->getRootController()->activateChildView(screen);
        // The handlers write into this fixture's vectors, so the subscriptions live and end with
        // it.
        subscriptions.push_back(NX3::getEventBus()->subscribeVoid<Events::Sponsorship::Shown>(
            [this](const Events::Sponsorship::Shown& e) { shown.emplace_back(e.place, e.bannerId); }));
        subscriptions.push_back(NX3::getEventBus()->subscribeVoid<Events::Sponsorship::Pressed>(
            [this](const Events::Sponsorship::Pressed& e) { pressed.emplace_back(e.place, e.bannerId); }));
    }

    void TearDown() override
    {
        // Cleared first, so that nothing is delivered to the vectors while the rest is taken down.
        subscriptions.clear();
        if (system)
            system->release();
        MissionsTest::TearDown();
    }

    /// The singleton manager over these missions, each started now.
    void missions(const std::string& elements)
    {
        // Parsing fills the configuration that rebuildMissions then reads, so the two calls cannot
        // change places. An empty string leaves the manager without missions.
        MissionConfig::instance().parseSection(document("<c><missions>" + elements + "</missions></c>"));
        MissionManager::instance()->rebuildMissions();
    }

    MissionPanel* show()
    {
        MissionPanel* panel = MissionPanel::create();
        screen->addChild(panel);
        // A probe needs at least one finished frame with the panel in the tree, and the sponsored
        // panel sends its event in the first update.
        frames(2);
        return panel;
    }

    void frames(int count)
    {
        // Update comes before draw, so the picture shows the state just reached. The pool is
        // drained last, which keeps temporary objects alive through the whole frame.
        for (int i = 0; i < count; ++i) {
            TimerElement::updateAll(kFrame);
            app->update(kFrame);
            app->draw();
            ZAutoreleasePool::drain();
        }
    }

    static void expectProbes(const std::vector<Probe>& probes)
    {
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.name);
            // Design coordinates are passed on as they are here, unlike in countUnlike, where y is
            // turned over for readPixels.
            const Pixel got = readPixel(p.x, p.y);
            EXPECT_TRUE(near(got, p.expected)) << "got " << got << ", want " << p.expected;
        }
    }

    static void shot(const char* name)
    {
        // Writes a picture only when the environment variable names a folder, so ordinary runs
        // leave no files behind.
        if (const char* folder = std::getenv("NX_MISSION_SCREENSHOTS"))
            writeFramebufferPng(std::string(folder) + "/" + name + ".png", 640, 960);
    }

    static std::unique_ptr<GLContext>& context()
    {
        // A function-local static keeps the context from one test to the next, beyond the life of
        // a single fixture.
        static std::unique_ptr<GLContext> slot;
        return slot;
    }

    NX::Application* app = nullptr;
    View* screen = nullptr;
    // Created by the sponsored test alone; TearDown releases it if it is set.
    MissionBannerSystem* system = nullptr;
    std::vector<NX3::Subscription> subscriptions;
    std::vector<std::pair<int32_t, int32_t>> shown;
    std::vector<std::pair<int32_t, int32_t>> pressed;
};

TEST_F(MissionPanelRenderTest, DefaultLookShowsProgressRewardAndCountdown)
{
    missions("<m id=\"1\" queue=\"1\" type=\"rope_cut\" count=\"1000\" reward=\"small\"/>");
    // The event adds 999 cuts towards 1000, which leaves the mission active with its gauge almost
    // full.
    MissionManager::instance()->onGameEvent(0, Missions::EventArgInt(1, 999));
    MissionPanel* panel = show();
    shot("panel-default");
    EXPECT_FALSE(panel->sponsored);
    EXPECT_EQ(panel->gaugePercent, 99) << "0.999 shows 99";
    EXPECT_EQ(panel->rewardQuad, 4) << "a small reward";
    ASSERT_NE(panel->timer, nullptr);
    // The expected 7200 seconds mean that the test's clock stands at ten in the morning.
    EXPECT_EQ(panel->timer->secondsLeft, 2 * 3600) << "counts to the window's end at noon";
    expectProbes({{"small reward icon", 52, 908, kSmallIcon}, {"strip", 420, 884, kStrip}, {"timer plate", 524, 896, kPlate}});
    // The area holds 3600 pixels; more than 30 of them must differ clearly from the plate for the
    // countdown to count as drawn.
    EXPECT_GT(countUnlike(530, 904, 90, 40, kPlate), 30) << "the countdown on its plate";
    EXPECT_GT(countUnlike(112, 904, 200, 40, kStrip), 30) << "the mission's text on the strip";
    EXPECT_TRUE(shown.empty());
}

TEST_F(MissionPanelRenderTest, TheNearestMissionAndALargeReward)
{
    missions("<m id=\"1\" queue=\"2\" type=\"rope_cut\" count=\"4\" reward=\"small\"/>"
             "<m id=\"2\" queue=\"1\" type=\"pop_balloon\" count=\"4\" reward=\"large\"/>");
    MissionPanel* panel = show();
    // Queue 1 ends sooner than queue 2, so the panel shows the second element of the list and its
    // large reward.
    EXPECT_EQ(panel->rewardQuad, 2) << "the mission ending first, with its large reward";
    EXPECT_EQ(panel->gaugePercent, 0);
    expectProbes({{"large reward icon", 52, 908, kLargeIcon}});
}

TEST_F(MissionPanelRenderTest, NoActiveMissionLeavesItEmpty)
{
    missions("");
    MissionPanel* panel = show();
    // The panel itself is created and added as usual; only its content is left out.
    EXPECT_EQ(panel->childrenCount(), 0);
    EXPECT_EQ(panel->content, nullptr);
}

TEST_F(MissionPanelRenderTest, SponsoredLookWearsTheSponsorAndReportsIt)
{
    std::vector<TestZipEntry> entries;
    for (const char* name : {"banner_big.png", "banner_small.png", "mission_popup.png"})
        entries.push_back({name, picture(8, 8, kBlack), true});
    // The probed pictures get colours of their own, so a hit on the panel shows which picture was
    // drawn there.
    entries.push_back({"bottom_banner_char.png", picture(96, 120, kSponsorCharacter), true});
    entries.push_back({"bottom_banner_edge.png", picture(40, 80, kSponsorTile), true});
    entries.push_back({"bottom_banner_tile.png", picture(64, 80, kSponsorTile), true});
    // The zip goes into the caches folder, which may not exist yet on a fresh machine.
    std::filesystem::create_directories(ZNative::getCachesDirectoryString());
    ASSERT_TRUE(writeTestZip(MissionSponsor::packPath(), entries));
    // The number matches the pack_id of the banner node below and is stored before that node is
    // cached. The assertion after it stops the test early if the pack is not accepted.
    Preferences::instance->setIntForKey(31, key(MissionBannerSystem::kPackKey), false);
    system = new MissionBannerSystem();
    system->initWithId(MissionBannerSystem::kTypeId, MissionBannerSystem::kPlacement);
    BannerSystemManager::instance()->registerBannerSystem(system);
    system->cacheWithXMLNode(document("<r><banner type=\"mission\" location=\"mission\" pack_id=\"31\" id=\"77\"/></r>"));
    ASSERT_TRUE(system->getSponsor() && system->getSponsor()->isPackReady());

    missions("<m id=\"1\" queue=\"1\" type=\"rope_cut\" count=\"4\" reward=\"small\"/>");
    MissionPanel* panel = show();
    shot("panel-sponsored");
    EXPECT_TRUE(panel->sponsored);
    // In the sponsored look -1 marks the parts that were not built; a gauge at 0 would mean a
    // mission without progress.
    EXPECT_EQ(panel->gaugePercent, -1) << "no gauge";
    EXPECT_EQ(panel->rewardQuad, -1) << "no reward icon";
    EXPECT_EQ(shown, (std::vector<std::pair<int32_t, int32_t>>{{4, 77}})) << "once, at the first update";
    expectProbes({{"the character", 40, 920, kSponsorCharacter}, {"the sponsor's strip", 400, 950, kSponsorTile}});

    View* root = app->getRootController();
    // Down and up at the same spot make one press, and the spot is the one probed for the
    // character above.
    root->onTouchDown(NX::Touch {0, 40.0f, 920.0f});
    root->onTouchUp(NX::Touch {0, 40.0f, 920.0f});
    EXPECT_EQ(pressed, (std::vector<std::pair<int32_t, int32_t>>{{4, 77}}));
    frames(5);
    // The event belongs to the first update alone, so five more frames must leave the count at
    // one.
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
