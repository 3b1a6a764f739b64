#include "tests/game/app/ShellApp.h"
#include "tests/core/RecordingLogObserver.h"

#include "game/level/GameController.h"
#include "game/map/ProcessingQueue.h"
#include "game/progression/achievements/Mok2AchievementsConfig.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionTypes.h"
#include "game/level/hud/GameHud.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/level/ResultScreenFtp.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/app/CoppaController.h"
#include "game/app/ShellSettings.h"
#include "game/app/StartupController.h"
#include "game/shell/AdsDisabled.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/ZMapLoader.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/BuildTable.h"
#include "game/shell/CoinsWallet.h"
#include "game/online/SocialProgressProvider.h"
#include "game/online/UuidRequester.h"
#include "game/widgets/CroppedImage.h"
#include "game/widgets/PopupFactory.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Rollbar.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "nxkit/app/ApplicationEvents.h"
#include "nxkit/platform/ios/IInfoPresenter.h"
#include "nxkit/platform/ios/LocalNotifications.h"
#include "nxkit/platform/ios/NamedPasteboard.h"
#include "nxkit/platform/ios/ServerTime.h"
#include "nxkit/platform/ios/ShortcutItems.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "nxkit/app/ISoundBackend.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Texture2D.h"
#include "tests/support/TestHttpServer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

/// Legal pages that changed since the player last saw them, until marked shown.
class ChangedLegalPages : public NX3::Legal::IInfoPresenter {
public:
    bool show(NX3::Legal::InfoType, const std::string&) override { return true; }
    void update(int32_t) override { }
    bool hasUpdates(int32_t types, const std::string&) override { return (types & ~shownTypes) != 0; }
    void markShown(int32_t types, const std::string&) override { shownTypes |= types; }
    void markShownInAllLanguages(int32_t types) override { shownTypes |= types; }

    int32_t shownTypes = 0;
};

/// The box of the splash's name-plate ink in a 640 x 960 read-back (rows bottom first), in rows top first.
struct PlateBox {
    int left = 640, top = 960, right = -1, bottom = -1;
    bool found() const { return right >= left; }
};

PlateBox plateBox(const std::vector<uint8_t>& bytes)
{
    PlateBox box;
    for (int row = 0; row < 960; ++row)
        for (int x = 0; x < 640; ++x) {
            const uint8_t* p = &bytes[(static_cast<size_t>(959 - row) * 640 + x) * 4];
            // the plate's dark blue ink
            if (std::abs(p[0] - 31) > 40 || std::abs(p[1] - 78) > 40 || std::abs(p[2] - 140) > 40)
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, row);
            box.bottom = std::max(box.bottom, row);
        }
    return box;
}

class StartupPathTest : public ShellAppTest {
protected:
    void TearDown() override
    {
        StartupController::progressSource = heldProgress(100.0f);
        ShellAppTest::TearDown();
        applyBuildSettings(BuildSettings());
        NX3::Host::setTrustedAuthorityFile("");
    }

    static std::function<float()> heldProgress(float percent)
    {
        return [percent] { return percent; };
    }

    StartupController* startup() const
    {
        return dynamic_cast<StartupController*>(root()->getChildView(ScreenIndex::Startup));
    }

    CoppaController* ageGate() const
    {
        return dynamic_cast<CoppaController*>(root()->getChildView(ScreenIndex::AgeGate));
    }

    /// A first launch through the age gate (30) and the intro into the first level; false when it does not get there.
    bool playFirstLevel()
    {
        launch();
        if (!runUntilChild(ScreenIndex::AgeGate))
            return false;
        confirmAge(30);
        return runUntilChild(ScreenIndex::Level) && passIntro();
    }

    /// Drags the roller to the value as a player would have, then presses OK.
    void confirmAge(int32_t age)
    {
        ageGate()->getRoller()->dragged = true;
        ageGate()->getRoller()->setValue(age);
        ageGate()->onButtonPressed(CoppaController::kOkButton);
    }
};

} // namespace

