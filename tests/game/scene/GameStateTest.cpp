/*
 * Checks how the level-play record turns calls into delegate notifications, counters and stored
 * reasons. A listener registers itself for its own lifetime and logs callbacks as short strings,
 * so a test can compare their order and their arguments in one go. Apart from the start-reason
 * test, the tests share the process-wide record, so state carries over between them unless it is
 * reset. The energy test needs the preferences fixture, because the outcome of a stop depends on
 * stored energy values.
 */
#include "game/scene/GameState.h"

#include "game/scene/LevelChallenge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener : GameStateDelegate {
    explicit Listener(GameState& state = *GameState::instance()) : state(state) { state.addDelegate(this); }
    // The record must outlive its listener, because this calls back into it. A local record is
    // therefore declared before the listener, as locals are destroyed in reverse order.
    ~Listener() override { state.removeDelegate(this); }
    void onStarsChanged(int32_t n) override { log.push_back("stars " + std::to_string(n)); }
    void onFruitsChanged(int32_t n) override { log.push_back("fruits " + std::to_string(n)); }
    void onPowerUpUsed(int32_t kind) override { log.push_back("powerUp " + std::to_string(kind)); }
    void onStart(StartReason reason) override { log.push_back("start " + std::to_string(reason)); }
    void onLeave(int32_t kind) override { log.push_back("leave " + std::to_string(kind)); }
    void onStop(int32_t reason) override { log.push_back("stop " + std::to_string(reason)); }
    void onStopWithoutEnergy(int32_t reason) override { log.push_back("noEnergy " + std::to_string(reason)); }
    void onGameModeChanged(int32_t mode) override { log.push_back("mode " + std::to_string(mode)); }
    void onWin() override { log.push_back("win"); }
    GameState& state;
    std::vector<std::string> log;
};

} // namespace

TEST(GameState, StartReasons)
{
    // a record as a launch makes it: the process-wide one holds what earlier tests played
    GameState launched;
    GameState* state = &launched;
    // the first start after launch comes from the initial value
    ASSERT_EQ(state->getNextStartReason(), 2);
    Listener listener(launched);
    struct Step {
        const char* name;
        std::function<void()> before;
        std::string expected;
    };
    // The rows run in order on one record. The first start uses up the initial 2 and leaves -1, so
    // the second, with nothing set in between, reports 0. Reordering the rows would break these
    // two.
    const Step steps[] = {
        {"first start", [] {}, "start 2"},
        {"second start without leave or stop", [] {}, "start 0"},
        {"after leaving to the next level", [state] { state->leaveLevel(3); }, "start 1"},
        {"after leaving otherwise", [state] { state->leaveLevel(1); }, "start 2"},
        {"after stop 5", [state] { state->stop(5); }, "start 3"},
        {"after stop 6", [state] { state->stop(6); }, "start 4"},
        {"after stop 2", [state] { state->stop(2); }, "start 0"},
        {"set by the root controller", [state] { state->setNextStartReason(1); }, "start 1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        // Leaving and stopping can log entries of their own, so the log is emptied after the row's
        // action and just before the start.
        listener.log.clear();
        state->start();
        // Calling back() on an empty vector is undefined, so a missing notification has to end the
        // test here.
        ASSERT_FALSE(listener.log.empty());
        EXPECT_EQ(listener.log.back(), step.expected);
        EXPECT_EQ(state->getNextStartReason(), -1);
    }
}

TEST(GameState, CountersAndPowerUps)
{
    GameState* state = GameState::instance();
    state->resetLevelCounters();
    Listener listener;
    state->starCollected();
    state->starCollected();
    state->fruitCollected();
    // This raises its own counter without a notification: the expected log goes from "fruits 1"
    // straight to the power-ups.
    state->coinFruitCollected();
    state->usePowerUp(2);
    state->usePowerUp(3);
    state->usePowerUp(1);
    // Kinds 6 and 0 are neither reported nor counted, so five calls give three log entries and a
    // count of 3.
    state->usePowerUp(6);
    state->usePowerUp(0);
    EXPECT_EQ(listener.log,
              (std::vector<std::string>{"stars 1", "stars 2", "fruits 1", "powerUp 2", "powerUp 3", "powerUp 1"}));
    EXPECT_EQ(state->getStars(), 2);
    EXPECT_EQ(state->getCoinFruits(), 1);
    EXPECT_EQ(state->getPowerUpsUsed(), 3);
    EXPECT_EQ(state->getBalloonsUsed(), 1);
    EXPECT_EQ(state->getHintsUsed(), 1);
    EXPECT_EQ(state->getTeleportsUsed(), 0);
    // A non-zero value first, so that the zero expected after the reset proves something.
    state->setCoinsEarned(15);
    state->resetLevelCounters();
    EXPECT_EQ(state->getStars(), 0);
    EXPECT_EQ(state->getPowerUpsUsed(), 0);
    EXPECT_EQ(state->getCoinsEarned(), 0);
}

TEST(GameState, ModesPickTheirChallenge)
{
    GameState* state = GameState::instance();
    Listener listener;
    state->setGameMode(2);
    EXPECT_EQ(&state->currentChallenge(), &LevelChallenge::challengeInstance());
    state->setGameMode(1);
    EXPECT_EQ(&state->currentChallenge(), &LevelChallenge::fruitChallengeInstance());
    state->setGameMode(7);
    EXPECT_EQ(&state->currentChallenge(), &LevelChallenge::defaultInstance());
    // The shared record outlives this test, so the mode goes back to 0 for whatever runs next.
    state->setGameMode(0);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"mode 2", "mode 1", "mode 7", "mode 0"}));
    EXPECT_EQ(state->getGameMode(), 0);
}

