#include "tests/core/RecordingLogObserver.h"
#include "tests/game/app/ShownTextFaults.h"
#include "tests/game/app/TextContrast.h"
#include "tests/game/app/MissionsOnMap.h"
#include "tests/game/app/SeededHome.h"
#include "tests/game/app/ShellApp.h"

#include "game/features/dailyrewards/DailySpinFtp.h"
#include "game/features/dailyrewards/DailySpinFtpController.h"
#include "game/features/dailyspin/SpinToWinView.h"
#include "game/app/CoppaController.h"
#include "game/app/ShellSettings.h"
#include "game/level/BlueStartHub.h"
#include "game/level/GameController.h"
#include "game/level/hud/GameHud.h"
#include "game/level/hud/PauseScreen.h"
#include "game/map/GatesNode.h"
#include "game/map/LevelNode.h"
#include "game/map/MapStructure.h"
#include "game/map/screen/MapSelectController.h"
#include "game/online/DailySpinFtpConfig.h"
#include "game/menus/AboutController.h"
#include "game/menus/LanguageController.h"
#include "game/menus/MenuController.h"
#include "game/menus/OutroMovie.h"
#include "game/menus/SettingsController.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/progression/missions/MissionClock.h"
#include "game/progression/missions/NotificationContainer.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/ScreenIndex.h"
#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/StoreF2pXmlParser.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreF2pCategoryScreens.h"
#include "game/store/screen/StoreF2pCoinsPopup.h"
#include "game/store/screen/StoreF2pCommonElement.h"
#include "game/store/screen/StoreF2pController.h"
#include "game/store/screen/StoreF2pControllerBase.h"
#include "game/store/screen/StoreScreen.h"
#include "nxkit/app/DesktopInputManager.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/AchievementCounts.h"
#include "nxkit/platform/host/FontFileLookup.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/ScrollableContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The whole game in the test process at 640 x 960, stopped at the screens of the road: every text shown there reads
/// against its ground at 4.5:1 at least.
class TextContrastTest : public ShellAppTest, public testing::WithParamInterface<int> {
public:
    void openAgeGate()
    {
        launch();
        ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    }

    void openMenu()
    {
        launch();
        setUserAge(30);
        skipIntro();
        ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    }

    /// The menu's settings screen, opened by its button in the lower right corner.
    void openSettings()
    {
        openMenu();
        frames(120);
        pressAndRelease(580.0f, 900.0f);
    }

    /// The settings' about screen, opened by its button: the version line and the two legal buttons in sight.
    void openAbout()
    {
        openSettings();
        if (HasFatalFailure())
            return;
        auto* settings = dynamic_cast<SettingsController*>(menu()->getChildView(MenuController::SettingsChild));
        ASSERT_NE(settings, nullptr);
        settings->onButtonPressed(SettingsController::About);
        ASSERT_TRUE(runUntil([settings] {
            return dynamic_cast<AboutController*>(settings->getActiveChildView()) && !settings->isTransitionActive();
        }));
        // the column scrolls by itself until touched: a tap on its empty edge keeps the version and buttons in sight
        pressAndRelease(625.0f, 480.0f);
        ASSERT_FALSE(static_cast<AboutController*>(settings->getActiveChildView())->isAutoScrolling());
    }