TEST_F(StartupPathTest, AFirstLaunchGoesThroughTheAgeGateToTheIntroLevel)
{
    std::vector<int32_t> announced;
    auto subscription = NX3::getEventBus()->subscribeVoid<mok2::coppa::events::AgeSelected>(
        [&](const mok2::coppa::events::AgeSelected& event) { announced.push_back(event.age); });
    launch();
    ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    EXPECT_EQ(root()->getChildView(ScreenIndex::Startup), nullptr) << "the start-up screen is removed";
    confirmAge(42);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    EXPECT_EQ(ShellSettings::getInt("PREFS_USER_AGE", 0), 42);
    EXPECT_EQ(announced, std::vector<int32_t>{42});
    EXPECT_NE(root()->getLoadingController(), nullptr);
    // pack 0, level 0: the loader's group 1, map 0, played on the level screen
    auto* level = dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getScene()->getList(GameScene::CANDIES)->count(), 1);
    EXPECT_FALSE(level->getScene()->isLevelOver());
    ASSERT_NE(root()->getMapLoader(), nullptr);
    EXPECT_EQ(root()->getMapLoader()->getGroup(), 1);
    EXPECT_EQ(root()->getMapLoader()->getIndex(), 0);
}

TEST_F(StartupPathTest, ALossRestartsTheLevelAndTheResultScreensBackLeavesForTheMap)
{
    ASSERT_TRUE(playFirstLevel());
    auto* level = dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
    ASSERT_NE(level, nullptr);
    NX::Touch tap;
    tap.x = 320.0f;
    tap.y = 300.0f;
    level->onTouchDown(tap);
    level->onTouchUp(tap);
    frames(30);
    EXPECT_EQ(activeChild(), ScreenIndex::Level) << "a tap in play is a swipe, not a way out";
    EXPECT_FALSE(level->isResultScreenVisible());
    level->getScene()->onLevelLost();
    frames(60);
    EXPECT_EQ(activeChild(), ScreenIndex::Level) << "a loss starts the level again";
    EXPECT_EQ(level->getStartKind(), 1);
    EXPECT_FALSE(level->getScene()->isLevelOver());
    level->getScene()->onLevelWon();
    frames(1);
    ASSERT_TRUE(level->isResultScreenVisible());
    level->getResultScreen()->sendEvent(ResultScreenFtp::BACK);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Map));
}

// An application ended while its map still opens the level a win unlocked leaves the process-wide queue idle, empty
// and without the map: the next launch's map starts it afresh, as the program's first start would (a queue left
// running ignores that start, and the map never gets to its entry popups).
TEST_F(StartupPathTest, AnEndWhileTheMapOpensALevelLeavesTheQueueIdleForTheNextLaunch)
{
    ASSERT_TRUE(playFirstLevel());
    auto* level = dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
    ASSERT_NE(level, nullptr);
    level->getScene()->onLevelWon();
    frames(1);
    ASSERT_TRUE(level->isResultScreenVisible());
    level->getResultScreen()->sendEvent(ResultScreenFtp::BACK);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Map));
    ProcessingQueue* queue = ProcessingQueue::instance();
    ASSERT_TRUE(queue->isRunning()) << "the won level's opening is under way";
    endTheApplication();
    EXPECT_FALSE(queue->isRunning());
    EXPECT_EQ(queue->size(), 0u);
    launch();
    ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    root()->switchToChild(ScreenIndex::Map, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Map));
    EXPECT_TRUE(runUntil([queue] { return !queue->isRunning(); })) << "the new map's run comes to its end";
}

TEST_F(StartupPathTest, AnEndWithAMissionJustCompletedLeavesTheNextLaunchItsOwnMissions)
{
    ASSERT_TRUE(playFirstLevel());
    MissionManager* missions = MissionManager::instance();
    // the bundle's first mission asks for one level won in a pack
    missions->onGameEvent(Missions::LevelWonPack, Missions::EventArgInt(1, 1));
    const auto completed = [missions] {
        return std::count_if(missions->getMissions().begin(), missions->getMissions().end(),
                             [](const auto& mission) { return mission->isCompleted(); });
    };
    ASSERT_GT(completed(), 0);
    ASSERT_TRUE(missions->isNotificationShowing() || missions->queuedNotifications() > 0);
    endTheApplication();
    // the next launch is a new player's: an empty data folder, as a test after this one finds
    TearDown();
    SetUp();
    ASSERT_TRUE(playFirstLevel());
    EXPECT_EQ(completed(), 0) << "the missions are read from the new launch's storage";
    EXPECT_FALSE(missions->isNotificationShowing());
    EXPECT_EQ(missions->queuedNotifications(), 0u);
    root()->switchToChild(ScreenIndex::Map, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Map));
    EXPECT_TRUE(runUntil([] { return !ProcessingQueue::instance()->isRunning(); })) << "no reward from before holds the map";
}

