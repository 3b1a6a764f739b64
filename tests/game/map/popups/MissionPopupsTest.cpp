/*
 * Checks the mission list popup and the mission reward popup from three sides: the element tree
 * they build, their change over time, and the pixels they draw. A test usually configures
 * missions, creates a popup, shows it in the fixture's root and steps it with run, then searches
 * the tree by type, quad or label text. Missions must be configured before the list is created,
 * because it is built from the mission manager's current state. Deadlines follow `now`, while
 * animations follow the update steps, so a test moves the two separately.
 */
#include "game/banners/BannerSystemManager.h"
#include "game/banners/SponsorshipEvents.h"
#include "game/effects/ScissorElementEx.h"
#include "game/map/TimerElementExt.h"
#include "game/map/popups/MissionCompletedPopup.h"
#include "game/map/popups/MissionsPopup.h"
#include "game/map/statusbar/MissionProgressAnimatedIndicator.h"
#include "game/progression/missions/MissionBannerSystem.h"
#include "game/progression/missions/MissionSponsor.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/core/TestZip.h"
#include "tests/game/map/MapPopupsFixture.h"
#include "tests/ui/TestPng.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

/// The popups laid out on a 640 × 640 design area drawn into the 64 × 64 frame: a probe at (x, y) reads the
/// design point (10x, 10y).
class MissionPopupsTest : public MapPopupsTest {
protected:
    void SetUp() override
    {
        MapPopupsTest::SetUp();
        // A resource that fails to load ends SetUp here, and the test body is then skipped, so no
        // test runs against missing art.
        for (int64_t resource : {IMG_MAP_ASSETS, IMG_STORE_F2P, IMG_MAP_CHEST_UNLOCK_POPUP, FL_MAP_CHEST_UNLOCK_POPUP,
                                 FNT_SMALL_FONT, FNT_BIG_FONT})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        ScreenSizeMgr::setScreenSize(640, 640);
        ScreenSizeMgr::setDrawableSize(kRenderSize, kRenderSize);
        root->setSize(640, 640);
    }

    void TearDown() override
    {
        MapPopupsTest::TearDown();
        setRenderViewport();
    }

    /// Two missions in their own queues; the first completed by one cut.
    void twoMissionsOneCompleted()
    {
        // The goals differ, so one event tells the missions apart: a single cut reaches the first
        // goal of 1 and falls short of the second goal of 5.
        configureMissions(mission(1, 1, "rope_cut", 1) + mission(2, 2, "rope_cut", 5));
        // The second mission is given its start by hand at the current time, so it counts as
        // running next to the completed one.
        MissionManager::instance()->getMissions()[1]->setStart(now);
        MissionManager::instance()->onGameEvent(0, Missions::EventArgInt(1, 1));
    }

    static void run(BaseElement* element, float seconds)
    {
        // Fixed steps of 1/60 s keep the animations repeatable, and even a very short positive
        // time gives one update. The loop leaves `now` alone, so deadlines move when a test
        // changes it, not here.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            element->update(1.0f / 60.0f);
    }

    template <typename T>
    static std::vector<T*> all(BaseElement* root)
    {
        std::vector<T*> found;
        collectElements(root, found);
        return found;
    }

    /// The images of the tree that show the quad.
    static size_t imagesOf(BaseElement* root, ResourceId quad)
    {
        const std::vector<Image*> images = all<Image>(root);
        return static_cast<size_t>(std::count_if(images.begin(), images.end(), [quad](Image* image) {
            // The null check has to come before the resource is read: an image without a texture
            // counts as not showing the quad.
            return image->drawnQuad.value == quad.value && image->texture && image->texture->resource == quad.getResource();
        }));
    }
};

TEST_F(MissionPopupsTest, NoActiveMissionNoPopup)
{
    configureMissions("");
    // With nothing to list, create gives null instead of an empty popup, so a caller must check
    // the result before showing it.
    EXPECT_EQ(MissionsPopup::create(), nullptr);
}

