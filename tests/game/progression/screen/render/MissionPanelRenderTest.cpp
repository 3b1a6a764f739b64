/*
 * Draws the mission panel from small mission lists written as XML and checks its fields, its
 * pixels and the sponsorship events it sends. A test first sets up the missions, and the sponsor
 * if there is one, and only then calls show(), because the panel takes its look from what is
 * active when it is built. The frame hook ticks the countdowns along with the drawn frames.
 * Subscriptions on the event bus collect shown and pressed events as pairs of place and banner id.
 */
#include "game/banners/SponsorshipEvents.h"
#include "game/banners/BannerSystemManager.h"
#include "game/progression/missions/MissionBannerSystem.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/screen/MissionPanel.h"
#include "game/widgets/TimerElement.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/platform/ios/ZNative.h"
#include "tests/core/TestZip.h"
#include "tests/game/progression/missions/render/MissionRenderFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

const Pixel kBlack{0, 0, 0, 255};
const Pixel kSmallIcon{192, 112, 58, 255};
const Pixel kLargeIcon{232, 176, 32, 255};
const Pixel kStrip{58, 123, 200, 255};
const Pixel kPlate{30, 95, 168, 255};
const Pixel kSponsorTile{200, 40, 160, 255};
const Pixel kSponsorCharacter{40, 200, 90, 255};
const Pixel kGaugeEmpty{201, 180, 138, 255};
const Pixel kGaugeFull{76, 194, 90, 255};