    /// A returning player with the first `won` levels won goes from the menu to the map, with the running missions
    /// when `missions` is set.
    void openMapAfter(int32_t won, bool missions = false)
    {
        launch();
        setUserAge(30);
        skipIntro();
        winFirstLevels(won);
        if (spinOpened)
            writePrefsBool(ZString::createWithUtf8("PREFS_SPIN_TO_WIN_SPIN_OPENED"), true);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
        if (missions)
            runMissions();
        root()->switchToChild(ScreenIndex::Map, nullptr);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Map));
    }

    void openMap() { openMapAfter(1); }

    /// The achievements screen, opened from the map: every row shows its reward's preview with its amount.
    void openAchievements()
    {
        openMap();
        if (HasFatalFailure())
            return;
        root()->switchToChild(ScreenIndex::Achievements, nullptr);
        ASSERT_TRUE(runUntil(
            [this] { return activeChild() == ScreenIndex::Achievements && !root()->isTransitionActive(); }));
    }

    /// The achievements screen with the top row's achievement complete and unclaimed: its claim button in sight.
    void openAchievementToClaim()
    {
        openMap();
        if (HasFatalFailure())
            return;
        Achievement::storeProgress(acMissions100()->getAchievement()->identifier, 100.0);
        root()->switchToChild(ScreenIndex::Achievements, nullptr);
        ASSERT_TRUE(runUntil(
            [this] { return activeChild() == ScreenIndex::Achievements && !root()->isTransitionActive(); }));
    }

    /// A first start's first level, after the intro, with the running missions when `missions` is set.
    void playFirstLevel(bool missions)
    {
        launch();
        if (missions)
            runMissions();
        setUserAge(30);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
        ASSERT_TRUE(passIntro());
    }

    void openFirstLevel() { playFirstLevel(false); }

    /// The first level played and won.
    void winFirstLevel(bool missions)
    {
        playFirstLevel(missions);
        if (HasFatalFailure())
            return;
        ASSERT_NE(level(), nullptr);
        level()->getScene()->onLevelWon();
    }

    /// The store's catalogue as the source tree holds it (the test's bundle has no signed one).
    void useSampleCatalogue()
    {
        std::ifstream file(std::string(NX_SOURCE_DIR) + "/assets/store.xml", std::ios::binary);
        const std::string xml{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        catalogue = new XMLDocument();
        catalogue->init();
        ASSERT_TRUE(catalogue->parseData(ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size()))));
        auto parser = std::make_shared<StoreF2pXmlParser>();
        parser->read(catalogue->root);
        auto provider = std::make_shared<StoreF2pDefaultDataProvider>(parser);
        StoreF2pController::catalogue = [provider] { return provider; };
    }

    /// The store opened from the menu on `category`, over the sample catalogue; the menu.
    MenuController* openStoreOn(int32_t category)
    {
        openMenu();
        useSampleCatalogue();
        EXPECT_NE(menu(), nullptr);
        if (menu())
            StoreScreen::show(menu(), MenuController::StoreChild, "test", category, StoreHelper::None,
                              StoreHelper::TutorialNone);
        return menu();
    }

    /// The store's main page.
    void openStore()
    {
        MenuController* menu = openStoreOn(StoreHelper::Main);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(runUntil([menu] {
            View* store = menu->getChildView(MenuController::StoreChild);
            return store && menu->getActiveChildView() == store && !menu->isTransitionActive();
        }));
    }

    /// The result screen of the first level, won.
    void openResult()
    {
        winFirstLevel(false);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(runUntil([this] { return level()->isResultScreenVisible(); }));
        // read once a mission banner has slid away: the hint offer under it is in sight for the rest of the visit
        ASSERT_TRUE(runUntil([] {
            View* screen = notificationScreen();
            return !screen || !screen->getChildWithName(ZString::createWithUtf8("MissionNotifContainer"));
        }));
        // the screen's own texts: the mission banner sliding over it is a notification of its own
        shownPart = level()->getResultScreen();
    }

    MapSelectController* map() const
    {
        return dynamic_cast<MapSelectController*>(root()->getChildView(ScreenIndex::Map));
    }

    MenuController* menu() const { return dynamic_cast<MenuController*>(root()->getChildView(ScreenIndex::Menu)); }
    GameController* level() const { return dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level)); }

    /// The start hub of the second level, tapped on the map.
    void openHub()
    {
        openMap();
        ASSERT_NE(map(), nullptr);
        map()->showStartHub(0, 1);
        shownPart = map()->getStartHub();
    }

    /// The coins popup: a player with too few coins presses a 150-coin hat in the store's dress-up page.
    void openCoinsPopup()
    {
        MenuController* menu = openStoreOn(StoreHelper::Customization);
        ASSERT_NE(menu, nullptr);
        StoreF2pCustomizationsController* page = nullptr;
        ASSERT_TRUE(runUntil([menu, &page] {
            View* store = menu->getChildView(MenuController::StoreChild);
            page = store ? dynamic_cast<StoreF2pCustomizationsController*>(store->getActiveChildView()) : nullptr;
            return page && !menu->isTransitionActive();
        }));
        for (const auto& product : page->getDataProvider()->getCustomizationProducts()) {
            if (product->getAction() == "hat2")
                page->onCustomizationButtonPressed(nullptr, product);
        }
        shownPart = page->getStrategy()->getCoinsPopup();
        ASSERT_NE(shownPart, nullptr);
    }

    /// A returning player's missions at 10:00 UTC, when the first rotation's run: three rows of the list.
    void runMissions()
    {
        // 4 October 2024, 10:00 UTC
        Missions::setClock([] { return int64_t{1728000000 + 10 * 3600}; });
        runMission("<m id=\"1\" queue=\"1\" type=\"rope_cut\" count=\"1\"/>"
                   "<m id=\"2\" queue=\"2\" type=\"level_on_pack\" count=\"1\"/>"
                   "<m id=\"3\" queue=\"3\" type=\"collect_star\" count=\"12\"/>");
        missionsRun = true;
    }

    /// The popup shown last under `parent` once its opening is over; null when none shows.
    Popup* shownPopup(BaseElement* parent)
    {
        Popup* found = nullptr;
        const bool opened = runUntil([parent, &found] {
            found = nullptr;
            for (int32_t i = 0; i < parent->childrenCount(); ++i) {
                if (auto* popup = dynamic_cast<Popup*>(parent->getChild(i)))
                    found = popup;
            }
            return found && !found->touchLock;
        });
        // read as soon as it stands: some close themselves when their countdown ends
        settled = opened;
        return opened ? found : nullptr;
    }

    /// The missions list, opened by a tap on the map's missions icon scrolled into sight.
    void openMissionsList()
    {
        openMapAfter(1, true);
        if (HasFatalFailure())
            return;
        // the map builds its elements over its first frames
        MissionsElement* missions = nullptr;
        ASSERT_TRUE(runUntil([this, &missions] {
            missions = findMissions(map());
            return missions && map()->isMapIdle();
        }));
        scrollMissionsTo(map(), missions, 68.0f);
        frames(1);
        pressAndRelease(68.0f, 128.0f);
        shownPart = shownPopup(map());
        ASSERT_NE(shownPart, nullptr) << "the missions list";
    }

    /// The banner of the mission the first level's win completes, standing over the result screen.
    void openMissionBanner()
    {
        winFirstLevel(true);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(runUntil([this] {
            View* screen = notificationScreen();
            shownPart = screen ? screen->getChildWithName(ZString::createWithUtf8("MissionNotifContainer")) : nullptr;
            // risen: it holds for two seconds
            return shownPart && shownPart->y <= 0.0f;
        }));
        settled = true;
    }

    /// The reward popup of the mission the first level's win completed, on the map the result screen leads to.
    void openMissionReward()
    {
        openMissionBanner();
        if (HasFatalFailure())
            return;
        settled = false;
        root()->switchToChild(ScreenIndex::Map, nullptr);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Map));
        ASSERT_TRUE(runUntil([this] {
            return map()->getChildWithName(ZString::createWithUtf8(MapSelectController::kMissionsPopupName));
        }));
        shownPart = shownPopup(map());
        ASSERT_NE(shownPart, nullptr) << "the reward popup";
    }

    /// The map at rest, each popup it opens on entry closed by its close button.
    void settleMap()
    {
        ASSERT_TRUE(runUntil([this] {
            for (int32_t i = 0; i < map()->childrenCount(); ++i) {
                if (auto* popup = dynamic_cast<Popup*>(map()->getChild(i)); popup && !popup->touchLock)
                    popup->onButtonPressed(Popup::kCloseButtonId);
            }
            return map()->isMapIdle();
        }));
    }

    /// The map of a player with twelve levels won, at rest, drawn once more.
    void drawSettledMap()
    {
        openMapAfter(12);
        if (HasFatalFailure())
            return;
        settleMap();
        if (HasFatalFailure())
            return;
        forgetDrawnPlaces(root());
        frames(1);
    }

    /// The popup the map offers a player with twelve levels won on entry: connect to keep the progress.
    void openConnectOffer()
    {
        openMapAfter(12);
        if (HasFatalFailure())
            return;
        shownPart = shownPopup(map());
        ASSERT_NE(shownPart, nullptr) << "the connect offer";
    }

    /// Level `level` of the first pack started from the map as its start hub's `play` starts it, the levels before
    /// it won.
    void startFromMap(int32_t level, int32_t play)
    {
        openMapAfter(level);
        if (HasFatalFailure())
            return;
        settleMap();
        setCurrentPackAndLevel(LevelRef{0, level});
        map()->onStartHubEvent(play);
    }

    /// The loading screen between the map and 1-13.
    void openLoading()
    {
        startFromMap(12, BlueStartHub::PLAY_NORMAL);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(
            runUntil([this] { return activeChild() == ScreenIndex::Loading && !root()->isTransitionActive(); }));
        settled = true;
    }

    /// Level `won` + 1 of the first pack played from the map, the levels before it won.
    void playFromMap(int32_t won)
    {
        startFromMap(won, BlueStartHub::PLAY_NORMAL);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
        ASSERT_NE(level(), nullptr);
    }

    /// 1-6 started from the map, its level caption fully in: there it lies over the hill, not the floor.
    void openSixthLevelCaption()
    {
        playFromMap(5);
        if (HasFatalFailure())
            return;
        GameController* shown = level();
        ASSERT_TRUE(runUntil([shown] {
            const BaseElement* caption = shown->getHud() ? shown->getHud()->getLevelCaption() : nullptr;
            return caption && caption->color.a >= 1.0f && !shown->isTransitionActive();
        }));
        // read as soon as it stands: it fades out a second later
        settled = true;
        shownPart = shown->getHud()->getLevelCaption();
    }

    /// The pause screen of 1-13, paused by the back key: the card of its goal stands beside the buttons (the map's
    /// levels show it from the fifth on).
    void openPause()
    {
        playFromMap(12);
        if (HasFatalFailure())
            return;
        GameController* shown = level();
        ASSERT_TRUE(runUntil([shown] {
            return !shown->getActiveChildView() && !shown->isTransitionActive() && !shown->isFirstFramePending();
        }));
        NX::DesktopInputManager::instance().sendBackKey();
        ASSERT_TRUE(runUntil([shown] { return shown->isPaused(); }));
        shownPart = shown->getPauseScreen();
    }

    /// The menu's question whether to leave the game, asked by the back key.
    void openQuitQuestion()
    {
        openMenu();
        if (HasFatalFailure())
            return;
        // the first back key rolls up the promotion's curtain when it hangs over the menu
        ASSERT_TRUE(runUntil([this] {
            NX::DesktopInputManager::instance().sendBackKey();
            return menu()->getExitQuestion() != nullptr;
        }));
        shownPart = shownPopup(menu());
        ASSERT_NE(shownPart, nullptr) << "the quit question";
    }

    /// The first gate's popup on the map, every level before it won.
    void openGatePopup()
    {
        openMenu();
        if (HasFatalFailure())
            return;
        GatesNode* gate = nullptr;
        for (GraphNode* node : MapStructure::instance()->getAllNodes()) {
            if (!gate && node->getType() == GraphNode::Gates)
                gate = static_cast<GatesNode*>(node);
        }
        ASSERT_NE(gate, nullptr);
        GraphNode* before = gate->getParent();
        while (before && before->getType() != GraphNode::Level)
            before = before->getParent();
        ASSERT_NE(before, nullptr) << "a level before the gate";
        winFirstLevels(static_cast<LevelNode*>(before)->getLevel() + 1);
        root()->switchToChild(ScreenIndex::Map, nullptr);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Map));
        settleMap();
        gate->showGatesPopupInCurrentView();
        shownPart = shownPopup(map());
        ASSERT_NE(shownPart, nullptr) << "the gate's popup";
    }

    /// The store's dress-up page: the cards of the hats and traces.
    void openDressUp()
    {
        MenuController* menu = openStoreOn(StoreHelper::Customization);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(runUntil([menu] {
            View* store = menu->getChildView(MenuController::StoreChild);
            return store && dynamic_cast<StoreF2pCustomizationsController*>(store->getActiveChildView()) &&
                !menu->isTransitionActive();
        }));
    }

    /// The daily spin, opened from the map's button once 1-12 is won.
    void openDailySpin()
    {
        openMapAfter(12);
        if (HasFatalFailure())
            return;
        settleMap();
        map()->onButtonPressed(MapSelectController::Spin);
        ASSERT_TRUE(runUntil([this] {
            return map()->getActiveChildView() == map()->getChildView(MapSelectController::SpinView) &&
                map()->getActiveChildView() && !map()->isTransitionActive();
        }));
    }

    /// The spin's message when its button finds no video to show.
    void openSpinWithoutVideo()
    {
        openDailySpin();
        if (HasFatalFailure())
            return;
        auto* spin = dynamic_cast<SpinToWinView*>(map()->getActiveChildView());
        ASSERT_NE(spin, nullptr);
        // the wheel's opening turn ignores the button
        ASSERT_TRUE(runUntil([spin] { return !spin->isSpinning() && !spin->isBusy() && !spin->isRewardPending(); }));
        spin->onButtonPressed(SpinToWinView::Spin);
        shownPart = shownPopup(spin);
        ASSERT_NE(shownPart, nullptr) << "the message";
    }

    /// The daily gift, due as the menu opens: the day's amount and the coming days' on their plates below the cards.
    void openDailyGift()
    {
        openMenu();
        if (HasFatalFailure())
            return;
        // a returning player's gift
        writePrefsBool(ZString::createWithUtf8("PREFS_IS_FIRST_LAUNCH"), false);
        DailySpinFtpConfig::instance()->setEnabled(true);
        ASSERT_TRUE(menu()->tryShowDailyGift());
        ASSERT_TRUE(runUntil([this] {
            auto* gift = dynamic_cast<DailySpinFtpController*>(menu()->getActiveChildView());
            shownPart = gift ? gift->getGift() : nullptr;
            return shownPart && gift->getGift()->isClaimable() && !menu()->isTransitionActive();
        }));
    }

    /// The video screen, opened by the menu's cartoons button.
    void openVideoScreen()
    {
        openMenu();
        if (HasFatalFailure())
            return;
        // the buttons bounce in
        frames(60);
        BaseElement* cartoons = menu()->getChildWithName(ZString::createWithUtf8("cartoons"));
        ASSERT_NE(cartoons, nullptr) << "the cartoons button";
        const Rect box = cartoons->drawnScreenBox();
        pressAndRelease(box.x + box.width / 2.0f, box.y + box.height / 2.0f);
        ASSERT_TRUE(runUntilChild(ScreenIndex::VideoPlayer));
    }

    void TearDown() override
    {
        if (missionsRun) {
            runMission("");
            Missions::setClock(nullptr);
        }
        StoreF2pController::catalogue = nullptr;
        // a gift the stop made due and did not open stays out of the next test
        DailySpinFtpConfig::instance()->setEnabled(false);
        ShellAppTest::TearDown();
        if (catalogue)
            catalogue->release();
    }