TEST_F(StartupPathTest, AnEndWithTheAchievementListReplacedLeavesTheNextLaunchTheBundlesList)
{
    launch();
    ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    Mok2AchievementsConfig& config = Mok2AchievementsConfig::instance();
    const size_t bundled = config.getEntries().size();
    ASSERT_GT(bundled, 0u);
    // as a served section without entries leaves it
    config.setEntries({});
    endTheApplication();
    TearDown();
    SetUp();
    launch();
    ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    EXPECT_EQ(config.getEntries().size(), bundled) << "the new launch has no served section: the bundle's list";
}

TEST_F(StartupPathTest, OnALevelWithoutRopeTheCandyRestsOnTheFloorAfter120Steps)
{
    // the first launch opens the intro level (group "1", map 0: its candy hangs on a rope); from the menu the
    // root then opens group "100", map 1 (its desktop map is not counted): floor, walls, a plank and a candy
    // 90 px over the floor, nothing else
    ASSERT_TRUE(playFirstLevel());
    root()->switchToChild(ScreenIndex::Menu, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    // as a level left for the menu removes itself: a level screen still there would keep its level
    root()->removeChildView(ScreenIndex::MapPicker);
    root()->removeChildView(ScreenIndex::Level);
    setCurrentPackAndLevel({99, 1});
    root()->switchToChild(ScreenIndex::Level, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    EXPECT_EQ(root()->getMapLoader()->getGroup(), 100);
    EXPECT_EQ(root()->getMapLoader()->getIndex(), 1);
    auto* level = dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
    ASSERT_NE(level, nullptr);
    GameScene* scene = level->getScene();
    ASSERT_EQ(scene->getList(GameScene::CANDIES)->count(), 1);
    auto* candy = static_cast<SingleBodyObject*>(scene->getList(GameScene::CANDIES)->objectAtIndex(0));
    ASSERT_NE(candy->body, nullptr);
    for (int i = 0; i < 600 && scene->getFrame() < 120; ++i)
        frames(1);
    ASSERT_GE(scene->getFrame(), 120);
    // the floor's top is at 880 px and the candy's radius 30 px
    const b2Vec2 centre = kPixelsPerMetre * candy->body->GetPosition();
    EXPECT_NEAR(centre.x, 480.0f, 2.0f);
    EXPECT_NEAR(centre.y, 850.0f, 3.0f);
    EXPECT_LT(candy->body->GetLinearVelocity().Length() * kPixelsPerMetre, 2.0f) << "at rest";
    EXPECT_FALSE(scene->isLevelOver());
    const Pixel background{188, 230, 178, 255};
    const Pixel wood{110, 77, 50, 255};
    const Pixel plank{187, 119, 68, 255};
    EXPECT_PIXEL_NEAR(readPixel(20, 500), background);
    EXPECT_PIXEL_NEAR(readPixel(200, 910), wood);
    EXPECT_PIXEL_NEAR(readPixel(400, 910), wood);
    EXPECT_PIXEL_NEAR(readPixel(180, 870), plank);
}

// The start-up screen loads the age gate's art, but only a screen that draws it pays for its pixels.
TEST_F(StartupPathTest, TheAgeGatesArtIsDecodedByTheAgeGatesFirstDrawNotByTheStartUpScreen)
{
    launch();
    frames(3);
    ASSERT_EQ(activeChild(), ScreenIndex::Startup);
    for (int64_t resource : GROUP_age_gate) {
        SCOPED_TRACE(resource);
        auto* texture = dynamic_cast<Texture2D*>(currentResourceMgr()->getResource(resource));
        ASSERT_NE(texture, nullptr) << "loaded with the start-up screen";
        EXPECT_EQ(texture->glName, Texture2D::kNoName);
        EXPECT_FALSE(texture->deferredFile.empty()) << "its file waits for the first draw";
    }
    ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    frames(1);
    for (int64_t resource : GROUP_age_gate) {
        SCOPED_TRACE(resource);
        auto* texture = dynamic_cast<Texture2D*>(currentResourceMgr()->getResource(resource));
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(texture->glName, Texture2D::kNoName);
        EXPECT_TRUE(texture->deferredFile.empty());
    }
    // the background's own colour at a corner no control covers, not an undecoded texture's black
    EXPECT_PIXEL_NEAR(readPixel(8, 8), (Pixel{247, 231, 206, 255}));
}

TEST_F(StartupPathTest, WithAnAgeStoredTheNextLaunchSkipsTheAgeGate)
{
    ASSERT_TRUE(playFirstLevel());
    relaunch();
    std::vector<int32_t> shown;
    // the intro was played: the next launch opens the menu
    for (int i = 0; i < 400 && activeChild() != ScreenIndex::Menu; ++i) {
        frames(1);
        if (shown.empty() || shown.back() != activeChild())
            shown.push_back(activeChild());
    }
    EXPECT_EQ(activeChild(), ScreenIndex::Menu);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), ScreenIndex::AgeGate), 0);
}