TEST_F(MissionPopupsTest, ActiveAndCompletedRows)
{
    twoMissionsOneCompleted();
    // The popup is not shown in this test: create alone has to build the rows and register the
    // popup as a listener of the mission manager.
    MissionsPopup* popup = MissionsPopup::create();
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(popup->className(), "MissionsPopup");
    EXPECT_TRUE(MissionManager::instance()->hasListener(popup));
    BaseElement* content = popup->getContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(imagesOf(content, IMG_MAP_ASSETS_collected_reward), 1u) << "the completed mission is collected";
    EXPECT_EQ(imagesOf(content, IMG_MAP_ASSETS_gift_bg), 1u) << "the running one shows its gift";
    const auto gauges = all<MissionProgressAnimatedIndicator>(content);
    ASSERT_EQ(gauges.size(), 1u);
    EXPECT_EQ(gauges[0]->name->getUtf8String(), MissionsPopup::kGaugeName);
    EXPECT_NE(dynamic_cast<ScissorElementEx*>(gauges[0]->parent), nullptr) << "the gauge is clipped to its gift";
    EXPECT_EQ(all<TimerElementExt>(content).size(), 1u) << "only the running mission counts down";
    const std::vector<std::string> texts = labelTexts(popup);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Gubbo's challenges"), texts.end());
}

TEST_F(MissionPopupsTest, GaugesFillOnlyOnceThePopupHasAppeared)
{
    now = kStart - 3 * 3600; // five hours left: no rebuild on the first update
    configureMissions(mission(1, 1, "rope_cut", 4));
    // The cut is reported before the popup exists, so the gauge is built with progress to fill: 1
    // of 4 is 25 percent.
    MissionManager::instance()->onGameEvent(0, Missions::EventArgInt(1, 1));
    MissionsPopup* popup = MissionsPopup::create();
    ASSERT_NE(popup, nullptr);
    auto* gauge = all<MissionProgressAnimatedIndicator>(popup)[0];
    // A gauge that is not updateable stands still, which holds back its filling until the popup
    // has finished appearing and switches it on.
    EXPECT_FALSE(gauge->updateable);
    popup->showIn(root);
    run(root, 0.1f);
    EXPECT_FALSE(gauge->updateable) << "still appearing";
    run(root, 1.0f);
    EXPECT_TRUE(gauge->updateable);
    // The 0.6 s are longer than the gauge's filling time, so the value read next is the final one
    // and not a point on the way.
    run(root, 0.6f);
    EXPECT_FLOAT_EQ(gauge->shown, 25.0f) << "one cut of four, filled within 0.55 s";
}

TEST_F(MissionPopupsTest, ClocksTurnOrangeUnderThreeHoursWithOneRebuild)
{
    now = kStart - 4 * 3600; // 06:00: six hours to the window's end
    configureMissions(mission(1, 1));
    MissionsPopup* popup = MissionsPopup::create();
    ASSERT_NE(popup, nullptr);
    popup->showIn(root);
    EXPECT_EQ(imagesOf(popup, IMG_MAP_ASSETS_icon_clock_green), 1u);
    auto* timer = all<TimerElementExt>(popup)[0];
    EXPECT_NEAR(timer->color.g, 140.0f / 255.0f, 1e-3);
    std::vector<std::string> texts = labelTexts(popup);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "6h 00m"), texts.end()) << "the time left from the start";
    run(root, 0.1f);
    EXPECT_FALSE(popup->rebuiltForDeadline);
    // Kept for its address alone. The rebuild replaces the content, so neither this pointer nor
    // the timer found above may be read after it.
    BaseElement* first = popup->getContent();

    // The window ends at kStart plus two hours, so this puts the clock exactly kUrgentSeconds
    // before the end. That is one second under three hours, and the cut-off text becomes "2h 59m".
    now = kStart + 2 * 3600 - MissionsPopup::kUrgentSeconds; // 10799 s left
    run(root, 0.05f);
    EXPECT_TRUE(popup->rebuiltForDeadline);
    EXPECT_NE(popup->getContent(), first) << "rebuilt once";
    EXPECT_EQ(imagesOf(popup, IMG_MAP_ASSETS_icon_clock), 1u);
    EXPECT_EQ(imagesOf(popup, IMG_MAP_ASSETS_icon_clock_green), 0u);
    // The timer is looked up again because the rebuild made a new one; its red part is now 212
    // where the calm colour had 140 in green.
    EXPECT_NEAR(all<TimerElementExt>(popup)[0]->color.r, 212.0f / 255.0f, 1e-3);
    texts = labelTexts(popup);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2h 59m"), texts.end());
    // The deadline is still under the limit on the next updates, so without the rebuiltForDeadline
    // flag holding it back the content could be replaced at each of them.
    BaseElement* second = popup->getContent();
    run(root, 0.05f);
    EXPECT_EQ(popup->getContent(), second) << "no further rebuild";
}