protected:
    /// The part of the screen whose texts are read: a popup's own, not those it dims; the whole root when null.
    BaseElement* shownPart = nullptr;
    XMLDocument* catalogue = nullptr;
    /// The screen stands as it is read: no openings left to wait for.
    bool settled = false;
    bool missionsRun = false;
    /// The map's spin button shows on entry: the player has opened the wheel before.
    bool spinOpened = false;

    /// The texts of the screen once its openings are over, each drawn once more and read back.
    std::vector<TextContrast> shownTexts()
    {
        if (!settled)
            frames(120);
        forgetDrawnPlaces(root());
        frames(1);
        const ScreenPixels screen(640, 960);
        std::vector<TextContrast> found;
        collectTextContrasts(shownPart ? shownPart : root(), 1.0f, screen, found);
        return found;
    }
};

struct RoadStop {
    const char* name;
    void (TextContrastTest::*open)();
};

const RoadStop kStops[] = {
    {"AgeGate", &TextContrastTest::openAgeGate},
    {"Settings", &TextContrastTest::openSettings},
    {"Map", &TextContrastTest::openMap},
    {"FirstLevel", &TextContrastTest::openFirstLevel},
    {"Store", &TextContrastTest::openStore},
    {"Result", &TextContrastTest::openResult},
    {"Hub", &TextContrastTest::openHub},
    {"CoinsPopup", &TextContrastTest::openCoinsPopup},
    {"MissionsList", &TextContrastTest::openMissionsList},
    {"MissionBanner", &TextContrastTest::openMissionBanner},
    {"MissionReward", &TextContrastTest::openMissionReward},
    {"Loading", &TextContrastTest::openLoading},
    {"SixthLevelCaption", &TextContrastTest::openSixthLevelCaption},
    {"Pause", &TextContrastTest::openPause},
    {"QuitQuestion", &TextContrastTest::openQuitQuestion},
    {"GatePopup", &TextContrastTest::openGatePopup},
    {"DressUp", &TextContrastTest::openDressUp},
    {"ConnectOffer", &TextContrastTest::openConnectOffer},
    {"DailySpin", &TextContrastTest::openDailySpin},
    {"SpinWithoutVideo", &TextContrastTest::openSpinWithoutVideo},
    {"DailyGift", &TextContrastTest::openDailyGift},
    {"VideoScreen", &TextContrastTest::openVideoScreen},
    {"About", &TextContrastTest::openAbout},
    {"Achievements", &TextContrastTest::openAchievements},
    {"AchievementToClaim", &TextContrastTest::openAchievementToClaim},
};