// The progress server hears of the player only once the age is known: the registration waits for the age gate.
TEST_F(StartupPathTest, NothingReachesTheProgressServerBeforeTheAgeGateIsAnswered)
{
    TestHttpServer server(true);
    server.route("/registration", {TestHttpServer::response(200, R"({"secure_id": "sid-7"})")});
    NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
    BuildSettings settings;
    settings.progressHost = "127.0.0.1:" + std::to_string(server.port());
    applyBuildSettings(settings);
    launch();
    ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    frames(60);
    EXPECT_EQ(server.requests(), std::vector<std::string>{}) << "nothing before the age";
    confirmAge(30);
    ASSERT_TRUE(runUntil([&] { return !server.requests().empty() && !UuidRequester::instance()->isRegistering(); }));
    EXPECT_EQ(server.requests().front().rfind("POST /registration", 0), 0u) << server.requests().front();
    ASSERT_TRUE(runUntil([] { return !SocialProgressProvider::instance()->isReportRunning(); }));
}

TEST_F(StartupPathTest, TheFlaskAtAHeldFortyPercentShowsItsFullImageOnlyInTheBottomFortyPercent)
{
    StartupController::progressSource = heldProgress(40.0f);
    launch();
    frames(3);
    ASSERT_EQ(activeChild(), ScreenIndex::Startup);
    EXPECT_FLOAT_EQ(startup()->getProgressImage()->fraction, 0.4f);
    // the 178 x 200 flask is centred: rows 380 to 580, the full picture from row 500 down
    const Pixel full{76, 184, 72, 255};
    const Pixel empty{221, 227, 232, 255};
    EXPECT_PIXEL_NEAR(readPixel(320, 540), full);
    EXPECT_PIXEL_NEAR(readPixel(320, 503), full);
    EXPECT_PIXEL_NEAR(readPixel(320, 497), empty);
    // a round-bottomed flask with a narrow neck, not a block of colour: the white start screen at its box's corners
    const Pixel white{255, 255, 255, 255};
    for (const auto& [x, y] : {std::pair{236, 385}, std::pair{404, 385}, std::pair{236, 575}, std::pair{404, 575}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_PIXEL_NEAR(readPixel(x, y), white);
    }
    StartupController::progressSource = heldProgress(99.9f);
    frames(120);
    EXPECT_EQ(startup()->getState(), StartupController::Loading) << "only 100 % ends the flask";
}

TEST_F(StartupPathTest, TheSplashStartsHalfASecondAfterLoadingAndATapSkipsIt)
{
    launch();
    frames(1);
    StartupController* screen = startup();
    ASSERT_NE(screen, nullptr);
    screen->onButtonPressed(0);
    EXPECT_EQ(screen->getState(), StartupController::Loading) << "a tap while loading does nothing";
    frames(29);
    EXPECT_EQ(screen->getState(), StartupController::Loading);
    frames(2);
    ASSERT_EQ(screen->getState(), StartupController::SplashPlaying);
    screen->retain();
    screen->onButtonPressed(0);
    EXPECT_EQ(screen->getState(), StartupController::Finished);
    screen->finish();
    EXPECT_EQ(screen->getState(), StartupController::Finished) << "a second finish changes nothing";
    screen->release();
    EXPECT_TRUE(runUntilChild(ScreenIndex::AgeGate));
}

namespace {

/// A sound backend that counts the frames until the splash's bubbles are played.
class BubblesBackend : public ISoundBackend {
public:
    void play(int64_t number, int32_t, float) override { heard = heard || number == SND_STARTUP_BUBBLES; }
    void stop(int64_t, int32_t) override {}
    void stopAll() override {}
    void stopAllSounds() override {}
    void stopMusic() override {}
    void suspend() override {}
    void resume() override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void setVolume(int64_t, float) override {}
    void setMusicVolume(float) override {}
    float getMusicVolume() override { return 1.0f; }
    void stopBuffer(uint32_t) override {}
    uint32_t createBuffer(const SoundSamples&) override { return 1; }
    void deleteBuffer(uint32_t) override {}

    static inline bool heard = false;
};

} // namespace

// The bubbles sound 0.3 s after the splash starts: 18 frames of 1/60 s.
TEST_F(StartupPathTest, TheSplashsBubblesSoundThreeTenthsOfASecondIntoIt)
{
    ISoundBackend::factory = [] { return static_cast<ISoundBackend*>((new BubblesBackend())->init()); };
    BubblesBackend::heard = false;
    launch();
    const bool splash = runUntil([this] { return startup() && startup()->getState() == StartupController::SplashPlaying; });
    int waited = 0;
    while (splash && !BubblesBackend::heard && waited < 120) {
        frames(1);
        ++waited;
    }
    ISoundBackend::factory = nullptr;
    ASSERT_TRUE(splash);
    EXPECT_TRUE(BubblesBackend::heard);
    EXPECT_GE(waited, 17);
    EXPECT_LE(waited, 19);
}

// On a screen laid out at 1.5 pixels per design unit the phone-sized splash is drawn at its own pixel size.
TEST_F(StartupPathTest, TheSplashKeepsItsAssetsPixelSize)
{
    launch();
    app->resizeScreen(960.0f, 1440.0f);
    ASSERT_FLOAT_EQ(ScreenSizeMgr::scaleX, 1.5f);
    ASSERT_TRUE(runUntil([this] { return startup() && startup()->getState() == StartupController::SplashPlaying; }));
    BaseElement* splash = startup()->getSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(splash->scaleX, 1.0f / 1.5f, 1e-4f);
    EXPECT_NEAR(splash->scaleY, 1.0f / 1.5f, 1e-4f);
    // on screen: the name plate 220 pixels below the flask at the screen's centre, its letters' ink 127 pixels wide
    // as in the picture; the 640 x 960 surface holds the bottom left of the 960 x 1440 screen
    const int32_t surfaceTop = 1440 - 960;
    PlateBox plate;
    ASSERT_TRUE(runUntil([&plate] {
        plate = plateBox(readPixels(0, 0, 640, 960));
        return plate.found() && plate.bottom - plate.top >= 50;
    })) << "the name plate never showed";
    EXPECT_NEAR(plate.right - plate.left + 1, 127, 6) << plate.left << " to " << plate.right;
    EXPECT_NEAR((plate.left + plate.right) / 2, 480, 6);
    EXPECT_NEAR((plate.top + plate.bottom) / 2 + surfaceTop, 720 + 220, 6);
}

TEST_F(StartupPathTest, OkStaysDimUntilTheRollerIsMovedToAnAge)
{
    launch();
    ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    CoppaController* gate = ageGate();
    Rollbar* roller = gate->getRoller();
    frames(61); // the wheel's opening spin would turn it back
    struct Row {
        const char* name;
        bool touched;
        int32_t value;
        float alpha;
    };
    const Row rows[] = {
        {"untouched", false, 5, 0.3f}, {"touched at 0", true, 0, 0.3f}, {"touched at 1", true, 1, 1.0f},
        {"touched at 99", true, 99, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        roller->dragged = row.touched;
        roller->setValue(row.value);
        frames(1);
        EXPECT_FLOAT_EQ(gate->getOkButton()->color.a, row.alpha);
    }
}

TEST_F(StartupPathTest, OkWithoutAValidAgeShakesTheHintAndTheBackKeyResetsTheRoller)
{
    launch();
    ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    CoppaController* gate = ageGate();
    frames(61); // the wheel's opening spin would turn it back
    gate->getRoller()->dragged = true;
    gate->getRoller()->setValue(0);
    gate->onButtonPressed(CoppaController::kOkButton);
    EXPECT_TRUE(gate->getHint()->isTimelinePlaying(0));
    EXPECT_FALSE(hasUserAge());
    gate->getRoller()->setValue(12);
    EXPECT_TRUE(gate->onKeyDown(0));
    EXPECT_FALSE(gate->getRoller()->dragged);
    frames(1);
    EXPECT_EQ(gate->getRoller()->getValue(), 25) << "back near the start, one row below the spin's 26";
    frames(29);
    EXPECT_EQ(activeChild(), ScreenIndex::AgeGate) << "the back key never leaves the age gate";
}

TEST_F(StartupPathTest, TheExtremeAgesAreStoredAsGiven)
{
    for (int32_t age : {1, 99}) {
        SCOPED_TRACE(age);
        launch();
        ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
        confirmAge(age);
        EXPECT_EQ(ShellSettings::getInt("PREFS_USER_AGE", 0), age);
        app->terminate();
        delete app;
        app = nullptr;
        NX3::Services::instance()->releaseAll();
        std::filesystem::remove_all(NX3::applicationDataFolder());
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(NX3::PropertyStore::defaultPath()));
        startServices();
    }
}

TEST_F(StartupPathTest, AdsDisabledIsWrittenToDiskAtOnce)
{
    launch();
    NX3::getEventBus()->post(Events::AdsDisabled{});
    // what a crash right now would leave behind
    const NX3::PropertyStore disk(NX3::PropertyStore::defaultPath());
    EXPECT_TRUE(disk.get("PREFS_AD_DISABLED").boolValue());
}

TEST_F(StartupPathTest, AnUnfinishedBalloonTutorialNeverTakesTheCounterBelowZero)
{
    launch();
    for (int32_t stored : {0, 3}) {
        SCOPED_TRACE(stored);
        PurchaseHelper::setAmount(PurchaseHelper::makeItemId("balloons"), stored);
        ShellSettings::setBool("PREFS_TUTORIAL_BALLOONS_LITE_PREMIUM_ACTIVE", true);
        ShellSettings::save();
        relaunch();
        EXPECT_EQ(PurchaseHelper::readAmount(PurchaseHelper::makeItemId("balloons")), stored == 0 ? 0 : stored - 1);
        EXPECT_FALSE(ShellSettings::getBool("PREFS_TUTORIAL_BALLOONS_LITE_PREMIUM_ACTIVE", true));
    }
}

TEST_F(StartupPathTest, AStoredPortugueseLocaleBecomesTheProductsCode)
{
    launch();
    ShellSettings::setString("PREFS_LOCALE", "pt");
    ShellSettings::save();
    relaunch();
    EXPECT_EQ(ShellSettings::getString("PREFS_LOCALE"), "br");
}

// Siblings of the maker find the game by its feeder name (the phone entry here) and read its version there.
TEST_F(StartupPathTest, ALaunchPublishesTheVersionOnThePasteboardOfItsFeederName)
{
    launch();
    EXPECT_EQ(NamedPasteboard::getString("org.nxkit.mok2_f2p"), ShellSettings::appVersion());
    EXPECT_FALSE(ShellSettings::appVersion().empty());
}

// A number left on the icon by reminders goes at launch, whether or not the player allows badges now.
TEST_F(StartupPathTest, ALaunchTakesTheNumberOffTheIcon)
{
    for (const bool badgesAllowed : {true, false}) {
        SCOPED_TRACE(badgesAllowed ? "badges allowed" : "badges not allowed");
        ZNative::setNotificationSettings({true, badgesAllowed, true});
        ZNative::setApplicationIconBadgeNumber(3);
        if (app)
            relaunch();
        else
            launch();
        EXPECT_EQ(ZNative::applicationIconBadgeNumber(), 0);
    }
    ZNative::setNotificationSettings({});
}

namespace {

/// A reachable configuration server on the loopback, named by the build settings.
struct TimeServer {
    TimeServer()
    {
        NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        BuildSettings settings;
        settings.configurationHost = "127.0.0.1:" + std::to_string(server.port());
        applyBuildSettings(settings);
    }
    ~TimeServer() { NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None); }

    TestHttpServer server{true};
};

bool timeAnswered()
{
    return ZNative::DateTime::ServerTime::instance().getState() != 1;
}

} // namespace

