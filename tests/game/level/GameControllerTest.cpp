/*
 * Drives the level screen through wins, losses, restarts, pauses, hints and offers, and checks
 * what each leaves behind. The score and coin tables call the win arithmetic directly. The other
 * tests start from a running level, act on it through the game state, the back key, a screen's
 * buttons or the event bus, and then step frames, since many effects come only in a later update.
 * The fixture's bus handlers collect restarts, completions and starts meanwhile, so a test clears
 * or notes those records before the step it measures. Energy, counters and hints live in
 * preferences shared by the whole process, so tests write the values they depend on first.
 */
#include "game/shell/Mok2ResourceMgr.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/PurchaseHelper.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/level/ExtraHintsPopup.h"
#include "game/level/GameController.h"
#include "game/level/LevelWin.h"
#include "game/online/ExtraHintsConfig.h"
#include "game/level/hud/GameHud.h"
#include "game/level/hud/PauseScreen.h"
#include "game/elements/LoopingSounds.h"
#include "game/elements/Snail.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameReports.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/ScreenIndex.h"
#include "game/store/screen/StoreF2pController.h"
#include "nxad/InterstitialEvents.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "tests/game/level/LevelScreenTest.h"
#include "tests/game/scene/IntroLeaves.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

ZString* key(const char* name)
{
    return ZString::createWithUtf8(name);
}

/// The first level entered through the real start-up path, with the level's events recorded.
class GameControllerTest : public LevelScreenTest {
protected:
    // The base brings the level up first and the handlers are added afterwards, so the start made
    // by the set-up is in none of the records: `starts` and `firstFrames` begin at 0 with a level
    // already on screen.
    void SetUp() override
    {
        LevelScreenTest::SetUp();
        // A fatal assertion in the base returns only from the base's own SetUp, so without this
        // check the code below would go on with a level that never came up.
        if (HasFatalFailure())
            return;
        auto bus = NX3::getEventBus();
        subscriptions.push_back(bus->subscribeVoid<Events::Game::LevelRestarted>(
            [this](const Events::Game::LevelRestarted& e) { restarts.push_back(e.reason); }));
        subscriptions.push_back(bus->subscribeVoid<Events::Game::LevelCompleted>(
            [this](const Events::Game::LevelCompleted& e) { completed.push_back({e.result, e.startKind}); }));
        subscriptions.push_back(
            bus->subscribeVoid<Events::Game::LevelStarted>([this](const Events::Game::LevelStarted&) { ++starts; }));
        subscriptions.push_back(bus->subscribeVoid<Events::Game::GameFirstFrameUpdated>(
            [this](const Events::Game::GameFirstFrameUpdated&) { ++firstFrames; }));
    }

    void TearDown() override
    {
        // The handlers write into this fixture's members, so they go before the base takes the
        // level down and no event posted on the way out is recorded.
        subscriptions.clear();
        LevelScreenTest::TearDown();
    }

    /// Back on the level screen after it was left.
    void reenter()
    {
        // The switch takes frames to finish, hence the wait. The assertion ends only this helper:
        // a caller carries on after a failure unless it checks for one.
        root()->switchToChild(ScreenIndex::Level, nullptr);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    }

    // A maximum pool of -1 means unlimited energy. The current amount is written in that case too,
    // so a test can have 0 units and still be allowed to restart.
    static void setEnergy(int32_t energy, bool unlimited)
    {
        writePrefsInt(key("ENERGY_MAX_POOL"), unlimited ? -1 : 30);
        writePrefsInt(key("ENERGY_CURRENT"), energy);
    }

    static int32_t hints() { return PurchaseHelper::getItemCount(PurchaseHelper::makeItemId("hints")); }

    /// Wins the level and takes the result screen's button; runs frames until a level starts again.
    void winAndTake(int32_t button)
    {
        // One frame has to pass between the win and the button, because the result screen is up
        // only after the update. The start count is read after the button's event, so the wait
        // ends on a start posted by one of the following frames, 120 at most.
        level()->getScene()->onLevelWon();
        frames(1);
        level()->getResultScreen()->sendEvent(button);
        const int32_t before = starts;
        for (int i = 0; i < 120 && starts == before; ++i)
            frames(1);
        ASSERT_GT(starts, before);
    }

    // Holds the handlers for the length of one test. TearDown empties it.
    std::vector<NX3::Subscription> subscriptions;
    // The stop reasons of the restarts, in the order they were posted. An exit to the map adds
    // nothing here, which is how tests tell it from a restart.
    std::vector<int32_t> restarts;
    // One pair for each finished level: the result, then the start kind of the run that ended.
    std::vector<std::pair<int32_t, int32_t>> completed;
    // Counts levels that reached their first update. It rises later than `starts`, so tests use it
    // to know that a restarted level is really running.
    int32_t firstFrames = 0;
    int32_t starts = 0;
};

} // namespace