/// A ratio this close to 1 is a box without any text in sight: covered by what stands over it.
constexpr double kUnseen = 1.05;

} // namespace

TEST_P(TextContrastTest, EveryTextReadsAgainstItsGround)
{
    (this->*kStops[GetParam()].open)();
    if (HasFatalFailure())
        return;
    const std::vector<TextContrast> texts = shownTexts();
    // with NX_CONTRAST_SCREENSHOTS naming a folder, the frame measured is kept there for a look
    if (const char* folder = std::getenv("NX_CONTRAST_SCREENSHOTS"))
        writeFramebufferPng(std::string(folder) + "/" + kStops[GetParam()].name + ".png", 640, 960);
    int measured = 0;
    for (const TextContrast& text : texts) {
        if (text.ratio < kUnseen)
            continue;
        ++measured;
        EXPECT_GE(text.ratio, 4.5) << text;
    }
    EXPECT_GT(measured, 0) << "texts seen";
}

INSTANTIATE_TEST_SUITE_P(TheRoad, TextContrastTest, testing::Range(0, static_cast<int>(std::size(kStops))),
                         [](const testing::TestParamInfo<int>& info) { return std::string(kStops[info.param].name); });

namespace {

/// Whether `inner` lies inside `outer`, a pixel of rounding allowed.
bool inside(const Rect& inner, const Rect& outer)
{
    constexpr float kSlack = 1.0f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
        inner.x + inner.width <= outer.x + outer.width + kSlack &&
        inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool alike(const Pixel& a, const Pixel& b)
{
    constexpr int kTolerance = 16;
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance && std::abs(a.b - b.b) <= kTolerance;
}

/// How many of the box's pixels on the screen are alike `colour`.
int alikeCount(const ScreenPixels& screen, const Rect& box, const Pixel& colour)
{
    int found = 0;
    for (auto y = std::max(0, static_cast<int32_t>(box.y)); y < std::min(screen.height, static_cast<int32_t>(box.y + box.height)); ++y)
        for (auto x = std::max(0, static_cast<int32_t>(box.x)); x < std::min(screen.width, static_cast<int32_t>(box.x + box.width)); ++x)
            found += alike(screen.at(x, y), colour) ? 1 : 0;
    return found;
}

/// The share of the box's pixels on the screen that stand out from its commonest colour by at least 1.5:1; 0 when
/// none of it is on the screen.
double standingOut(const ScreenPixels& screen, const Rect& box)
{
    const auto left = std::max(0, static_cast<int32_t>(box.x));
    const auto top = std::max(0, static_cast<int32_t>(box.y));
    const auto right = std::min(screen.width, static_cast<int32_t>(box.x + box.width));
    const auto bottom = std::min(screen.height, static_cast<int32_t>(box.y + box.height));
    if (right <= left || bottom <= top)
        return 0.0;
    const Pixel ground = screen.measure(left, top, right, bottom).ground;
    int marked = 0;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            marked += contrastRatio(screen.at(x, y), ground) >= 1.5 ? 1 : 0;
    return double(marked) / ((right - left) * (bottom - top));
}

} // namespace

TEST_F(TextContrastTest, PauseGoalsAreWrittenOnTheirCard)
{
    openPause();
    ASSERT_FALSE(HasFatalFailure());
    auto* pause = static_cast<PauseScreen*>(shownPart);
    ASSERT_NE(pause->getMissionElement(), nullptr) << "1-13 shows its goal";
    shownPart = pause->getMissionElement();
    const std::vector<TextContrast> texts = shownTexts();
    BaseElement* card = pause->getMissionElement()->getChild(0);
    ASSERT_TRUE(wasDrawn(card));
    const Rect cardBox = card->drawnScreenBox();
    // the card's own paper colour, as the sample art paints it
    const Pixel paper{0xF3, 0xE9, 0xD2, 0xFF};
    ASSERT_FALSE(texts.empty());
    for (const TextContrast& text : texts) {
        EXPECT_TRUE(inside(text.box, cardBox)) << text << " on the card at " << describe(cardBox);
        EXPECT_TRUE(alike(text.ground, paper)) << text;
        EXPECT_GE(text.ratio, 4.5) << text;
    }
}

TEST_F(TextContrastTest, ConnectOfferButtonStandsInsideItsFrame)
{
    openConnectOffer();
    ASSERT_FALSE(HasFatalFailure());
    auto* popup = static_cast<Popup*>(shownPart);
    frames(1);
    Button* connect = nullptr;
    for (int32_t i = 0; i < popup->childrenCount(); ++i) {
        if (auto* button = dynamic_cast<Button*>(popup->getChild(i)); button && button->buttonId == 1)
            connect = button;
    }
    ASSERT_NE(connect, nullptr) << "the connect button";
    ASSERT_TRUE(wasDrawn(connect) && wasDrawn(popup));
    EXPECT_TRUE(inside(connect->drawnScreenBox(), popup->drawnScreenBox()))
        << "button at " << describe(connect->drawnScreenBox()) << ", frame at " << describe(popup->drawnScreenBox());
}

TEST_F(TextContrastTest, MapCornerButtonsShowTheirPictograms)
{
    struct Case {
        const char* name;
        BaseElement* (MapSelectController::*button)() const;
    };
    const Case cases[] = {
        {"spin", &MapSelectController::getSpinButton},
        {"store", &MapSelectController::getStoreButton},
    };
    // a player who has opened the wheel once finds its button on every visit
    spinOpened = true;
    drawSettledMap();
    ASSERT_FALSE(HasFatalFailure());
    const ScreenPixels screen(640, 960);
    if (const char* folder = std::getenv("NX_CONTRAST_SCREENSHOTS"))
        writeFramebufferPng(std::string(folder) + "/MapCornerButtons.png", 640, 960);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* button = (map()->*c.button)();
        ASSERT_NE(button, nullptr);
        BaseElement* icon = button->getChildWithName(ZString::createWithUtf8("icon"));
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(wasDrawn(button) && wasDrawn(icon));
        const Rect box = icon->drawnScreenBox();
        EXPECT_TRUE(inside(box, button->drawnScreenBox()))
            << "icon at " << describe(box) << ", button at " << describe(button->drawnScreenBox());
        // a pictogram covers a good part of its picture in a colour of its own
        EXPECT_GE(standingOut(screen, box), 0.05) << "icon at " << describe(box);
    }
}