// The root's start asks the configuration server for the time; a changed clock makes the known time wrong, so it
// is asked for again. Without a configuration server nothing is asked and what was known stays.
TEST_F(StartupPathTest, TheStartAndASignificantTimeChangeAskTheConfigurationServerForTheTime)
{
    using ZNative::DateTime::ServerTime;
    TimeServer time;
    time.server.route("/config-server/time", {TestHttpServer::response(200, "1700000000")});
    launch();
    ASSERT_TRUE(runUntil(timeAnswered));
    EXPECT_EQ(time.server.requestsFor("/config-server/time"), 1u) << "asked once by the start";
    EXPECT_EQ(ServerTime::instance().getState(), 2);
    EXPECT_NEAR(static_cast<double>(ServerTime::instance().getServerTime()), 1700000000.0, 5.0);
    int posted = 0;
    NX3::Subscription heard = NX3::getEventBus()->subscribeVoid<NX3::Events::ApplicationSignificantTimeChange>(
        [&posted](const NX3::Events::ApplicationSignificantTimeChange&) { ++posted; });

    time.server.route("/config-server/time", {TestHttpServer::response(200, "1800000000")});
    app->significantTimeChange();
    EXPECT_EQ(posted, 1) << "the framework's event still goes out";
    EXPECT_EQ(ServerTime::instance().getServerTime(), -1) << "the old time is forgotten until the answer";
    ASSERT_TRUE(runUntil(timeAnswered));
    EXPECT_EQ(time.server.requestsFor("/config-server/time"), 2u);
    EXPECT_NEAR(static_cast<double>(ServerTime::instance().getServerTime()), 1800000000.0, 5.0);
    frames(30);
    EXPECT_EQ(time.server.requestsFor("/config-server/time"), 2u) << "a known time is not asked for again every frame";

    applyBuildSettings(BuildSettings());
    app->significantTimeChange();
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(ServerTime::instance().getState(), 2) << "no server: the known time is not forgotten";
    frames(2);
    EXPECT_EQ(time.server.requestsFor("/config-server/time"), 2u);
}