TEST(GameControllerScores, WinScoresByModeAndTime)
{
    // Inputs of one win, then the three numbers expected: the total and the two parts handed back
    // through references.
    struct Row {
        const char* name = nullptr;
        int32_t mode = 0;
        int32_t stars = 0;
        int32_t fruits = 0;
        float time = 0.0f;
        bool met = false;
        bool goals = false;
        int32_t score = 0;
        int32_t timeScore = 0;
        int32_t starScore = 0;
    };
    // Time earns 100 points for each second under 30, so 29.5 s gives 0.5 * 100 = 50 and 2 s gives
    // 2800. In mode 0 each star adds 1000: 3 stars at 29.5 s make 3050. Mode 1 pays 100 for each
    // fruit, 7 making 700, and reports a time score of -1. Mode 2 adds 2000 to the time score only
    // when the challenge has goals and they were met.
    const Row rows[] = {
        {"29.5 s leaves 50", 0, 3, 0, 29.5f, false, false, 3050, 50, 3000},
        {"30 s leaves nothing", 0, 2, 0, 30.0f, false, false, 2000, 0, 2000},
        {"past 30 s never below 0", 0, 1, 0, 41.0f, false, false, 1000, 0, 1000},
        {"a quick win", 0, 3, 0, 2.0f, false, false, 5800, 2800, 3000},
        {"fruit challenge: fruits only", 1, 3, 7, 2.0f, true, true, 700, -1, 0},
        {"challenge met", 2, 3, 0, 29.5f, true, true, 2050, 50, 0},
        {"challenge missed", 2, 3, 0, 29.5f, false, true, 50, 50, 0},
        {"challenge without goals", 2, 3, 0, 29.5f, true, false, 50, 50, 0},
        {"unknown mode", 5, 3, 0, 2.0f, true, true, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No row expects 99, so a part that the call leaves unwritten fails the comparison, also
        // in the unknown mode, where both must be set to 0.
        int32_t timeScore = 99;
        int32_t starScore = 99;
        EXPECT_EQ(row.score, LevelWin::winScore(row.mode, row.stars, row.fruits, row.time, row.met, row.goals,
                                                      timeScore, starScore));
        EXPECT_EQ(row.timeScore, timeScore);
        EXPECT_EQ(row.starScore, starScore);
    }
}

TEST(GameControllerScores, CoinsForAnImprovement)
{
    struct Row {
        const char* name = nullptr;
        int32_t improvement = 0;
        float bonus = 0.0f;
        int32_t coins = 0;
    };
    // The hundreds are cut before the bonus applies: 99 with a share of 0.25 would pass 100 if
    // multiplied first, yet must give 0. For 1250 the 12 whole hundreds grow by a quarter to 15. A
    // negative improvement gives 0 and never takes coins away.
    const Row rows[] = {
        {"below a hundred: none, bonus or not", 99, 0.25f, 0},
        {"an equal score: none", 0, 0.1f, 0},
        {"whole hundreds", 1250, 0.0f, 12},
        {"the trace's share, rounded down", 1250, 0.25f, 15},
        {"a worse score: none", -300, 0.2f, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.coins, LevelWin::coinsForWin(row.improvement, row.bonus));
    }
}

TEST(GameControllerScores, CoinsOfAWinWithAndWithoutTheCoinFruitEvent)
{
    mok2::coinfruits::Configuration event;
    mok2::coinfruits::Configuration::Values values;
    values.enabled = true;
    values.fixedRewards = {15, 25, 35};
    event.replace(values);
    // Left as constructed, with no values put in, this one plays the event that is off. The rows
    // also pass a null configuration, which must give the same coins as this one for an ordinary
    // win.
    mok2::coinfruits::Configuration eventOff;
    struct Row {
        const char* name = nullptr;
        const mok2::coinfruits::Configuration* configuration = nullptr;
        LevelWin::WinCoins win;
        int32_t coins = 0;
        int32_t reason = 0;
    };
    // Each win lists the mode, whether the level has coin fruits, the score improvement, whether
    // this is the first completion, the coin fruits taken and the trace's share. The fixed reward
    // is picked by mode, so mode 2 gives 35, and mode 0 with a share of 0.2 gives 15 * 1.2 = 18.
    // Seven coin fruits with a share of 0.25 make 8.75, cut to 8. Reason 3 marks a fruit challenge
    // on a coin level even when it pays 0; the other rows give 2.
    const Row rows[] = {
        {"no event: the improvement's hundreds", nullptr, {0, false, 1250, true, 0, 0.0f}, 12, 2},
        {"event off: the same", &eventOff, {0, false, 1250, true, 0, 0.0f}, 12, 2},
        {"event on, first completion: the mode's fixed reward", &event, {2, false, 1250, true, 0, 0.0f}, 35, 2},
        {"event on, with the trace's share", &event, {0, false, 1250, true, 0, 0.2f}, 18, 2},
        {"event on, done before: nothing", &event, {0, false, 1250, false, 0, 0.0f}, 0, 2},
        {"fruit challenge on a coin level: the coin fruits", &event, {1, true, 900, true, 7, 0.0f}, 7, 3},
        {"coin fruits with the trace's share", &event, {1, true, 900, true, 7, 0.25f}, 8, 3},
        {"coin fruits with the event off: none", &eventOff, {1, true, 900, true, 7, 0.0f}, 0, 3},
        {"a fruit challenge elsewhere: the fixed reward", &event, {1, false, 900, true, 7, 0.0f}, 25, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts at a value no row expects, so the call has to set the reason on every path,
        // including those that pay nothing.
        int32_t reason = -1;
        EXPECT_EQ(LevelWin::winCoins(row.win, row.configuration, reason), row.coins);
        EXPECT_EQ(reason, row.reason);
    }
}

TEST_F(GameControllerTest, AWinIsScoredStoredAndShown)
{
    GameController* controller = level();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(firstFrames, 0) << "the first frame passed before the test subscribed";
    controller->getScene()->onLevelWon();
    frames(1);
    EXPECT_TRUE(controller->isResultScreenVisible());
    EXPECT_TRUE(controller->isFrozen());
    ASSERT_EQ(completed.size(), 1u);
    // Result 0 is the win, and start kind 0 is a level entered from outside rather than restarted.
    EXPECT_EQ(completed[0], (std::pair<int32_t, int32_t>{0, 0}));
    EXPECT_GT(getLevelScore(0, 0, 0), 0) << "the shipped level passes its digest check";
    EXPECT_TRUE(isLevelCompleted(0, 0));
    // a win that is no better keeps the stored score and earns nothing
    // above any normal-mode score (3000 for the stars and 3000 for the time at most)
    setLevelScore(0, 0, 0, 8000);
    // The restart's screen change has to finish before the second win, so the frames below
    // separate the two. The second completion then carries start kind 2.
    controller->getResultScreen()->sendEvent(ResultScreenFtp::RESTART_NORMAL);
    frames(40);
    controller->getScene()->onLevelWon();
    frames(1);
    EXPECT_EQ(getLevelScore(0, 0, 0), 8000);
    EXPECT_EQ(GameState::instance()->getCoinsEarned(), 0);
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_EQ(completed[1], (std::pair<int32_t, int32_t>{0, 2})) << "after a restart by the player";
}

TEST_F(GameControllerTest, WinsReachTheRateMeModuleWhoseDuePromptHoldsTheResultAction)
{
    EXPECT_TRUE(GameController::rateMeDue && GameController::showRateMe && GameController::rateMeLevelWon)
        << "the root hands the level screen the rate-me module";
    // The three hooks are static members and outlive this test, so their present values are kept
    // and put back at the end.
    const auto savedDue = GameController::rateMeDue;
    const auto savedShow = GameController::showRateMe;
    const auto savedWon = GameController::rateMeLevelWon;
    int32_t wins = 0;
    std::function<void()> promptEnd;
    GameController::rateMeLevelWon = [&wins] { ++wins; };
    GameController::rateMeDue = [] { return true; };
    // Stands in for the prompt by keeping its end callback instead of showing anything. The test
    // thereby decides when the prompt closes and can look at the level while it is still open.
    GameController::showRateMe = [&promptEnd](std::function<void()> onEnd) { promptEnd = std::move(onEnd); };
    level()->getScene()->onLevelWon();
    frames(1);
    EXPECT_EQ(wins, 1);
    level()->getResultScreen()->sendEvent(ResultScreenFtp::RESTART_NORMAL);
    frames(5);
    ASSERT_TRUE(promptEnd) << "the due prompt shows at the result screen's action";
    EXPECT_TRUE(restarts.empty()) << "the restart waits for the prompt";
    promptEnd();
    for (int i = 0; i < 40 && restarts.empty(); ++i)
        frames(1);
    EXPECT_EQ(restarts.size(), 1u) << "the prompt's end runs the action";
    // The replacements refer to `wins` and `promptEnd`, locals that end with this test, so the
    // hooks must not keep them.
    GameController::rateMeDue = savedDue;
    GameController::showRateMe = savedShow;
    GameController::rateMeLevelWon = savedWon;
}

TEST_F(GameControllerTest, RestartReasonsAgainstEnergy)
{
    struct Energy {
        const char* name = nullptr;
        int32_t current = 0;
        bool unlimited = false;
    };
    // Crossed with the seven stop reasons. The unlimited row has 0 units on purpose: it shows that
    // the pool's size decides, not the current amount.
    const Energy energies[] = {{"empty", 0, false}, {"one unit", 1, false}, {"unlimited", 0, true}};
    for (const Energy& energy : energies) {
        for (int32_t reason = 0; reason <= 6; ++reason) {
            SCOPED_TRACE(std::string(energy.name) + ", reason " + std::to_string(reason));
            // A row without energy ends on the map, so the next one first has to go back into the
            // level.
            if (activeChild() != ScreenIndex::Level)
                reenter();
            setEnergy(energy.current, energy.unlimited);
            // Reset for each row, so the count afterwards is 0 or 1 and the paid restarts never
            // add up to the three losses that bring the hint gift.
            writePrefsInt(key("PREFS_LOSE_SEQUENCE_COUNTER"), 0);
            restarts.clear();
            GameState::instance()->stop(reason);
            // Reasons 1 to 4 cost a unit and count as a loss; 0, 5 and 6 are free and go through
            // even with no energy.
            const bool paid = reason >= 1 && reason <= 4;
            const bool noEnergy = paid && energy.current < 1 && !energy.unlimited;
            if (noEnergy) {
                EXPECT_TRUE(runUntilChild(ScreenIndex::Map)) << "the no-energy exit leaves for the map";
                EXPECT_TRUE(restarts.empty());
                continue;
            }
            // The restart may be posted during the stop itself or some frames later. The loop
            // takes both and gives up after 40 frames.
            for (int i = 0; i < 40 && restarts.empty(); ++i)
                frames(1);
            // the next row's stop waits for the restarted level to be settled on screen
            EXPECT_TRUE(runUntilChild(ScreenIndex::Level, 40));
            ASSERT_EQ(restarts, std::vector<int32_t>{reason});
            EXPECT_EQ(activeChild(), ScreenIndex::Level);
            EXPECT_EQ(EnergyHelper::getCurrentEnergy(), paid && !energy.unlimited ? energy.current - 1 : energy.current);
            EXPECT_EQ(readPrefsInt(key("PREFS_LOSE_SEQUENCE_COUNTER")), paid ? 1 : 0);
            // With one unit and reason 4, for example, the energy drops to 0, the loss counter
            // becomes 1 and the level starts with kind 1. Reasons 1 to 3 give kind 2, reason 6
            // gives kind 3, and the free reasons 0 and 5 give kind 0.
            const int32_t startKind = reason >= 1 && reason <= 3 ? 2 : reason == 4 ? 1 : reason == 6 ? 3 : 0;
            EXPECT_EQ(level()->getStartKind(), startKind);
        }
    }
}

// The root takes no screen switch while a restart's screen change runs: the no-energy exit taken then waits for
// its end instead of leaving the level marked for removal under it.
TEST_F(GameControllerTest, ANoEnergyStopDuringARestartsScreenChangeLeavesForTheMap)
{
    // The second stop comes at once, one frame later and eight frames later. In each case the
    // screen change must still be running, which is asserted before the stop, or the row would
    // only test an ordinary exit.
    for (const int32_t framesAfter : {0, 1, 8}) {
        SCOPED_TRACE("stopped " + std::to_string(framesAfter) + " frames after the restart");
        if (activeChild() != ScreenIndex::Level)
            reenter();
        // Exactly one unit: the first stop spends it and restarts, so the second finds none and
        // has to take the exit to the map.
        setEnergy(1, false);
        restarts.clear();
        GameState::instance()->stop(GameController::STOP_HUD);
        ASSERT_EQ(restarts, std::vector<int32_t>{GameController::STOP_HUD});
        EXPECT_EQ(EnergyHelper::getCurrentEnergy(), 0);
        frames(framesAfter);
        ASSERT_TRUE(root()->isTransitionActive()) << "still changing screens";
        GameState::instance()->stop(GameController::STOP_HUD);
        EXPECT_TRUE(runUntilChild(ScreenIndex::Map)) << "the no-energy exit leaves for the map";
        EXPECT_EQ(restarts.size(), 1u) << "the exit is no restart";
        // A few frames more show that the map stays and that the interrupted restart does not
        // bring the level back.
        frames(5);
        EXPECT_EQ(activeChild(), ScreenIndex::Map);
    }
}

TEST_F(GameControllerTest, TheBackKeyPausesResumesAndLeavesTheResultScreen)
{
    // The same key does three things here depending on the state: it pauses a running level,
    // resumes a paused one, and over the result screen leaves for the map. The 30 frames after the
    // resume let the pause screen go before the frozen state is checked.
    GameController* controller = level();
    controller->onKeyDown(0);
    EXPECT_TRUE(controller->isPaused());
    EXPECT_TRUE(controller->getPauseScreen()->isShown());
    controller->onKeyDown(0);
    frames(30);
    EXPECT_FALSE(controller->isPaused());
    EXPECT_FALSE(controller->isFrozen());
    controller->getScene()->onLevelWon();
    frames(1);
    controller->onKeyDown(0);
    EXPECT_FALSE(controller->isPaused()) << "over the result screen the key is the screen's back";
    EXPECT_TRUE(runUntilChild(ScreenIndex::Map));
}

/// The sounds started, the music's restart written as -1; the effects switch set by the test.
class ResumeSounds : public SoundMgr {
public:
    using SoundMgr::play;
    // Records the call and plays nothing. Overriding this one overload would hide the base's
    // others by name, which the using-declaration above prevents.
    void play(int64_t number, int32_t loops, float) override { played.push_back({number, loops}); }
    // Written as -1 so that restarting the music this way can be told from playing it by its
    // number.
    void replayMusic() override { played.push_back({-1, 0}); }
    // Answers only for the effects' mask and leaves other masks to the base, so switching the
    // effects off here does not touch the other settings.
    bool isEnabled(int32_t mask) override { return mask == 2 ? effects : SoundMgr::isEnabled(mask); }

    bool effects = true;
    std::vector<std::pair<int64_t, int32_t>> played;
};

// The fault: the pause stopped every sound and the resume brought back only the music, so a level's water
// or engine stayed silent after a pause.
TEST_F(GameControllerTest, AResumeStartsTheLevelsLoopsAgainBeforeTheMusicWhenEffectsAreOn)
{
    constexpr int64_t kLoop = 4242;
    const int64_t music = getGameMusicId();
    using Played = std::vector<std::pair<int64_t, int32_t>>;
    // A loop count of -1 is an endless sound. The order matters as well: the level's loop must
    // come before the music. With the effects off the list is empty, so neither of the two may be
    // started.
    const struct Row {
        bool effects;
        Played expected;
    } rows[] = {{true, {{kLoop, -1}, {music, 0}}}, {false, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.effects ? "effects on" : "effects off");
        // The service is shared by the whole process, so the real manager is held here and put
        // back at the end of each row.
        const std::shared_ptr<SoundMgr> original = NX3::Services::instance()->get<SoundMgr>();
        auto* sounds = new ResumeSounds();
        sounds->init();
        sounds->effects = row.effects;
        // The custom deleter gives the manager back through its own release() instead of deleting
        // it. The raw pointer stays usable only while the service list holds this shared pointer.
        NX3::Services::instance()->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
        LoopingSounds::instance()->play(kLoop);
        GameController* controller = level();
        controller->onKeyDown(0);
        ASSERT_TRUE(controller->isPaused());
        // Forgets what was played up to and during the pause, so only the resume's sounds are
        // compared.
        sounds->played.clear();
        controller->onKeyDown(0);
        EXPECT_FALSE(controller->isPaused());
        // An entry of -1 is let through too. No expected list contains it, so music brought back
        // by a replay instead of a play would fail the comparison.
        Played loopsAndMusic; // the key's tap sound aside
        for (const auto& entry : sounds->played) {
            if (entry.first == kLoop || entry.first == music || entry.first == -1)
                loopsAndMusic.push_back(entry);
        }
        EXPECT_EQ(loopsAndMusic, row.expected);
        // The set of loops is shared between rows, so the loop is taken out again, or the next row
        // would start with it already running.
        LoopingSounds::instance()->stop(kLoop);
        NX3::Services::instance()->set<SoundMgr>(original);
        frames(30);
    }
}

// The fault: a pause never reported the metres the snails had crawled, only a snail stopping did.
TEST_F(GameControllerTest, APauseReportsTheSnailsWholeMetresAndARefusedOneDoesNot)
{
    struct Row {
        const char* name = nullptr;
        bool frozen = false;
        std::vector<int32_t> reported;
        float left = 0.0f;
    };
    // The snail is given 2.5 m. A pause reports 2 and leaves 0.5 for the next report; a refused
    // pause reports nothing and leaves the 2.5 as it was.
    const Row rows[] = {{"paused: the whole metres, the fraction kept", false, {2}, 0.5f},
                        {"frozen by an overlay: no pause, nothing reported", true, {}, 2.5f}};
    GameController* controller = level();
    GameScene* scene = controller->getScene();
    ZDictionary* attributes = ZDictionary::create();
    // The value comes first and the key second, so these two lines place the snail at x 160, y
    // 300.
    attributes->setObjectForKey(ZString::createWithCString("160"), ZString::createWithCString("x"));
    attributes->setObjectForKey(ZString::createWithCString("300"), ZString::createWithCString("y"));
    Snail* snail = Snail::create(scene, attributes);
    // The pause looks at the scene's own list of snails, so creating one is not enough: it has to
    // be in the list to be reported.
    scene->addToList(GameScene::SNAILS, snail);
    std::vector<int32_t> reported;
    // Declared after `reported`, which its handler fills, so it is destroyed first when the test
    // ends.
    NX3::Subscription crawled = NX3::getEventBus()->subscribeVoid<Events::Game::SnailCrawled>(
        [&reported](const Events::Game::SnailCrawled& e) { reported.push_back(e.metres); });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reported.clear();
        snail->setDistance(2.5f);
        // An overlay freezes the level without pausing it, and a pause asked for in that state is
        // refused. Each row then undoes its own state, the overlay by its resume and the pause by
        // the back key, so the next row begins with a running level.
        if (row.frozen)
            controller->pauseForAd();
        GameState::instance()->pause();
        EXPECT_EQ(controller->isPaused(), !row.frozen);
        EXPECT_EQ(reported, row.reported);
        EXPECT_FLOAT_EQ(snail->getDistance(), row.left);
        if (row.frozen)
            controller->resumeAfterAd();
        else
            controller->onKeyDown(0);
        frames(30);
    }
}

TEST_F(GameControllerTest, PausesAreRefusedWhileFrozenOrInTheStore)
{
    GameController* controller = level();
    controller->pauseForAd();
    GameState::instance()->pause();
    EXPECT_FALSE(controller->isPaused()) << "frozen by an overlay";
    controller->resumeAfterAd();
    // Asking for balloons when there are none opens the store over the level, at the balloons'
    // place in it. The checks below read which category the store was asked for.
    controller->onHudEvent(GameHud::LACK_BALLOONS);
    frames(30);
    auto* store = dynamic_cast<StoreF2pController*>(controller->getChildView(GameController::CHILD_STORE));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getPlacement(), "game_hud_balloons");
    EXPECT_EQ(store->getRequestedCategory(), 2);
    EXPECT_EQ(store->getRequestedSubCategory(), 1);
    GameState::instance()->pause();
    EXPECT_FALSE(controller->isPaused()) << "the store is open";
    // a loss with the store open restarts only once the store has closed
    restarts.clear();
    // With the store open the loss is only noted as pending. The restart follows when the store
    // has closed, which takes two back presses: one out of the category, one out of the store.
    GameState::instance()->levelLost();
    frames(5);
    EXPECT_TRUE(controller->isRestartAfterLossPending());
    EXPECT_TRUE(restarts.empty());
    // back from the balloons' category, then out of the store
    store->onKeyDown(0);
    frames(60);
    EXPECT_TRUE(restarts.empty()) << "still in the store";
    store->onKeyDown(0);
    frames(40);
    EXPECT_EQ(restarts, std::vector<int32_t>{GameController::STOP_AFTER_LOSS});
    EXPECT_FALSE(controller->isRestartAfterLossPending());
}