// The store's way back is the ◀ every other screen shows, not the ➤ that leads on: the arrowhead's flat side, and so
// most of its white, stands on the right of the icon.
TEST_F(TextContrastTest, StoreBackButtonPointsBack)
{
    openStore();
    ASSERT_FALSE(HasFatalFailure());
    // the main page is the store's own view
    auto* page = dynamic_cast<StoreF2pControllerBase*>(menu()->getChildView(MenuController::StoreChild));
    ASSERT_NE(page, nullptr);
    BaseElement* button = page->getFrame()->getBackButton();
    BaseElement* icon = button->getChildWithName(ZString::createWithUtf8("icon"));
    ASSERT_NE(icon, nullptr);
    forgetDrawnPlaces(root());
    frames(1);
    ASSERT_TRUE(wasDrawn(icon));
    const ScreenPixels screen(640, 960);
    const Rect box = icon->drawnScreenBox();
    const Pixel white{0xFF, 0xFF, 0xFF, 0xFF};
    int left = 0;
    int right = 0;
    const auto middle = static_cast<int32_t>(box.x + box.width / 2.0f);
    for (auto y = static_cast<int32_t>(box.y); y < static_cast<int32_t>(box.y + box.height); ++y)
        for (auto x = static_cast<int32_t>(box.x); x < static_cast<int32_t>(box.x + box.width); ++x)
            if (alike(screen.at(x, y), white))
                ++(x < middle ? left : right);
    EXPECT_GT(left, 0) << "the arrow at " << describe(box);
    EXPECT_GT(right, left + left / 2) << "the arrow at " << describe(box);
}

namespace {

/// The age gate in a language whose "Privacy Policy" is longer than the English one.
class PrivacyCaptionTest : public TextContrastTest {};

const char* const kLocales[] = {"en", "fr", "es", "it", "br", "ru", "de"};

} // namespace