TEST(GameState, RemovedDelegatesHearNothing)
{
    GameState* state = GameState::instance();
    Listener listener;
    state->removeDelegate(&listener);
    // Removing a delegate that is no longer registered must do no harm; the listener's destructor
    // does it once more.
    state->removeDelegate(&listener);
    state->levelWon();
    EXPECT_TRUE(listener.log.empty());
}

#include "game/shell/PreferenceKeys.h"
#include "tests/game/shell/ShellTestSupport.h"

using GameStateEnergyTest = ShellPreferencesTest;

TEST_F(GameStateEnergyTest, StoppingWithoutEnergyLeavesInstead)
{
    GameState* state = GameState::instance();
    ZString* maxPool = ZString::createWithUtf8("ENERGY_MAX_POOL");
    prefs->setIntForKey(30, maxPool, false);
    prefs->setIntForKey(0, ENERGY_CURRENT, false);
    Listener listener;
    struct Case {
        const char* name;
        int32_t reason;
        const char* heard;
    };
    // With no energy, reason 3 is heard as "noEnergy 0": the argument is 0, not the reason. The
    // other reasons still stop normally.
    const Case cases[] = {{"reason 3 without energy", 3, "noEnergy 0"}, {"reason 0 always stops", 0, "stop 0"},
                          {"reason 5 always stops", 5, "stop 5"},      {"reason 6 always stops", 6, "stop 6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.log.clear();
        state->stop(c.reason);
        EXPECT_EQ(listener.log, std::vector<std::string>{c.heard});
        // The reason passed in is kept even when the stop was turned into a leave, so the first
        // case still reads 3 here.
        EXPECT_EQ(state->getStopReason(), c.reason);
    }
    prefs->setIntForKey(2, ENERGY_CURRENT, false);
    listener.log.clear();
    state->stop(3);
    EXPECT_EQ(listener.log, std::vector<std::string>{"stop 3"});
    // an unlimited pool plays on without energy
    prefs->setIntForKey(0, ENERGY_CURRENT, false);
    prefs->setIntForKey(-1, maxPool, false);
    listener.log.clear();
    state->stop(3);
    EXPECT_EQ(listener.log, std::vector<std::string>{"stop 3"});
}