TEST_F(GameControllerTest, SuspendingWhileTheLevelLoadsPausesItAtItsStart)
{
    root()->switchToChild(ScreenIndex::Menu, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    // The level screen is removed so that entering it has to build it again through the loading
    // screen. A kept screen would come back without the loading this test has to interrupt.
    root()->removeChildView(ScreenIndex::Level);
    root()->switchToChild(ScreenIndex::Level, nullptr);
    while (activeChild() != ScreenIndex::Loading)
        frames(1);
    // Suspend and resume both happen before the level is on screen, so there is nothing to pause
    // yet. The request has to be remembered and carried out when the level starts.
    app->willSuspend();
    app->didResume();
    ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    EXPECT_TRUE(level()->isPaused());
}

TEST_F(GameControllerTest, AHintWithoutASolutionTakesNothing)
{
    // the fault: "lk:hints" on a level without a solution spent a hint and marked it paid; every map level ships a
    // hint journal, the test maps' first one (group "100") none
    root()->switchToChild(ScreenIndex::Menu, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    // as a level left for the menu removes itself: the kept screen would keep its level
    root()->removeChildView(ScreenIndex::MapPicker);
    root()->removeChildView(ScreenIndex::Level);
    setCurrentPackAndLevel({99, 0});
    reenter();
    // A condition of the test: with a solution present, the link would rightly spend a hint and
    // the checks below would mean nothing.
    ASSERT_FALSE(level()->hasHintSolution());
    PurchaseHelper::addAmount(PurchaseHelper::makeItemId("hints"), 2, 12, false);
    restarts.clear();
    // Goes in through the bus, as an internal link does, and not by calling the controller's hint
    // method.
    NX3::getEventBus()->post(Events::OpenInternalLink{"lk:hints"});
    frames(5);
    EXPECT_EQ(hints(), 2);
    EXPECT_FALSE(isHintUsed(0, 3, 0));
    EXPECT_TRUE(restarts.empty());
}

TEST_F(GameControllerTest, HintRequestsWithoutHints)
{
    GameController* controller = level();
    // The requests below take the path without hints only if none are left and this level was not
    // paid for before.
    ASSERT_EQ(hints(), 0);
    controller->useHint(true);
    frames(30);
    auto* store = dynamic_cast<StoreF2pController*>(controller->getChildView(GameController::CHILD_STORE));
    ASSERT_NE(store, nullptr) << "from the button: the store's hints";
    EXPECT_EQ(store->getPlacement(), "game_replay_hint");
    EXPECT_EQ(store->getRequestedCategory(), 3);
    // back from the hints' category once the iris is open again, then out of the store
    store->onKeyDown(0);
    frames(60);
    store->onKeyDown(0);
    frames(30);
    EXPECT_EQ(controller->getActiveChildView(), nullptr) << "the store closed";
    // not from a button: a free restart, then the store at the first frame
    restarts.clear();
    controller->useHint(false);
    EXPECT_TRUE(restarts.empty()) << "the restart waits for the next update";
    frames(1);
    EXPECT_EQ(restarts, std::vector<int32_t>{GameController::STOP_FREE});
    frames(40);
    EXPECT_NE(level()->getChildView(GameController::CHILD_STORE), nullptr);
}

TEST_F(GameControllerTest, TheHintGiftAfterTheThirdLossInARow)
{
    // Two losses already counted, so the one paid stop below makes the third. The energy has to
    // cover it, or the stop would leave for the map and no gift would come.
    writePrefsInt(key("PREFS_LOSE_SEQUENCE_COUNTER"), 2);
    setEnergy(10, false);
    GameState::instance()->stop(GameController::STOP_HUD);
    frames(2);
    EXPECT_EQ(readPrefsInt(key("PREFS_LOSE_SEQUENCE_COUNTER")), 3);
    frames(40);
    EXPECT_EQ(hints(), 2) << "two hints given";
    EXPECT_TRUE(readPrefsBool(key("PREFS_HINTS_GIFT_PASSED")));
    BaseElement* gift = level()->getPopupLayer()->getChild(GameController::POPUP_GIFT);
    ASSERT_NE(gift, nullptr);
    EXPECT_STREQ(gift->className(), "PowerGiftPopup");
    // once per installation
    GameState::instance()->stop(GameController::STOP_FREE);
    frames(40);
    EXPECT_EQ(hints(), 2);
}

// A start that arms two offers shows them on two frames, in the update's order: the power-up announcement before
// the hint gift.
TEST_F(GameControllerTest, OneOfferPerFrameInUpdateOrder)
{
    writePrefsInt(key("PREFS_LOSE_SEQUENCE_COUNTER"), 2);
    setEnergy(10, false);
    GameController* controller = level();
    // Presses the balloons button from inside the start event, before the new level's first
    // update. That arms the power-up announcement next to the hint gift, so both are waiting when
    // the update runs.
    NX3::Subscription pressed = NX3::getEventBus()->subscribeVoid<Events::Game::LevelStarted>(
        [controller](const Events::Game::LevelStarted&) { controller->onHudEvent(GameHud::USE_BALLOONS); });
    GameState::instance()->stop(GameController::STOP_HUD);
    BaseElement* popups = controller->getPopupLayer();
    // Stops on the very frame the announcement appears. A fixed number of frames could run past
    // it, and the gift, due one frame later, would be up as well.
    for (int i = 0; i < 40 && !popups->getChild(GameController::POPUP_POWER_UP); ++i)
        frames(1);
    // One press is enough: a later start must not arm the announcement again.
    pressed.unsubscribe();
    ASSERT_NE(popups->getChild(GameController::POPUP_POWER_UP), nullptr);
    EXPECT_EQ(popups->getChild(GameController::POPUP_GIFT), nullptr) << "the gift waits for the next frame";
    EXPECT_TRUE(controller->isHintGiftOffered());
    frames(1);
    EXPECT_NE(popups->getChild(GameController::POPUP_GIFT), nullptr);
    EXPECT_FALSE(controller->isHintGiftOffered());
}

TEST_F(GameControllerTest, EveryThirdRestartArmsTheHintAnimation)
{
    // Enough for the three paid restarts, none of which may turn into an exit to the map.
    setEnergy(20, false);
    const int32_t reasons[] = {GameController::STOP_HUD, GameController::STOP_PAUSE_SCREEN,
                               GameController::STOP_AFTER_LOSS};
    for (int32_t i = 0; i < 3; ++i) {
        // Checked before each stop, so the flag must be clear after the first and second restarts.
        // The third sets it during the stop itself, before a frame has run.
        EXPECT_FALSE(level()->isRestartHintArmed()) << i;
        GameState::instance()->stop(reasons[i]);
        // armed by the restart, disarmed by the next first frame
        if (i == 2) {
            EXPECT_TRUE(level()->isRestartHintArmed());
        }
        frames(40);
    }
    EXPECT_FALSE(level()->isRestartHintArmed());
}

TEST_F(GameControllerTest, OneFirstFramePerStart)
{
    setEnergy(20, false);
    for (int32_t i = 0; i < 3; ++i) {
        GameState::instance()->stop(GameController::STOP_FREE);
        frames(40);
    }
    // Three restarts give three. The start made by the set-up is not among them, because the
    // handler was added after it.
    EXPECT_EQ(firstFrames, 3);
}

TEST_F(GameControllerTest, FruitChallengeBookkeepingAcrossStarts)
{
    setEnergy(20, false);
    GameState::instance()->setGameMode(1);
    struct Row {
        int32_t counter;
        int32_t beforePopup;
        bool tutorial;
        bool usePowerUps;
    };
    // a new fruit challenge, then the same one twice more, none finished and no power-up used
    const Row rows[] = {{0, -1, false, false}, {1, -1, true, false}, {2, 3, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.counter);
        GameState::instance()->stop(GameController::STOP_FREE);
        frames(40);
        // The preference holds the level's number plus one.
        EXPECT_EQ(readPrefsInt(key("PREFS_LAST_FRUIT_MISSION")), getLevelNumber({0, 0}) + 1);
        EXPECT_EQ(readPrefsInt(key("PREFS_USE_POWERUP_COUNTER")), row.counter);
        EXPECT_EQ(readPrefsInt(key("PREFS_FRUIT_MISSION_BEFORE_POPUP")), row.beforePopup);
        EXPECT_EQ(level()->isFruitTutorialPending(), row.tutorial);
        // the power-up tutorial took the first frame and dropped the use-power-ups popup
        EXPECT_FALSE(level()->isUsePowerupsPopupPending());
    }
    EXPECT_TRUE(readPrefsBool(key("PREFS_FRUIT_MISSION_TUTORIAL_SHOWN")));
    EXPECT_TRUE(readPrefsBool(key("PREFS_INITIAL_POWERUPS_INCREASE")));
    EXPECT_EQ(PurchaseHelper::getItemCount(PurchaseHelper::makeItemId("balloons")), 3) << "the tutorial's gift, once";
}

TEST_F(GameControllerTest, AHintWithASolutionIsPaidOnceAndReplays)
{
    ASSERT_TRUE(level()->hasHintSolution()) << "the starter ships its hint journal";
    PurchaseHelper::addAmount(PurchaseHelper::makeItemId("hints"), 2, 12, false);
    restarts.clear();
    // The hint is paid and marked as used for this level, and the restart with the replay follows
    // in the next update. The run that comes out of it has start kind 3 and power-up mode 3.
    level()->useHint(true);
    EXPECT_TRUE(restarts.empty()) << "the restart waits for the next update";
    frames(1);
    EXPECT_EQ(restarts, std::vector<int32_t>{GameController::STOP_HINT_REPLAY});
    EXPECT_EQ(hints(), 1);
    EXPECT_TRUE(isHintUsed(0, 0, 0));
    frames(40);
    EXPECT_EQ(level()->getStartKind(), 3);
    EXPECT_EQ(level()->getPowerUpMode(), 3);
    // already paid for this level and mode: replays again for nothing
    level()->useHint(true);
    EXPECT_EQ(hints(), 1);
}

// The fault: once the last hint was spent on this level, asking again opened the hints store (from the button) or
// restarted into it (otherwise) instead of replaying the solution already paid for.
TEST_F(GameControllerTest, ALevelPaidForReplaysWithNoHintLeft)
{
    ASSERT_TRUE(level()->hasHintSolution()) << "the starter ships its hint journal";
    // A single hint, spent by the first replay, so the later requests find the level paid for and
    // the stock at 0.
    PurchaseHelper::addAmount(PurchaseHelper::makeItemId("hints"), 1, 12, false);
    const int32_t paidAt = firstFrames;
    level()->useHint(true);
    // a restart asked for while the screen still changes is not taken
    ASSERT_TRUE(runUntil([&] { return firstFrames > paidAt && !root()->isTransitionActive(); }));
    ASSERT_EQ(level()->getPowerUpMode(), 3);
    ASSERT_EQ(hints(), 0);
    ASSERT_TRUE(isHintUsed(0, 0, 0));
    // Both kinds of request used to part ways when no hint was left, so each has to lead to the
    // same replay, with no store and no charge.
    for (const bool fromButton : {true, false}) {
        SCOPED_TRACE(fromButton ? "from the button" : "from elsewhere");
        restarts.clear();
        const int32_t before = firstFrames;
        level()->useHint(fromButton);
        // An opened store ends the wait too, so a wrong turn is reported by the check below and
        // not as a wait that ran out.
        ASSERT_TRUE(runUntil([&] {
            return (firstFrames > before && !root()->isTransitionActive()) ||
                   level()->getChildView(GameController::CHILD_STORE) != nullptr;
        }));
        EXPECT_EQ(level()->getChildView(GameController::CHILD_STORE), nullptr);
        EXPECT_EQ(restarts, std::vector<int32_t>{GameController::STOP_HINT_REPLAY});
        EXPECT_EQ(level()->getPowerUpMode(), 3);
        EXPECT_EQ(hints(), 0);
    }
}

TEST_F(GameControllerTest, AnInterstitialFreezesTheLevelUntilItEnds)
{
    // A bus of the test's own, so the advertisement events can be posted by hand and reach only
    // the level screen that subscribes through the hook.
    NX3::EventBus interstitials;
    GameController::interstitialBuses = [&interstitials] { return std::vector<NX3::EventBus*>{&interstitials}; };
    // a new level screen subscribes as it is made
    root()->switchToChild(ScreenIndex::Menu, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    root()->removeChildView(ScreenIndex::Level);
    reenter();
    // The hook refers to the local bus and is needed only while the screen is made, so it is
    // cleared at once. The level keeps the subscription it already has.
    GameController::interstitialBuses = nullptr;
    ASSERT_FALSE(level()->isFrozen());
    interstitials.post(nxad::events::WillBeShown{});
    EXPECT_TRUE(level()->isFrozen());
    interstitials.post(nxad::events::Shown{});
    EXPECT_FALSE(level()->isFrozen());
    // A second round shows that the level can be frozen again after the first, and that a failed
    // advertisement releases it just as a shown one does.
    interstitials.post(nxad::events::WillBeShown{});
    interstitials.post(nxad::events::Failed{});
    EXPECT_FALSE(level()->isFrozen());
}

namespace {

// The offer the server configuration names comes at the first frame after the losses it asks for, freezes the level
// and gives the hint; the level runs again once the popup has gone.
TEST_F(GameControllerTest, TheExtraHintOfferFreezesTheLevelAfterTheLossesItWaitsFor)
{
    ExtraHintsConfig* offers = ExtraHintsConfig::instance();
    // The offer's settings belong to a shared instance, so they are saved here and written back
    // before the assertions that could end the test early.
    const ExtraHintsRule saved{offers->type, offers->attemptCount, offers->maxPerDay};
    offers->type = ExtraHintsConfig::FreeHints;
    offers->attemptCount = 2;
    // the controller reads the section when it is made
    root()->switchToChild(ScreenIndex::Menu, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    root()->removeChildView(ScreenIndex::Level);
    root()->switchToChild(ScreenIndex::Level, nullptr);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    const int32_t before = PurchaseHelper::getAmount(PurchaseHelper::makeItemId("hints"));
    // The rule asks for two losses. The first must only restart the level; the second makes the
    // offer due at the next first frame, and the level stays frozen under it.
    GameState::instance()->levelLost();
    frames(60);
    EXPECT_FALSE(level()->isFrozen()) << "one loss of two";
    GameState::instance()->levelLost();
    frames(60);
    offers->type = saved.type;
    offers->attemptCount = saved.attemptCount;
    ASSERT_TRUE(level()->isFrozen());
    FreeHintsPopup* popup = nullptr;
    // The popup is looked for by type among the level's children, and the loop stops at the first
    // match.
    for (int32_t i = 0; i < level()->childrenCount() && !popup; ++i)
        popup = dynamic_cast<FreeHintsPopup*>(level()->getChild(i));
    ASSERT_NE(popup, nullptr);
    // The button gives the hint and starts the popup's closing. The level is released only when
    // the popup has gone, hence the frames before the check.
    popup->onMainButtonPressed();
    frames(60);
    EXPECT_FALSE(level()->isFrozen());
    EXPECT_EQ(before + 1, PurchaseHelper::getAmount(PurchaseHelper::makeItemId("hints")));
}

} // namespace

// The level screen hands its levels mode to the scene: the very first level of the map opens with the
// leaves bursting at the character (the scene's own rule has its table in the scene tests).
TEST_F(GameControllerTest, TheFirstLevelOpensWithTheIntroLeaves)
{
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(LevelNeighbours::levelsMode(), 1);
    // Taking the restart loads pack 0, level 0 afresh, and the leaves belong to that new scene.
    // The helper's own assertion would return only from the helper, so its failure is passed on
    // here.
    ASSERT_NO_FATAL_FAILURE(winAndTake(ResultScreenFtp::RESTART_NORMAL));
    ForestLeafsIntroParticles* leaves = introLeavesOf(level()->getScene());
    ASSERT_NE(leaves, nullptr) << "pack 0, level 0 loaded again";
    EXPECT_GT(leaves->particleCount, 0);
    ZArray<BaseElement>* characters = level()->getScene()->getList(GameScene::GUBBOS);
    ASSERT_GT(characters->count(), 0);
    const BaseElement* character = characters->objectAtIndex(0);
    // The horizontal place is copied exactly, while the vertical one has some play: with the
    // character at y 200, leaves between 216 and 224 pass.
    EXPECT_FLOAT_EQ(leaves->x, character->x);
    EXPECT_NEAR(leaves->y, character->y + 20.0f, 4.0f) << "under the character, which settles on its rope";
}