/// One picture of a single colour, as PNG bytes.
std::string picture(int32_t width, int32_t height, Pixel colour)
{
    // Four bytes a pixel with alpha fixed at 255, so an 8 by 8 picture takes 256 bytes whatever
    // alpha the colour carries.
    std::vector<uint8_t> rgba;
    for (int32_t i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
    // The PNG writer works on a file, so the bytes take a detour through the temporary folder. The
    // process id in the name keeps test processes running side by side from overwriting each
    // other's picture.
    const std::string path = (std::filesystem::temp_directory_path() / ("panel-picture-" + std::to_string(::getpid()))).string();
    writePng(path, width, height, rgba);
    std::string bytes = readFileBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

/// The panel on the fixture's screen; the widget kit's countdowns tick with the frames.
class MissionPanelRenderTest : public MissionRenderTest {
protected:
    void SetUp() override
    {
        MissionRenderTest::SetUp();
        start({IMG_MISSION_PANEL});
        frame = [] { TimerElement::updateAll(kFrame); };
        // Both handlers write into this fixture, so the subscriptions are kept as a member and
        // given up in TearDown.
        subscriptions.push_back(NX3::getEventBus()->subscribeVoid<Events::Sponsorship::Shown>(
            [this](const Events::Sponsorship::Shown& e) { shown.emplace_back(e.place, e.bannerId); }));
        subscriptions.push_back(NX3::getEventBus()->subscribeVoid<Events::Sponsorship::Pressed>(
            [this](const Events::Sponsorship::Pressed& e) { pressed.emplace_back(e.place, e.bannerId); }));
    }

    void TearDown() override
    {
        frame = nullptr;
        subscriptions.clear();
        // registered, the sponsor would dress the later panels of the binary
        if (system) {
            BannerSystemManager::instance()->unregisterBannerSystem(system);
            system->release();
        }
        MissionRenderTest::TearDown();
    }

    /// The singleton manager over these missions.
    void missions(const std::string& elements)
    {
        // The manager builds its missions from the configuration, so parsing has to come first. An
        // empty string still replaces the list, which clears missions left by an earlier test in
        // the shared instances.
        MissionConfig::instance().parseSection(document("<c><missions>" + elements + "</missions></c>"));
        MissionManager::instance()->rebuildMissions();
    }

    MissionPanel* show()
    {
        MissionPanel* panel = MissionPanel::create();
        screen->addChild(panel);
        // The frames let the panel update and draw before a test reads pixels, and a sponsored
        // panel reports itself at its first update.
        frames(2);
        return panel;
    }

    // Stays null except in the sponsored test, which creates it; TearDown then unregisters and
    // releases it.
    MissionBannerSystem* system = nullptr;
    std::vector<NX3::Subscription> subscriptions;
    std::vector<std::pair<int32_t, int32_t>> shown;
    std::vector<std::pair<int32_t, int32_t>> pressed;
};

TEST_F(MissionPanelRenderTest, DefaultLookShowsProgressRewardAndCountdown)
{
    missions("<m id=\"1\" queue=\"1\" type=\"rope_cut\" count=\"1000\" reward=\"small\"/>");
    // One cut short of the goal, so the mission stays active and the panel has something to show.
    MissionManager::instance()->onGameEvent(0, Missions::EventArgInt(1, 999));
    MissionPanel* panel = show();
    shot("panel-default");
    EXPECT_FALSE(panel->sponsored);
    // The share is cut down, not rounded: 999 of 1000 is 99.9 percent and must not read as a
    // finished 100.
    EXPECT_EQ(panel->gaugePercent, 99) << "0.999 shows 99";
    EXPECT_EQ(panel->rewardQuad, 4) << "a small reward";
    ASSERT_NE(panel->timer, nullptr);
    EXPECT_EQ(panel->timer->secondsLeft, 2 * 3600) << "counts to the window's end at noon";
    expectProbes({{"small reward icon", 52, 908, kSmallIcon},
                  {"strip", 420, 884, kStrip},
                  {"timer plate", 524, 896, kPlate},
                  {"gauge's left end full", 12, 908, kGaugeFull},
                  {"gauge's right end full", 92, 908, kGaugeFull}});
    // Text has no single colour to probe, so the test counts pixels that differ from the
    // background behind it.
    EXPECT_GT(countPixels(530, 904, 90, 40, [](const Pixel& p) { return !near(p, kPlate, 30); }), 30) << "the countdown on its plate";
    EXPECT_GT(countPixels(112, 904, 200, 40, [](const Pixel& p) { return !near(p, kStrip, 30); }), 30) << "the mission's text on the strip";
    EXPECT_TRUE(shown.empty());
}

// The strip is built once for the mission it shows: its countdown keeps that mission's time after the mission is
// done, rather than jumping to whatever deadline is nearest then.
TEST_F(MissionPanelRenderTest, TheCountdownStaysWithTheMissionShown)
{
    missions("<m id=\"1\" queue=\"1\" type=\"rope_cut\" count=\"2\" reward=\"small\"/>");
    MissionPanel* panel = show();
    ASSERT_NE(panel->timer, nullptr);
    // Read while the mission is still active, since the event below completes it: 2 cuts of 2.
    const int32_t before = panel->timer->secondsLeft;
    MissionManager::instance()->onGameEvent(0, Missions::EventArgInt(1, 2));
    ASSERT_FALSE(MissionManager::instance()->hasActiveMissions()) << "the mission shown is done";
    // the countdown's text is rebuilt, as every second and after a resume
    TimerElement::refreshAll();
    EXPECT_LE(panel->timer->secondsLeft, before);
    // One second of slack covers a tick between the two readings: after 7200, both 7200 and 7199
    // pass.
    EXPECT_GE(panel->timer->secondsLeft, before - 1) << "its own count, not the largest deadline of no mission";
}

TEST_F(MissionPanelRenderTest, TheNearestMissionAndALargeReward)
{
    // The mission in queue 1 ends before the one in queue 2, so the second element has to win
    // although it is listed later.
    missions("<m id=\"1\" queue=\"2\" type=\"rope_cut\" count=\"4\" reward=\"small\"/>"
             "<m id=\"2\" queue=\"1\" type=\"pop_balloon\" count=\"4\" reward=\"large\"/>");
    MissionPanel* panel = show();
    EXPECT_EQ(panel->rewardQuad, 2) << "the mission ending first, with its large reward";
    EXPECT_EQ(panel->gaugePercent, 0);
    expectProbes({{"large reward icon", 52, 908, kLargeIcon},
                  {"gauge's left end empty", 12, 908, kGaugeEmpty},
                  {"gauge's right end empty", 92, 908, kGaugeEmpty}});
}

TEST_F(MissionPanelRenderTest, NoActiveMissionLeavesItEmpty)
{
    missions("");
    MissionPanel* panel = show();
    // Without a mission the panel still exists in the tree but builds no children.
    EXPECT_EQ(panel->childrenCount(), 0);
    EXPECT_EQ(panel->content, nullptr);
}

TEST_F(MissionPanelRenderTest, SponsoredLookWearsTheSponsorAndReportsIt)
{
    std::vector<TestZipEntry> entries;
    // These three complete the pack but are not probed here, so tiny black pictures are enough.
    for (const char* name : {"banner_big.png", "banner_small.png", "mission_popup.png"})
        entries.push_back({name, picture(8, 8, kBlack), true});
    entries.push_back({"bottom_banner_char.png", picture(96, 120, kSponsorCharacter), true});
    // Edge and tile share one colour, so the strip's probe holds on whichever of the two it lands.
    entries.push_back({"bottom_banner_edge.png", picture(40, 80, kSponsorTile), true});
    entries.push_back({"bottom_banner_tile.png", picture(64, 80, kSponsorTile), true});
    std::filesystem::create_directories(ZNative::getCachesDirectoryString());
    ASSERT_TRUE(writeTestZip(MissionSponsor::packPath(), entries));
    // The stored number equals the pack_id in the node below. Both it and the zip are in place
    // before the node is cached, after which the sponsor has to report its pack as ready.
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
    EXPECT_EQ(panel->gaugePercent, -1) << "no gauge";
    EXPECT_EQ(panel->rewardQuad, -1) << "no reward icon";
    // The 77 is the id from the banner node and the 4 is the place that the panel reports.
    EXPECT_EQ(shown, (std::vector<std::pair<int32_t, int32_t>>{{4, 77}})) << "once, at the first update";
    expectProbes({{"the character", 40, 920, kSponsorCharacter}, {"the sponsor's strip", 400, 950, kSponsorTile}});

    View* root = app->getRootController();
    // The touch goes down and up at the point where the character was just probed, so the press
    // lands on the sponsor's picture.
    root->onTouchDown(NX::Touch {0, 40.0f, 920.0f});
    root->onTouchUp(NX::Touch {0, 40.0f, 920.0f});
    EXPECT_EQ(pressed, (std::vector<std::pair<int32_t, int32_t>>{{4, 77}}));
    frames(5);
    // Further frames must not report the same panel as shown again.
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