// A failed answer is asked for again by the root's frame once the wait after it is over (two seconds after the
// first failure), never while the application is in the background.
TEST_F(StartupPathTest, AFailedTimeAnswerIsAskedForAgainByTheFrames)
{
    using ZNative::DateTime::ServerTime;
    TimeServer time;
    time.server.route("/config-server/time", {TestHttpServer::response(500, "busy")});
    launch();
    ASSERT_TRUE(runUntil(timeAnswered));
    ASSERT_EQ(time.server.requestsFor("/config-server/time"), 1u);
    EXPECT_EQ(ServerTime::instance().getServerTime(), -1);
    EXPECT_EQ(ServerTime::instance().currentWait(), 2);

    root()->pause();
    const auto pausedUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(3100);
    while (std::chrono::steady_clock::now() < pausedUntil)
        frames(1);
    EXPECT_EQ(time.server.requestsFor("/config-server/time"), 1u) << "the paused root does not tick the server time";
    time.server.route("/config-server/time", {TestHttpServer::response(200, "1700000000")});
    root()->resume();
    ASSERT_TRUE(runUntil([&time] { return time.server.requestsFor("/config-server/time") == 2 && timeAnswered(); }));
    EXPECT_EQ(ServerTime::instance().getState(), 2);
    EXPECT_NEAR(static_cast<double>(ServerTime::instance().getServerTime()), 1700000000.0, 5.0);
}

