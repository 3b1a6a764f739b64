/*
 * Decides which ad action, if any, follows a game event. Events that end or skip a level go to
 * chooseAction, which raises the counter held by the rhythmic settings and offers the new count to
 * a list of actions until one reports Performed. The rhythm checks compare the count with a
 * frequency by remainder, then apply the enabled and level restrictions. The counter returns to
 * zero on a new session or while ads are globally blocked, which restarts the rhythms.
 */
#include "nxad/RhythmicAdLogic.h"

#include "nxkit/core/Log.h"

namespace nxad {

namespace {

const char kRhythmicAdLogicTag[] = "RhythmicAdLogic";

template <typename... Args>
void trace(const char* format, const Args&... args)
{
    NX3::log(NX3::LogLevel::Trace, kRhythmicAdLogicTag, format, args...);
}

template <typename... Args>
void debug(const char* format, const Args&... args)
{
    NX3::log(NX3::LogLevel::Debug, kRhythmicAdLogicTag, format, args...);
}

// Logs the three restriction lines of a check and tells whether all three hold.
bool restrictionsHold(const char* heading, bool appropriate, int64_t need, const char* enabledLine, bool enabled,
    bool enoughLevels)
{
    trace(heading);
    trace("     * appropriate event: %1 [need %2 more]", appropriate, need);
    trace(enabledLine, enabled);
    trace("     * enough levels passed: %1", enoughLevels);
    // Combined only after all the lines are logged, so the trace shows every reason, not just the
    // first that failed.
    return appropriate && enoughLevels && enabled;
}

} // namespace

RhythmicAdLogic::RhythmicAdLogic(std::shared_ptr<ICommonAdLogicSettings> commonSettings,
    std::shared_ptr<IRhythmicAdLogicSettings> rhythmicSettings)
    : commonSettings(std::move(commonSettings))
    , rhythmicSettings(std::move(rhythmicSettings))
{
}

AdAction RhythmicAdLogic::handle(AdEvent event)
{
    // Runs for every event, including those that show nothing, and its result does not affect the
    // choice below.
    performAction(AdAction::PreloadAds);
    switch (event) {
    case AdEvent::GameLost:
    case AdEvent::GameRestarted:
    case AdEvent::GameWon:
    case AdEvent::SkipLevel:
        return chooseAction(event);
    case AdEvent::NewSession:
        debug("New session started, resetting counters to zero.");
        rhythmicSettings->counter()->setValue(0);
        return AdAction::None;
    default:
        return AdAction::None;
    }
}

AdAction RhythmicAdLogic::chooseAction(AdEvent event)
{
    const bool enoughForCrossPromo = commonSettings->enoughLevelsForCrossPromo();
    const bool enoughForExternal = commonSettings->enoughLevelsForExternalAds();
    const bool externalEnabled = commonSettings->externalAdsEnabled();
    const bool crossPromoEnabled = commonSettings->crossPromoAdsEnabled();
    ICounter* counter = rhythmicSettings->counter();

    // Coarser than the later checks: one enabled kind and one satisfied level condition are enough
    // here, even if they belong to different kinds. The check of each kind pairs its own two
    // conditions.
    if (!(externalEnabled || crossPromoEnabled) || !(enoughForExternal || enoughForCrossPromo)) {
        trace(" * Global external ads restrictions:");
        trace("     * ads are enabled: %1", externalEnabled);
        trace("     * enough levels passed: %1", enoughForExternal);
        trace(" * Global crosspromo ads restrictions:");
        trace("     * ads are enabled: %1", crossPromoEnabled);
        trace("     * enough levels passed: %1", enoughForCrossPromo);
        trace("Ignoring game event - ads are disabled.");
        // Blocked events are not saved up: the first event after the gate opens counts as 1.
        counter->setValue(0);
        return AdAction::None;
    }

    const int32_t count = counter->value() + 1;
    // Stored before any action is tried, so an event that ends up showing nothing still advances
    // the rhythm.
    counter->setValue(count);
    debug("Game event: %1 [#%2].", event, count);
    trace("Choosing action to perform...");

    // The order is the priority when rhythms coincide. With static frequency 3 and video frequency
    // 2, count 3 suits the invite screen, the video and the static ad; the first whose
    // performAction returns Performed ends the search, and a refusal passes the turn on.
    const AdAction order[] = {AdAction::ShowChallengeEndedScreen, AdAction::ShowChallengeInviteScreen,
        AdAction::ShowVideo, AdAction::ShowCrossPromo, AdAction::ShowStatic};
    for (const AdAction action : order) {
        trace("Should I perform action '%1'?", action);
        if (tryAction(action, counter->value()) == Performed) {
            debug("Action '%1' was performed.", action);
            return action;
        }
    }
    debug("No action was performed.");
    return AdAction::None;
}

RhythmicAdLogic::HandleResult RhythmicAdLogic::tryAction(AdAction action, int32_t count)
{
    // Zero leaves no remainder for any frequency, so it would pass the static and cross-promo
    // rhythms.
    if (count == 0) {
        return NotPerformed;
    }
    bool passed = false;
    switch (action) {
    case AdAction::ShowStatic:
    case AdAction::ShowChallengeInviteScreen:
        passed = staticCheck(count);
        break;
    case AdAction::ShowVideo:
        passed = videoCheck(count);
        break;
    case AdAction::ShowCrossPromo:
        passed = crossPromoCheck(count);
        break;
    case AdAction::ShowChallengeEndedScreen:
        // No rhythm or restriction applies here; performAction alone decides, on each counted
        // event.
        passed = true;
        break;
    default:
        break;
    }
    return passed ? performAction(action) : NotPerformed;
}

bool RhythmicAdLogic::staticCheck(int32_t count)
{
    const int32_t s = rhythmicSettings->staticFrequency();
    // A frequency below 1 turns the format off, and the test also keeps the remainder below from
    // dividing by zero.
    if (s < 1) {
        return false;
    }
    const int32_t r = count % s;
    // With s = 3, count 4 gives r = 1 and logs 2 more needed. On a hit r is 0 and the logged need
    // is a full s, the distance to the next slot.
    return restrictionsHold(" * Static ads restrictions:", r == 0, s - r, "     * external ads are enabled: %1",
        commonSettings->externalAdsEnabled(), commonSettings->enoughLevelsForExternalAds());
}

bool RhythmicAdLogic::videoCheck(int32_t count)
{
    const int32_t s = rhythmicSettings->staticFrequency();
    // Videos take over slots of the static rhythm, so without a static frequency there are no
    // videos either.
    if (s < 1) {
        return false;
    }
    const int32_t v = rhythmicSettings->videoFrequency();
    if (v < 1) {
        return false;
    }
    // the first slot of every run of V + 1 slots: counts S, S + P, S + 2P...; in 64 bits, as
    // (V + 1) * S of two int32 values wraps (65535 and 65536 make the period 0)
    const int64_t period = (int64_t {v} + 1) * s;
    // With s = 3 and v = 2 the period is 9. Count 3 gives (6 + 3) % 9 = 0, a video slot, as does
    // 12; counts 6 and 9 give 3 and 6 and are left to the static ad.
    const int64_t r = (int64_t {v} * s + count) % period;
    return restrictionsHold(" * Video ads restrictions:", r == 0, period - r, "     * external ads are enabled: %1",
        commonSettings->externalAdsEnabled(), commonSettings->enoughLevelsForExternalAds());
}

bool RhythmicAdLogic::crossPromoCheck(int32_t count)
{
    const int32_t c = rhythmicSettings->crossPromoFrequency();
    if (c < 1) {
        return false;
    }
    // Runs on its own frequency, independent of the static and video slots.
    const int32_t r = count % c;
    return restrictionsHold(" * Crosspromo restrictions:", r == 0, c - r, "     * crosspromo ads are enabled: %1",
        commonSettings->crossPromoAdsEnabled(), commonSettings->enoughLevelsForCrossPromo());
}

} // namespace nxad