TEST_F(MissionPopupsTest, HiddenOnceNoMissionIsLeft)
{
    configureMissions(mission(1, 1));
    MissionsPopup* popup = MissionsPopup::create();
    ASSERT_NE(popup, nullptr);
    popup->showIn(root);
    run(root, 1.0f);
    configureMissions("");
    // The listener call is made directly, and the content has to be gone as soon as it returns,
    // before the popup has finished hiding.
    popup->onMissionsChanged();
    EXPECT_EQ(popup->getContent(), nullptr);
    // These updates run with no content at all: the popup must cope with the null and must not
    // build its rows again while the hide timeline plays.
    run(root, 0.05f);
    EXPECT_EQ(popup->getContent(), nullptr);
    EXPECT_TRUE(popup->isTimelinePlaying(popup->hideTimelineIndex));
}

TEST_F(MissionPopupsTest, MissionsPopupIsDrawnWithItsClippedGauge)
{
    twoMissionsOneCompleted();
    MissionsPopup* popup = MissionsPopup::create();
    ASSERT_NE(popup, nullptr);
    popup->showIn(root);
    // Two seconds cover both phases: the gauge test allows at most 1.1 s for the appearing and
    // 0.55 s for the filling, together 1.65 s.
    run(root, 2.0f);
    drawFrame();
    EXPECT_GT(readPixel(32, 32).a, 0) << "the frame";
    // A scissor box left behind by the gauge's clip would also cut whatever is drawn after the
    // popup, so both the box and the GL state are checked.
    EXPECT_EQ(currentScissorBox().width, 0) << "every clip ended";
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(MissionPopupsTest, CompletedPopupShowsTheRewardItWasGiven)
{
    struct Case {
        const char* name = nullptr;
        Rewards::Result reward;
        ResourceId icon;
        bool counted = false;
    };
    // The last row is the fallback: a reward type without an icon gives the id -1, and its count
    // of 2 must not appear as a label, yet the popup is still built with its title and text.
    const Case kCases[] = {
        {"coins", {Rewards::Gold, 120, ""}, IMG_STORE_F2P_candy_coins, true},
        {"hints", {Rewards::Hint, 3, ""}, IMG_STORE_F2P_hints, true},
        {"nothing known", {17, 2, ""}, ResourceId(-1), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MissionCompletedPopup* popup = MissionCompletedPopup::alloc()->initWith(
            c.reward, ZString::createWithUtf8("Cut two ropes"), 4);
        ASSERT_NE(popup, nullptr);
        popup->autorelease();
        EXPECT_EQ(popup->missionId, 4);
        EXPECT_EQ(popup->rewardType, c.reward.type);
        EXPECT_EQ(MissionCompletedPopup::rewardIcon(c.reward).value, c.icon.value);
        const std::vector<std::string> texts = labelTexts(popup);
        // the chest's count slot comes with the menu popups' element file
        if (popup->getGiftAnimation()->getChildWithName(ZString::createWithUtf8("_number"))) {
            const bool countShown =
                std::find(texts.begin(), texts.end(), std::to_string(c.reward.count)) != texts.end();
            EXPECT_EQ(countShown, c.counted);
        }
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Challenge complete!"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Cut two ropes"), texts.end());
        EXPECT_EQ(imagesOf(popup, IMG_MAP_ASSETS_collected_reward), 1u);
    }
}

/// The text element that shows the wanted text, with the scale it is drawn at inside the popup (every scale from it
/// up to the popup, whose own scale belongs to its opening animation).
struct ShownText {
    NX::TextElement* element = nullptr;
    float scale = 0.0f;
};

ShownText shownText(BaseElement* root, const std::string& wanted)
{
    std::vector<NX::TextElement*> found;
    collectElements(root, found);
    for (NX::TextElement* t : found) {
        // The formatted runs are joined into plain text first, so a sentence split into several
        // runs is still found. A partial match is enough, and the first one in the collected order
        // wins.
        if (NX::formattedTextToString(t->text.runs)->getUtf8String().find(wanted) == std::string::npos)
            continue;
        ShownText shown{t, 1.0f};
        // Multiplies the scales from the text upwards and stops before the popup. A text at 0.5
        // inside a parent at 0.8 gives 0.4, whatever the popup's own scale is at that moment.
        for (BaseElement* e = t; e && e != root; e = e->parent)
            shown.scale *= e->scaleY;
        return shown;
    }
    // No match gives a null element and scale 0, so callers check the element before they compare
    // scales.
    return {};
}

