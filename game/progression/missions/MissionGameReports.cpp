/*
 * Translates reports from the event bus into numbered mission events and passes them to the
 * mission manager. `install` subscribes the handlers; small reports go through `tellMissions`,
 * while a level's start and end go through a logging wrapper, and one win can fan out into several
 * events. In an event the id says what was involved, which is what a mission with `unique` set
 * compares, and the amount is what gets added to progress. The only state kept here is a weak
 * reference to the bus.
 */
#include "game/progression/missions/MissionGameReports.h"

#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionTypes.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameReports.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"

#include <cstdint>
#include <memory>

namespace {

using namespace Events::Game;

void tellMissions(int32_t code, int64_t id, int32_t amount)
{
    MissionManager::instance()->onGameEvent(code, Missions::EventArgInt(id, amount));
}

void tellMissions(int32_t code)
{
    MissionManager::instance()->onGameEvent(code, 1);
}

/// A win this quick counts for the quick-win missions.
constexpr float kQuickWinSeconds = 5.0f;

/// What a level's start and end tell the missions, logged (at trace level) as the missions hear it.
void tellMissionsOfTheLevel(int32_t code, int64_t id, int32_t amount)
{
    NX3::log(NX3::LogLevel::Trace, "Missions", "Level game event %1 (id %2, %3)", code, id, amount);
    tellMissions(code, id, amount);
}

void tellMissionsOfAStart(const Events::Game::LevelStarted& start)
{
    const int64_t key = Missions::levelKey(start.pack, start.level);
    tellMissionsOfTheLevel(Missions::LevelStarted, key, 1);
    // The mode is added to the base code, so the mode codes have to follow one another: mode 2 is
    // told as `ModeStarted` + 2.
    tellMissionsOfTheLevel(Missions::ModeStarted + start.mode, key, 1);
}

// Most tests are independent, so one win tells several events. Pack 1, level 5 in mode 2, won in 4
// seconds with 3 stars, no rope cut, hat 1, and no challenge, medal, record or beaten friend,
// tells `QuickWin`, `WonWithStars` + 3, `WonNoRopeCut`, `LevelWonPack` with id 1 and `LevelWonKey`
// with id 4294967301.
void tellMissionsOfAWin(const LevelOutcome& win)
{
    const int64_t key = Missions::levelKey(win.pack, win.level);
    if (win.time <= kQuickWinSeconds)
        tellMissionsOfTheLevel(Missions::QuickWin, key, 1);
    if (win.mode == 0 || win.mode == 2)
        tellMissionsOfTheLevel(Missions::WonWithStars + win.stars, key, 1);
    if (win.ropesCut == 0)
        tellMissionsOfTheLevel(Missions::WonNoRopeCut, key, 1);
    if (win.hat != 1)
        tellMissionsOfTheLevel(Missions::WonInHat, key, win.hat);
    // The id is the pack alone, so a unique mission counts a pack once however many of its levels
    // are won; the next event tells the levels apart.
    tellMissionsOfTheLevel(Missions::LevelWonPack, win.pack, 1);
    tellMissionsOfTheLevel(Missions::LevelWonKey, key, 1);
    if (win.challenge && !win.medal)
        tellMissionsOfTheLevel(Missions::ChallengeMissed, 0, 1);
    if (win.medal) {
        tellMissionsOfTheLevel(Missions::ChallengeMet, key, 1);
        // the normal mode's medal has no code of its own: it would break no fruit-challenge streak
        if (win.mode == 1)
            tellMissionsOfTheLevel(Missions::FruitChallengeMet, key, 1);
        else if (win.mode == 2)
            tellMissionsOfTheLevel(Missions::ChallengeModeMet, key, 1);
    }
    // The amount is the record value itself, and the fixed id 0 makes all such events look alike
    // to a unique mission.
    if (win.record > 0)
        tellMissionsOfTheLevel(Missions::BestScoreImproved, 0, win.record);
    if (win.friendBeaten)
        tellMissionsOfTheLevel(Missions::FriendBeaten, key, 1);
}

// E must be named at each call because a lambda cannot be matched to a function pointer by
// deduction. Handlers cannot capture anything, as only a captureless lambda converts to such a
// pointer.
template <typename E>
void listenForMissions(NX3::EventBus& bus, void (*handler)(const E&))
{
    // for as long as the bus lives: the missions never stop counting
    bus.subscribeVoid<E>(handler).detach();
}

void subscribeMissions(NX3::EventBus& bus)
{
    listenForMissions<BalloonPopped>(bus, [](const BalloonPopped& e) { tellMissions(Missions::BalloonPopped, e.objectId, 1); });
    listenForMissions<BalloonAdded>(bus, [](const BalloonAdded&) { tellMissions(Missions::BalloonAdded); });
    listenForMissions<FiveBalloonsOnCandy>(bus, [](const FiveBalloonsOnCandy&) { tellMissions(Missions::FiveBalloons); });
    listenForMissions<FruitTaken>(bus, [](const FruitTaken& e) {
        if (e.byCharacter)
            tellMissions(Missions::FruitToCharacter);
        if (e.fallen)
            tellMissions(Missions::FallenFruit);
    });
    listenForMissions<FruitCollected>(bus, [](const FruitCollected&) { tellMissions(Missions::FruitCollected); });
    // The distance goes as a float. Float and integer amounts add to the same 32 bits unconverted,
    // so the codes of one mission have to carry one kind.
    listenForMissions<CharacterSwam>(bus, [](const CharacterSwam& e) {
        MissionManager::instance()->onGameEvent(Missions::Swimming, Missions::EventArgFloat(0, e.distance));
    });
    listenForMissions<CharacterReachedBottom>(bus, [](const CharacterReachedBottom&) { tellMissions(Missions::WaterBottom); });
    listenForMissions<CharacterFlewAway>(bus, [](const CharacterFlewAway&) { tellMissions(Missions::FlewAway); });
    listenForMissions<CharacterIntoWater>(bus, [](const CharacterIntoWater&) { tellMissions(Missions::IntoWater); });
    listenForMissions<CandyEaten>(bus, [](const CandyEaten& e) { tellMissions(Missions::CandyEaten, e.skin, 1); });
    listenForMissions<CandyEatenInAir>(bus, [](const CandyEatenInAir&) { tellMissions(Missions::FedInAir); });
    listenForMissions<PumpPushed>(bus, [](const PumpPushed& e) { tellMissions(Missions::PumpPushed, e.objectId, 1); });
    listenForMissions<TwoPumpsPushed>(bus, [](const TwoPumpsPushed&) { tellMissions(Missions::TwoPumps); });
    listenForMissions<StarTouchedByCharacter>(bus,
                                   [](const StarTouchedByCharacter& e) { tellMissions(Missions::StarByCharacter, e.objectId, 1); });
    listenForMissions<StarCollected>(bus, [](const StarCollected& e) {
        tellMissions(Missions::StarCollected, e.objectId, 1);
        if (e.moving)
            tellMissions(Missions::MovingStar, e.objectId, 1);
    });
    listenForMissions<TriggerPressed>(bus, [](const TriggerPressed& e) { tellMissions(Missions::TriggerActivated, e.objectId, 1); });
    // The trace is the id and the number of ropes the amount: a report of 3 ropes adds 3.
    listenForMissions<RopesCut>(bus, [](const RopesCut& e) { tellMissions(Missions::RopesCut, e.trace, e.count); });
    listenForMissions<ThreeRopesOneSwipe>(bus, [](const ThreeRopesOneSwipe&) { tellMissions(Missions::ThreeRopesOneSwipe); });
    listenForMissions<TeleportedWhileChewing>(bus, [](const TeleportedWhileChewing&) { tellMissions(Missions::TeleportChewing); });
    listenForMissions<Events::CoinsCredited>(bus, [](const Events::CoinsCredited& e) {
        MissionManager::instance()->onGameEvent(Missions::CollectMoney, e.amount);
    });
    listenForMissions<Events::CoinsSpending>(bus, [](const Events::CoinsSpending& e) {
        MissionManager::instance()->onGameEvent(Missions::ConsumeMoney, e.amount);
    });
    listenForMissions<Events::Game::LevelStarted>(bus, &tellMissionsOfAStart);
    listenForMissions<LevelWon>(bus, [](const LevelWon& e) { tellMissionsOfAWin(e.outcome); });
    // Told for each lost level with no test for a challenge, unlike a win.
    listenForMissions<LevelLost>(bus, [](const LevelLost&) { tellMissionsOfTheLevel(Missions::ChallengeMissed, 0, 1); });
}

} // namespace

namespace MissionGameReports {

void install()
{
    // A weak pointer does not keep a finished bus alive, and a new bus gets its own subscriptions.
    static std::weak_ptr<NX3::EventBus> subscribed;
    if (const auto bus = NX3::eventBusNotYetSeen(subscribed))
        subscribeMissions(*bus);
}

} // namespace MissionGameReports