TEST_F(StartupPathTest, TerminatingLeavesOnePlayNextLevelShortcut)
{
    launch();
    EXPECT_TRUE(ShortcutItems::getItems().empty());
    app->terminate();
    ASSERT_EQ(ShortcutItems::getItems().size(), 1u);
    EXPECT_EQ(ShortcutItems::getItems()[0].type, Mok2Application::kPlayNextLevelShortcut);
    delete app;
    app = nullptr;
}

TEST_F(StartupPathTest, ChangedLegalPagesAskForTheTermsAfterTheSplashUntilAccepted)
{
    launch();
    auto pages = std::make_shared<ChangedLegalPages>();
    NX3::Services::instance()->set<NX3::Legal::IInfoPresenter>(pages);
    frames(31);
    StartupController* screen = startup();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getState(), StartupController::SplashPlaying);
    screen->onButtonPressed(0);
    auto* popup = dynamic_cast<Popup*>(screen->getChildWithName(ZString::createWithUtf8("tos_popup")));
    ASSERT_NE(popup, nullptr) << "the tap brings up the terms instead of leaving";
    EXPECT_EQ(screen->getState(), StartupController::SplashPlaying);
    frames(60);
    EXPECT_EQ(activeChild(), ScreenIndex::Startup) << "the screen waits for the answer";
    popup->onButtonPressed(-1);
    EXPECT_EQ(screen->getState(), StartupController::SplashPlaying) << "a link leaves the terms open";
    popup->onButtonPressed(0);
    EXPECT_EQ(screen->getState(), StartupController::Finished);
    EXPECT_EQ(pages->shownTypes, 3);
    EXPECT_TRUE(ShellSettings::getBool("PREFS_TOS_POPUP_SHOWN_FIRST_TIME", false));
    EXPECT_TRUE(runUntilChild(ScreenIndex::AgeGate));
}