TEST_F(MissionPopupsTest, TheCompletedMissionReadsAsLargeAsOnTheList)
{
    twoMissionsOneCompleted();
    MissionsPopup* list = MissionsPopup::create();
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> texts = labelTexts(list);
    // The sentence is taken from the list itself and handed to the reward popup, so both show the
    // same words and the comparison does not depend on the exact wording.
    const auto line = std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.find("rope") != std::string::npos; });
    ASSERT_NE(line, texts.end());
    MissionCompletedPopup* done =
        MissionCompletedPopup::alloc()->initWith({Rewards::Gold, 40, ""}, ZString::createWithUtf8(line->c_str()), 1);
    done->autorelease();
    const ShownText onList = shownText(list, *line);
    const ShownText onReward = shownText(done, *line);
    ASSERT_NE(onList.element, nullptr);
    ASSERT_NE(onReward.element, nullptr);
    // the half-size small font was about 13 units tall: hard to read on a phone
    EXPECT_FLOAT_EQ(onReward.scale, onList.scale);
    // Equal scale alone is not enough: a different maximum size would give the same text a
    // different space to be laid out in.
    EXPECT_EQ(onReward.element->maxSize.x, onList.element->maxSize.x);
    EXPECT_EQ(onReward.element->maxSize.y, onList.element->maxSize.y);
}

TEST_F(MissionPopupsTest, CompletedPopupOkClosesTheChestThenThePopup)
{
    RecordingPopupDelegate delegate;
    MissionCompletedPopup* popup =
        MissionCompletedPopup::alloc()->initWith({Rewards::Gold, 50, ""}, ZString::createWithUtf8("Cut"), 1);
    popup->autorelease();
    popup->delegate = &delegate;
    popup->showIn(root);
    run(root, 1.5f);
    drawFrame();
    EXPECT_GT(readPixel(32, 32).a, 0) << "the popup is drawn";
    // Sends the close button's id straight to the popup, without a touch. Closing begins at once,
    // but the delegate hears "hidden" later, which is why the popup is stepped for two more
    // seconds.
    popup->onButtonPressed(Popup::kCloseButtonId);
    EXPECT_TRUE(popup->isClosing());
    run(root, 2.0f);
    EXPECT_NE(std::find(delegate.events.begin(), delegate.events.end(), "hidden"), delegate.events.end());
}

TEST_F(MissionPopupsTest, ASponsorDressesBothPopupsAndIsReportedByPlace)
{
    std::vector<std::pair<int32_t, int32_t>> shown;
    // The handler writes into the local vector. Declared after it, the subscription is destroyed
    // first, so the handler's target outlives the subscription object.
    NX3::Subscription subscription = NX3::getEventBus()->subscribeVoid<Events::Sponsorship::Shown>(
        [&shown](const Events::Sponsorship::Shown& e) { shown.emplace_back(e.place, e.bannerId); });
    TestPng png;
    png.width = 8;
    png.height = 8;
    // The 8 × 8 picture has four samples a pixel, 256 in total. Its width of 8 is also the mark by
    // which the sponsor's images are recognised in the list further down.
    png.samples.assign(8 * 8 * 4, 200);
    const std::vector<uint8_t> bytes = encodeTestPng(png);
    std::vector<TestZipEntry> entries;
    for (const char* name : {"banner_big.png", "banner_small.png", "mission_popup.png", "bottom_banner_char.png",
                             "bottom_banner_edge.png", "bottom_banner_tile.png"})
        entries.push_back({name, std::string(bytes.begin(), bytes.end()), true});
    std::filesystem::create_directories(ZNative::getCachesDirectoryString());
    ASSERT_TRUE(writeTestZip(MissionSponsor::packPath(), entries));
    // The number stored under the pack key matches the pack_id of the banner below; together with
    // the zip written above, it is what isPackReady depends on here.
    Preferences::instance->setIntForKey(31, ZString::createWithUtf8(MissionBannerSystem::kPackKey), false);
    auto* system = new MissionBannerSystem();
    system->initWithId(MissionBannerSystem::kTypeId, MissionBannerSystem::kPlacement);
    // The system has to be registered, given its banner and have its pack ready before either
    // popup is created, since the popups look for a sponsor while they are being built.
    BannerSystemManager::instance()->registerBannerSystem(system);
    auto* parsed = new XMLDocument();
    parsed->init();
    const std::string text = "<r><banner type=\"mission\" location=\"mission\" pack_id=\"31\" id=\"77\"/></r>";
    parsed->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
    system->cacheWithXMLNode(parsed->root);
    parsed->release();
    ASSERT_TRUE(system->getSponsor() && system->getSponsor()->isPackReady());

    configureMissions(mission(1, 1));
    MissionsPopup* list = MissionsPopup::create();
    ASSERT_NE(list, nullptr);
    MissionCompletedPopup* reward =
        MissionCompletedPopup::alloc()->initWith({Rewards::Gold, 50, ""}, ZString::createWithUtf8("Cut"), 1);
    reward->autorelease();
    // Creation alone reports the sponsor; neither popup is shown. The order of the pairs follows
    // the order of creation: place 5 for the list, place 6 for the reward, both with banner 77.
    EXPECT_EQ(shown, (std::vector<std::pair<int32_t, int32_t>>{{5, 77}, {6, 77}})) << "the list, then the reward";
    EXPECT_EQ(list->sponsorCampaign, 77);
    std::vector<Image*> images = all<Image>(list);
    const size_t pictures = static_cast<size_t>(std::count_if(images.begin(), images.end(), [](Image* image) {
        return image->texture && image->texture->width == 8;
    }));
    EXPECT_EQ(pictures, 2u) << "the sponsor's art and its banner";
    // the later popups of the binary would wear the sponsor otherwise
    BannerSystemManager::instance()->unregisterBannerSystem(system);
    // Gives back the reference that came from new, after the manager has been told to drop the
    // system.
    system->release();
}

} // namespace

