/*
 * Turns events on the process-wide bus into achievement progress. A handler typically calls an
 * accessor from the definitions, which makes the achievement on first use, and records a change
 * that waits in the pending queue until it is flushed. Unlocked levels go to the local
 * achievements instead, and a won level that counts goes through reportPackAchievements, which
 * recounts its whole pack.
 */
#include "game/progression/achievements/AchievementGameReports.h"

#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/progression/achievements/Mok2LocalAchievements.h"
#include "game/progression/missions/MissionGameReports.h"
#include "game/shell/GameProgress.h"
#include "game/shell/GameReports.h"
#include "game/shell/ProgressEvents.h"
#include "nxkit/core/EventBus.h"

#include <memory>

namespace {

using namespace Events::Game;

constexpr int32_t kLevelsOfAPack = 24;
constexpr int32_t kAchievementPacks = 7;

template <typename E>
void listenForAchievements(NX3::EventBus& bus, void (*handler)(const E&))
{
    // for as long as the bus lives, like the achievements themselves
    bus.subscribeVoid<E>(handler).detach();
}

// Subscribing must not call an accessor itself: install runs inside the constructor of an
// accessor's static, and entering that same static again while it is being made is undefined.
// Inside the lambdas the calls wait for an event.
void subscribeAchievements(NX3::EventBus& bus)
{
    listenForAchievements<BalloonPopped>(bus, [](const BalloonPopped& e) {
        if (e.byTouch)
            acBaloons100()->increase(1);
    });
    listenForAchievements<TongueTouchedCandy>(bus, [](const TongueTouchedCandy&) { acTipTongue()->achieve(); });
    listenForAchievements<GremlinTapped>(bus, [](const GremlinTapped&) { acGremlins100()->increase(1); });
    listenForAchievements<CharacterScaredBookaInFlight>(bus,
                                                        [](const CharacterScaredBookaInFlight&) { acCreepyFlight()->achieve(); });
    listenForAchievements<CandyEatenInAir>(bus, [](const CandyEatenInAir&) { acAir10()->increase(1); });
    listenForAchievements<CandyLevitated>(bus, [](const CandyLevitated&) {
        // Once the achievement is completed, further levitation reports no longer put it in the
        // queue.
        if (!acLevitation()->isCompleted())
            acLevitation()->achieve();
    });
    listenForAchievements<HelicopterCaughtCharacter>(bus, [](const HelicopterCaughtCharacter&) { acCatch10()->increase(1); });
    listenForAchievements<SnailCrawled>(bus, [](const SnailCrawled& e) { acSlowSteady()->increase(e.metres); });
    listenForAchievements<StarCollectedInWater>(bus, [](const StarCollectedInWater&) { acSeaStars10()->increase(1); });
    listenForAchievements<TriggerPressedByBooka>(bus, [](const TriggerPressedByBooka&) { acBookaAlert()->achieve(); });
    listenForAchievements<RopesCutTallied>(bus, [](const RopesCutTallied& e) { acRopes200()->increase(e.count); });
    listenForAchievements<LevelWon>(bus, [](const LevelWon& e) {
        if (e.outcome.counted)
            AchievementGameReports::reportPackAchievements(e.outcome.pack);
    });
    // before the root controller makes them they read every unlocked level when made
    listenForAchievements<Events::LevelUnlocked>(bus, [](const Events::LevelUnlocked& e) {
        if (Mok2LocalAchievements* achievements = Mok2LocalAchievements::existing())
            achievements->onLevelUnlocked(e.pack, e.level);
    });
}

} // namespace

namespace AchievementGameReports {

void reportPackAchievements(int32_t pack)
{
    Mok2PercentAchievement* perfect = packPerfectAchievement(pack);
    if (!perfect)
        return;
    // Recounted from the stored levels instead of added up, so replaying a level cannot count its
    // stars twice: 23 levels with 3 stars and one with 2 give 71 of the target 72.
    int32_t stars = 0;
    bool allCompleted = true;
    for (int32_t level = 0; level < kLevelsOfAPack; ++level) {
        stars += getLevelStars(pack, level);
        allCompleted = allCompleted && isLevelCompleted(pack, level);
    }
    // every pack's pair exists from the first win on, so the screen lists them all
    for (int32_t other = 0; other < kAchievementPacks; ++other) {
        packPerfectAchievement(other);
        packCompletedAchievement(other);
    }
    perfect->setPercent(stars);
    // Both accessors accept packs 0 to 6, so a pack that got past the null check above has a
    // completion achievement too.
    if (allCompleted)
        packCompletedAchievement(pack)->achieve();
}

void install()
{
    // Weak, so remembering the bus does not keep it alive, and a later bus gets its own
    // subscriptions.
    static std::weak_ptr<NX3::EventBus> subscribed;
    const auto bus = NX3::eventBusNotYetSeen(subscribed);
    if (!bus)
        return;
    // the missions first, so the achievements hear a shared report before them
    MissionGameReports::install();
    subscribeAchievements(*bus);
}

} // namespace AchievementGameReports