// The age gate's privacy caption stays on one line inside its button in every language, its ink nowhere beside it.
TEST_P(PrivacyCaptionTest, FitsItsButton)
{
    const char* locale = kLocales[GetParam()];
    launch();
    ShellSettings::setString("PREFS_LOCALE", locale);
    ShellSettings::save();
    relaunch();
    ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    auto* gate = dynamic_cast<CoppaController*>(root()->getChildView(ScreenIndex::AgeGate));
    ASSERT_NE(gate, nullptr);
    Button* privacy = nullptr;
    for (int32_t i = 0; i < gate->childrenCount(); ++i) {
        if (auto* button = dynamic_cast<Button*>(gate->getChild(i)); button && button->buttonId == CoppaController::kPrivacyButton)
            privacy = button;
    }
    ASSERT_NE(privacy, nullptr);
    shownPart = privacy;
    const std::vector<TextContrast> texts = shownTexts();
    if (const char* folder = std::getenv("NX_CONTRAST_SCREENSHOTS"))
        writeFramebufferPng(std::string(folder) + "/Privacy-" + locale + ".png", 640, 960);
    ASSERT_TRUE(wasDrawn(privacy));
    const Rect face = privacy->drawnScreenBox();
    ASSERT_EQ(texts.size(), 1u) << "one caption";
    EXPECT_TRUE(inside(texts[0].box, face)) << texts[0] << " on the button at " << describe(face);
    EXPECT_GE(texts[0].ratio, 4.5) << texts[0];
    // a line spilled over the face's edge leaves the caption's ink in the bands above and below it
    const ScreenPixels screen(640, 960);
    const Pixel ink = texts[0].ink;
    int spilled = 0;
    for (const int32_t y : {static_cast<int32_t>(face.y) - 6, static_cast<int32_t>(face.y + face.height) + 5})
        for (auto x = static_cast<int32_t>(face.x); x < static_cast<int32_t>(face.x + face.width); ++x)
            spilled += alike(screen.at(x, y), ink) ? 1 : 0;
    EXPECT_EQ(spilled, 0) << "caption ink beside the button at " << describe(face);
}

INSTANTIATE_TEST_SUITE_P(Languages, PrivacyCaptionTest, testing::Range(0, static_cast<int>(std::size(kLocales))),
                         [](const testing::TestParamInfo<int>& info) { return std::string(kLocales[info.param]); });

namespace {

/// The button with `id` anywhere under `parent`, or null.
Button* findButton(BaseElement* parent, int32_t id)
{
    for (int32_t i = 0; i < parent->childrenCount(); ++i) {
        BaseElement* child = parent->getChild(i);
        if (auto* button = dynamic_cast<Button*>(child); button && button->buttonId == id)
            return button;
        if (Button* found = findButton(child, id))
            return found;
    }
    return nullptr;
}

} // namespace

// The about screen's terms and privacy buttons stand apart: between their faces the column's ground shows.
TEST_F(TextContrastTest, AboutLegalButtonsStandApart)
{
    openAbout();
    ASSERT_FALSE(HasFatalFailure());
    frames(120);
    forgetDrawnPlaces(root());
    frames(1);
    auto* settings = dynamic_cast<SettingsController*>(menu()->getChildView(MenuController::SettingsChild));
    BaseElement* about = settings->getActiveChildView();
    Button* terms = findButton(about, AboutController::Terms);
    Button* privacy = findButton(about, AboutController::Privacy);
    ASSERT_TRUE(terms && privacy);
    ASSERT_TRUE(wasDrawn(terms) && wasDrawn(privacy));
    const Rect top = terms->drawnScreenBox();
    const Rect bottom = privacy->drawnScreenBox();
    const ScreenPixels screen(640, 960);
    // left of the caption, on the face
    const auto x = static_cast<int32_t>(top.x + top.width * 0.1f);
    const Pixel face = screen.at(x, static_cast<int32_t>(top.y + top.height / 2.0f));
    int apart = 0;
    for (auto y = static_cast<int32_t>(top.y + top.height / 2.0f); y < static_cast<int32_t>(bottom.y + bottom.height / 2.0f); ++y)
        apart += alike(screen.at(x, y), face) ? 0 : 1;
    EXPECT_GE(apart, 2) << "terms at " << describe(top) << ", privacy at " << describe(bottom);
}