// Drawn headless and read back: each popup's frame over the dimmed map and its own parts where the sample art puts
// them.
TEST_F(MissionPopupsTest, BothPopupsAreDrawnWithTheirPartsOverTheDimmedMap)
{
    struct Probe {
        const char* part = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        Pixel expected;
    };
    // The panel, the row and the marks are opaque, while the dimmed map is black at alpha 64,
    // about a quarter: nothing else is drawn behind the popup at that probe.
    const Pixel panel{246, 235, 210, 255};
    const Pixel dimmed{0, 0, 0, 64};
    const Pixel missionRow{220, 238, 255, 255};
    const Pixel collectedCheck{255, 255, 255, 255};
    // The missions have to be in place before the cases run, because the list is created from
    // them; the completed one supplies the collected mark that is probed.
    twoMissionsOneCompleted();
    const std::vector<Probe> listProbes = {{"dimmed map", 2, 2, dimmed},     {"frame", 6, 44, panel},
                                           {"a mission's row", 32, 40, missionRow},
                                           {"the completed mission's collected mark", 12, 30, collectedCheck},
                                           {"the close cross's red below its middle", 57, 10, {216, 67, 58, 255}}};
    const std::vector<Probe> rewardProbes = {{"dimmed map", 2, 2, dimmed},          {"frame", 6, 50, panel},
                                             {"the OK button", 32, 57, {40, 114, 171, 255}},
                                             {"the reward's gold coins", 31, 39, {242, 194, 48, 255}},
                                             {"the collected mark's green round", 12, 22, {79, 168, 61, 255}}};
    struct Case {
        const char* name = nullptr;
        // A function and not a finished popup, so that a popup is created in its own turn, after
        // the root has been emptied.
        std::function<Popup*()> make;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"missions popup", [] { return static_cast<Popup*>(MissionsPopup::create()); }, listProbes},
        {"mission reward popup",
         [] {
             MissionCompletedPopup* reward =
                 MissionCompletedPopup::alloc()->initWith({Rewards::Gold, 50, ""}, ZString::createWithUtf8("Cut"), 1);
             reward->autorelease();
             return static_cast<Popup*>(reward);
         },
         rewardProbes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the previous popup away, otherwise its frame and dimming would be drawn under the
        // next one and change the probed colours.
        root->removeAllChildren();
        Popup* popup = c.make();
        ASSERT_NE(popup, nullptr);
        popup->showIn(root);
        // The probes expect the final layout, so the opening animation has to be over before the
        // frame is drawn.
        run(root, 2.0f);
        drawFrame();
        for (const Probe& probe : c.probes)
            EXPECT_PIXEL(readPixel(probe.x, probe.y), probe.expected, 3) << probe.part;
    }
}