// In an ads build for the device maker's store the splash (and, when they changed, the terms) is followed once by
// the maker's gift: 10000 free coins through the wallet. The maker's gift popup does not exist on this platform, so
// the screen goes on at once instead of waiting for a button. The next launch gives nothing.
TEST_F(StartupPathTest, TheDeviceMakersStoreGivesItsGiftOnceAfterTheSplashOrTheTerms)
{
    struct StoreName {
        const char* const saved = buildTable[BT_STORE_NAME];
        ~StoreName() { buildTable[BT_STORE_NAME] = saved; }
    } restored;
    buildTable[BT_STORE_NAME] = "samsung";
    EXPECT_EQ(PopupFactory::createSamsungGiftPopup(), nullptr);
    for (const bool termsChanged : {false, true}) {
        SCOPED_TRACE(termsChanged ? "after the terms" : "after the splash");
        if (app)
            ShellSettings::setBool("PREFS_UNKNOWN_POPUP_SHOWN", false);
        app ? relaunch() : launch();
        auto pages = std::make_shared<ChangedLegalPages>();
        if (!termsChanged)
            pages->shownTypes = 3;
        NX3::Services::instance()->set<NX3::Legal::IInfoPresenter>(pages);
        const int32_t coins = getCoinsBalance();
        ASSERT_TRUE(runUntil([this] { return startup() && startup()->getState() == StartupController::SplashPlaying; }));
        StartupController* screen = startup();
        screen->retain();
        screen->onButtonPressed(0);
        if (termsChanged) {
            auto* terms = dynamic_cast<Popup*>(screen->getChildWithName(ZString::createWithUtf8("tos_popup")));
            ASSERT_NE(terms, nullptr);
            frames(60);
            EXPECT_EQ(getCoinsBalance(), coins) << "no gift before the terms are accepted";
            terms->onButtonPressed(0);
        }
        EXPECT_EQ(screen->getChildWithName(ZString::createWithUtf8("samsung_gift")), nullptr);
        EXPECT_EQ(getCoinsBalance(), coins + 10000);
        EXPECT_TRUE(ShellSettings::getBool("PREFS_UNKNOWN_POPUP_SHOWN", false));
        EXPECT_EQ(screen->getState(), StartupController::Finished) << "nothing is left to wait for";
        screen->release();
        ASSERT_TRUE(runUntil([this] { return activeChild() != ScreenIndex::Startup; }));
    }
    relaunch();
    ASSERT_TRUE(runUntil([this] { return startup() && startup()->getState() == StartupController::SplashPlaying; }));
    const int32_t coins = getCoinsBalance();
    startup()->retain();
    StartupController* screen = startup();
    screen->onButtonPressed(0);
    EXPECT_EQ(screen->getState(), StartupController::Finished);
    EXPECT_EQ(getCoinsBalance(), coins) << "given once";
    screen->release();
}

// A restart opens the level screen again, which loads the level on the way; the start that follows loads nothing.
TEST_F(StartupPathTest, EveryRestartLoadsTheLevelOnce)
{
    ASSERT_TRUE(playFirstLevel());
    auto* level = dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
    ASSERT_NE(level, nullptr);
    frames(30);
    const std::function<void()> restarts[] = {
        // the HUD's restart button, pressed at its middle
        [&] {
            BaseElement* button = level->getHud()->getRestartButton();
            NX::Touch tap;
            tap.x = button->drawX + button->width / 2.0f;
            tap.y = button->drawY + button->height / 2.0f;
            level->onTouchDown(tap);
            level->onTouchUp(tap);
        },
        [&] { level->getScene()->onLevelLost(); },
    };
    for (const auto& restart : restarts) {
        RecordingLogObserver log;
        restart();
        frames(240);
        EXPECT_TRUE(log.contains("LevelRestarted"));
        EXPECT_EQ(log.count("loaded starter.xml"), 1u);
        EXPECT_EQ(activeChild(), ScreenIndex::Level);
    }
}

// The age gate's "Privacy Policy" shows the bundled page: the product's pages have no web host to open.
TEST_F(StartupPathTest, TheAgeGatesPrivacyPolicyShowsTheBundledPage)
{
    // online, where the page's web address was tried and failed twice
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    launch();
    ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    RecordingLogObserver log;
    ageGate()->onButtonPressed(CoppaController::kPrivacyButton);
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
    EXPECT_TRUE(log.contains("Web view shows [file://"));
    EXPECT_TRUE(log.contains("pp.htm]"));
    EXPECT_EQ(log.count("[E]"), 0u);
    EXPECT_FALSE(log.contains("couldn't be opened"));
}