namespace {

/// The element named `name` anywhere under `parent`, or null.
BaseElement* findNamed(BaseElement* parent, const char* name)
{
    for (int32_t i = 0; i < parent->childrenCount(); ++i) {
        BaseElement* child = parent->getChild(i);
        if (child->name && child->name->getUtf8String() == name)
            return child;
        if (BaseElement* found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

/// The first and last screen rows where drawing `block` alone, with the `others` hidden, changes a pixel, between
/// rows `from` and `to`; drawn again without a step, so nothing else moves.
std::pair<int32_t, int32_t> ownRows(const std::function<void()>& draw, BaseElement* block,
                                    const std::vector<BaseElement*>& others, int32_t from, int32_t to)
{
    for (BaseElement* other : others)
        other->visible = other == block;
    draw();
    const ScreenPixels shown(640, 960);
    block->visible = false;
    draw();
    const ScreenPixels hidden(640, 960);
    for (BaseElement* other : others)
        other->visible = true;
    std::pair<int32_t, int32_t> rows{to, from - 1};
    for (int32_t y = std::max(from, 0); y < std::min(to, 960); ++y)
        for (int32_t x = 0; x < 640; ++x)
            if (!alike(shown.at(x, y), hidden.at(x, y))) {
                rows = {std::min(rows.first, y), std::max(rows.second, y)};
                break;
            }
    return rows;
}

} // namespace

// Scrolled to its end, the about screen's privacy button, credits, care note and maker's mark each keep rows of
// their own, with ground between each and the next.
TEST_F(TextContrastTest, AboutBlocksKeepRowsOfTheirOwn)
{
    openAbout();
    ASSERT_FALSE(HasFatalFailure());
    auto* settings = dynamic_cast<SettingsController*>(menu()->getChildView(MenuController::SettingsChild));
    auto* about = static_cast<AboutController*>(settings->getActiveChildView());
    ScrollableContainer* scroll = about->getScrollContainer();
    scroll->setScrollPosition(0.0f, scroll->getMaxScroll().y);
    frames(2);
    std::vector<BaseElement*> blocks{findButton(about, AboutController::Privacy)};
    for (const char* name : {"credits", "note", "maker"})
        blocks.push_back(findNamed(about, name));
    ASSERT_TRUE(std::all_of(blocks.begin(), blocks.end(), [](BaseElement* b) { return b != nullptr; }));
    const auto from = static_cast<int32_t>(blocks.front()->drawnScreenBox().y);
    const Rect last = blocks.back()->drawnScreenBox();
    const auto to = static_cast<int32_t>(last.y + last.height) + 1;
    const auto draw = [this] { app->draw(); };
    std::vector<std::pair<int32_t, int32_t>> rows;
    for (BaseElement* block : blocks)
        rows.push_back(ownRows(draw, block, blocks, from, to));
    const char* names[] = {"privacy", "credits", "note", "maker"};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_LE(rows[i].first, rows[i].second) << "drawn";
        if (i > 0) {
            EXPECT_GE(rows[i].first - rows[i - 1].second, 3) << names[i - 1] << " ends at row " << rows[i - 1].second
                                                             << ", " << names[i] << " starts at row " << rows[i].first;
        }
    }
}

namespace {

/// The bounds of the box's ink: the pixels that stand out from its commonest colour by 1.5:1 at least.
struct Ink {
    int32_t left = 0, top = 0, right = -1, bottom = -1;
};

Ink inkIn(const ScreenPixels& screen, const Rect& box)
{
    Ink ink;
    const auto x0 = static_cast<int32_t>(box.x), y0 = static_cast<int32_t>(box.y);
    const auto x1 = static_cast<int32_t>(box.x + box.width), y1 = static_cast<int32_t>(box.y + box.height);
    const Pixel ground = screen.measure(x0, y0, x1, y1).ground;
    ink.left = x1;
    ink.top = y1;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            if (contrastRatio(screen.at(x, y), ground) < 1.5)
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

/// Whether ink stands in the middle columns of its own box's top and bottom rows: the stem through a "$", where the
/// energy bolt's ends lie at its box's opposite corners.
bool hasUprightStem(const ScreenPixels& screen, const Rect& box)
{
    const Ink ink = inkIn(screen, box);
    if (ink.right - ink.left < 8 || ink.bottom - ink.top < 8)
        return false;
    const Pixel ground = screen.measure(static_cast<int32_t>(box.x), static_cast<int32_t>(box.y),
                                        static_cast<int32_t>(box.x + box.width), static_cast<int32_t>(box.y + box.height))
                             .ground;
    const int32_t middle = (ink.left + ink.right) / 2;
    const int32_t band = std::max(2, (ink.bottom - ink.top) / 10);
    auto inked = [&](int32_t top, int32_t bottom) {
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = middle - 2; x <= middle + 2; ++x)
                if (contrastRatio(screen.at(x, y), ground) >= 1.5)
                    return true;
        return false;
    };
    return inked(ink.top, ink.top + band) && inked(ink.bottom - band, ink.bottom);
}

/// A device language a first start reads, and the game's code for it.
struct TourLanguage {
    const char* device;
    const char* code;
};

const TourLanguage kTourLanguages[] = {
    {"en_US", "en"}, {"de_DE", "de"}, {"fr_FR", "fr"}, {"es_ES", "es"}, {"nl_NL", "nl"},
    {"ja_JP", "ja"}, {"it_IT", "it"}, {"pt_BR", "br"}, {"tr_TR", "tr"}, {"ru_RU", "ru"},
};

constexpr int kStopCount = static_cast<int>(std::size(kStops));
constexpr int kLanguageCount = static_cast<int>(std::size(kTourLanguages));
/// Each stop is toured in this many languages, each language at a share of the stops: every language and every
/// stop is seen at a fifth of the cost of all pairs (a first start each), and every string of every language is
/// checked for its translation and its glyphs by the bundle's strings test.
constexpr int kLanguagesAStop = 2;

/// A stop and a language that tours it: stop s in languages s and s + 3 (of ten), so partners change along the road.
int tourStop(int param) { return param / kLanguagesAStop; }
int tourLanguage(int param) { return (tourStop(param) + 3 * (param % kLanguagesAStop)) % kLanguageCount; }

/// The road's stops in the ten languages, a first start on a device set to one.
class LanguageTourTest : public TextContrastTest {
protected:
    void SetUp() override
    {
        if (const char* before = std::getenv("LANGUAGE"))
            previousLanguage = before;
        setenv("LANGUAGE", language().device, 1);
        // the system font that draws what the bundled fonts lack is found as the program finds it
        previousLookup = NX2::SystemFont::fontFileLookup;
        NX2::SystemFont::fontFileLookup = findFontFile;
        TextContrastTest::SetUp();
    }

    void TearDown() override
    {
        TextContrastTest::TearDown();
        NX2::SystemFont::fontFileLookup = previousLookup;
        if (previousLanguage.empty())
            unsetenv("LANGUAGE");
        else
            setenv("LANGUAGE", previousLanguage.c_str(), 1);
    }

    static const TourLanguage& language() { return kTourLanguages[tourLanguage(GetParam())]; }
    static const RoadStop& stop() { return kStops[tourStop(GetParam())]; }

    std::string previousLanguage;
    std::function<std::string(const std::string& family)> previousLookup;
};

/// The error lines of the log, one a line.
std::string errorsOf(const RecordingLogObserver& log)
{
    std::string errors;
    for (const std::string& line : log.lines())
        if (line.rfind("[E]", 0) == 0)
            errors += line + "\n";
    return errors;
}

} // namespace

// The pause screen's way to the store shows the store's "$", as the map's store button does, not the energy bolt.
TEST_F(TextContrastTest, PauseStoreButtonShowsTheStoreSign)
{
    openPause();
    ASSERT_FALSE(HasFatalFailure());
    auto* pause = static_cast<PauseScreen*>(shownPart);
    frames(120);
    forgetDrawnPlaces(root());
    frames(1);
    BaseElement* button = pause->getButton(PauseScreen::STORE);
    ASSERT_NE(button, nullptr);
    BaseElement* icon = button->getChildWithName(ZString::createWithUtf8("icon"));
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(wasDrawn(icon));
    const ScreenPixels screen(640, 960);
    EXPECT_TRUE(hasUprightStem(screen, icon->drawnScreenBox())) << "the icon at " << describe(icon->drawnScreenBox());
}

// The language screen's check mark stands beside the chosen language's letters, not on them: none of its green lies
// where the flag writes its name.
TEST_F(TextContrastTest, LanguageMarkLeavesTheNameReadable)
{
    openSettings();
    ASSERT_FALSE(HasFatalFailure());
    auto* settings = dynamic_cast<SettingsController*>(menu()->getChildView(MenuController::SettingsChild));
    ASSERT_NE(settings, nullptr);
    settings->onButtonPressed(SettingsController::Language);
    ASSERT_TRUE(runUntil([settings] {
        return dynamic_cast<LanguageController*>(settings->getActiveChildView()) && !settings->isTransitionActive();
    }));
    frames(60);
    forgetDrawnPlaces(root());
    frames(1);
    if (const char* folder = std::getenv("NX_CONTRAST_SCREENSHOTS"))
        writeFramebufferPng(std::string(folder) + "/Languages.png", 640, 960);
    Button* english = findButton(settings->getActiveChildView(), LanguageController::kFirstLanguage);
    ASSERT_NE(english, nullptr);
    BaseElement* mark = english->getChildWithName(ZString::createWithUtf8("en"));
    ASSERT_TRUE(mark && mark->isEnabled()) << "English is the language";
    ASSERT_TRUE(wasDrawn(english) && wasDrawn(mark));
    const ScreenPixels screen(640, 960);
    const Rect flag = english->drawnScreenBox();
    // the flag writes its two letters over its middle half, from 3/20 to 17/20 of its width
    const Pixel green{0x2F, 0xA3, 0x3A, 0xFF};
    const Rect letters{flag.x + flag.width * 0.15f, flag.y + flag.height / 4.0f, flag.width * 0.7f, flag.height / 2.0f};
    const Rect disc = mark->drawnScreenBox();
    EXPECT_EQ(alikeCount(screen, letters, green), 0) << "the mark at " << describe(disc) << " on the flag at "
                                                      << describe(flag);
    EXPECT_GT(alikeCount(screen, disc, green), disc.width * disc.height / 3.0f) << "the mark in sight at " << describe(disc);
}

// The map's store button carries its offers badge on its own face, in sight in the screen's corner.
TEST_F(TextContrastTest, StoreOffersBadgeSitsOnItsButton)
{
    drawSettledMap();
    ASSERT_FALSE(HasFatalFailure());
    BaseElement* button = map()->getStoreButton();
    ASSERT_NE(button, nullptr);
    BaseElement* icon = button->getChildWithName(ZString::createWithUtf8("icon"));
    ASSERT_TRUE(icon && icon->childrenCount() > 0) << "the sample catalogue's offers show a badge";
    BaseElement* badge = icon->getChild(0);
    ASSERT_TRUE(wasDrawn(button) && wasDrawn(badge));
    const Rect box = badge->drawnScreenBox();
    EXPECT_TRUE(inside(box, button->drawnScreenBox()))
        << "badge at " << describe(box) << ", button at " << describe(button->drawnScreenBox());
    const ScreenPixels screen(640, 960);
    const Pixel red{0xD8, 0x43, 0x3A, 0xFF};
    EXPECT_GT(alikeCount(screen, box, red), box.width * box.height / 3.0f) << "the badge's disc in sight at " << describe(box);
}

// The popup the map shows once the last level is won: its title written on its plate, both counters' pictures in
// sight and their counts true, with every achievement of the game counted.
TEST_F(TextContrastTest, GameCompletedPopupShowsItsTitleAndTrueCounts)
{
    openMap();
    ASSERT_FALSE(HasFatalFailure());
    settleMap();
    ASSERT_FALSE(HasFatalFailure());
    // the outro movie's end shows it
    OutroMovie::finish(nullptr, map());
    shownPart = shownPopup(map());
    ASSERT_NE(shownPart, nullptr);
    const std::vector<TextContrast> texts = shownTexts();
    if (const char* folder = std::getenv("NX_CONTRAST_SCREENSHOTS"))
        writeFramebufferPng(std::string(folder) + "/GameCompleted.png", 640, 960);
    std::vector<std::string> said;
    for (const TextContrast& text : texts) {
        said.push_back(text.text);
        EXPECT_GE(text.ratio, 4.5) << text;
    }
    const AchievementCounts achievements = getAchievementCounts();
    EXPECT_EQ(achievements.total, 27) << "every achievement the game defines";
    const std::string counts[] = {std::to_string(achievements.unlocked) + "/" + std::to_string(achievements.total),
                                  std::to_string(getTotalMedals()) + "/" + std::to_string(getMaxMedals())};
    for (const std::string& count : counts)
        EXPECT_NE(std::find(said.begin(), said.end(), count), said.end()) << count << " among " << testing::PrintToString(said);
    // the row of gold stars over the title, and the achievements counter's orange star
    const Rect box = shownPart->drawnScreenBox();
    const ScreenPixels screen(640, 960);
    const Rect topQuarter{box.x, box.y, box.width, box.height / 4.0f};
    const Rect leftHalf{box.x, box.y, box.width / 2.0f, box.height};
    EXPECT_GT(alikeCount(screen, topQuarter, {0xFF, 0xD6, 0x33, 0xFF}), 1500)
        << "the stars in the popup's top quarter, the popup at " << describe(box);
    EXPECT_GT(alikeCount(screen, leftHalf, {0xF0, 0x8C, 0x1E, 0xFF}), 1000) << "the achievements counter's star";
}
// Each stop of the road in each language: every text shown is the language's own, every character of it has a glyph,
// every button caption stays inside its button, and the way there logs no error.
TEST_P(LanguageTourTest, ShowsItsTextsTranslatedDrawnAndInsideTheirButtons)
{
    const RecordingLogObserver log;
    (this->*stop().open)();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ShellSettings::getString("PREFS_LOCALE"), language().code) << "the language the start chose";
    if (!settled)
        frames(120);
    forgetDrawnPlaces(root());
    frames(1);
    // with NX_TOUR_SCREENSHOTS naming a folder, the frame read is kept there for a look
    if (const char* folder = std::getenv("NX_TOUR_SCREENSHOTS"))
        writeFramebufferPng(std::string(folder) + "/" + language().code + "-" + stop().name + ".png", 640, 960);
    const NX3::FreeTypeFace systemFont(findFontFile(NX2::SystemFont::familyFor("STHeitiSC-Medium")), 0, 16.0f);
    ASSERT_TRUE(systemFont.hasFace());
    ShownTextFaults shown(systemFont);
    shown.collect(shownPart ? shownPart : root());
    EXPECT_GT(shown.texts, 0) << "texts seen";
    EXPECT_EQ(shown.faults, "");
    EXPECT_EQ(errorsOf(log), "");
}

INSTANTIATE_TEST_SUITE_P(TenLanguages, LanguageTourTest, testing::Range(0, kStopCount * kLanguagesAStop),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(kTourLanguages[tourLanguage(info.param)].code) + "_" +
                                    kStops[tourStop(info.param)].name;
                         });
