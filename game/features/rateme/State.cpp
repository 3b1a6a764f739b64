/*
 * Decides when the rating prompt may appear. Bus events keep a win streak in memory, while owed
 * levels, shown levels, the yes count and the last show time live in the preferences. A won level
 * from the configured list becomes owed, shouldShowPopup tests the conditions in turn, and
 * onPopupShown moves the oldest owed level to the shown list and stamps the time. Decisions fetch
 * the settings afresh, so a changed configuration counts from the next call.
 */
#include "game/features/rateme/State.h"

#include "game/features/common/Seconds.h"
#include "game/features/rateme/Config.h"
#include "game/features/rateme/LevelList.h"
#include "game/features/rateme/Preferences.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/SessionEvents.h"
#include "nxkit/core/StringFormatter.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace mok2::rateme {

namespace {

const char* const kTag = "RateMe";

const char* text(bool value)
{
    return value ? "true" : "false";
}

bool contains(const std::vector<int32_t>& levels, int32_t level)
{
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

/// The registered configuration's values, or the defaults when none is registered.
Config::Values settingsOf(const std::shared_ptr<Config>& config)
{
    return config ? config->getValues() : Config::Values();
}

Config::Values settings()
{
    return settingsOf(NX3::Services::instance()->get<Config>());
}

int64_t delaySeconds(const Config::Values& values)
{
    return hoursToSeconds(values.delayInHours);
}

} // namespace

State::State(NX3::SystemClock now)
    : now(std::move(now))
{
    // Without a bus the streak stays 0, so any positive winStreak setting then holds prompts back.
    const auto bus = NX3::getEventBus();
    if (!bus)
        return;
    sessionSubscription = bus->subscribeVoid<NX3::Events::SessionStarted>([this](const NX3::Events::SessionStarted&) {
        winStreak = 0;
        NX3::log(NX3::LogLevel::Trace, kTag, "New session started, win streak has been reset.");
    });
    levelSubscription = bus->subscribeVoid<Events::Game::LevelCompleted>([this](const Events::Game::LevelCompleted& e) {
        // A non-zero result neither adds to the streak nor resets it; the reset comes with a new
        // session.
        if (e.result != 0)
            return;
        ++winStreak;
        NX3::log(NX3::LogLevel::Trace, kTag, "Level completed, win streak: %1.", winStreak);
    });
}

State::~State()
{
    // Both handlers capture this, so the subscriptions have to end before the State is gone.
    sessionSubscription.unsubscribe();
    levelSubscription.unsubscribe();
}

int64_t State::seconds() const
{
    return static_cast<int64_t>(std::floor(now()));
}

void State::postponePopup()
{
    // Takes the level that is current at the time of the call, so this has to run before the game
    // moves on to the next one.
    const int32_t level = getLevelNumber(getCurrentPackAndLevel());
    if (!contains(settings().levels, level)) {
        NX3::log(NX3::LogLevel::Trace, kTag, "Tried to postpone popup on level %1, but it's not in the list.", level);
        return;
    }
    if (contains(readStoredList(kShownLevelsKey), level)) {
        NX3::log(NX3::LogLevel::Trace, kTag, "Tried to postpone popup on level %1, but it was shown there.", level);
        return;
    }
    // Winning a level again while it is still owed changes nothing, because a level already in the
    // list is not added twice.
    addToStoredList(kPostponedKey, level);
    NX3::log(NX3::LogLevel::Trace, kTag, "Popup was postponed on level %1.", level);
}

// The conditions run from the feature switch to the delay and stop at the first one that fails, so
// the last traced line shows the reason. Nothing stored is changed, so asking repeatedly has no
// effect on the answer.
bool State::shouldShowPopup() const
{
    const Config::Values values = settings();
    NX3::log(NX3::LogLevel::Trace, kTag, "Should show popup?");
    NX3::log(NX3::LogLevel::Trace, kTag, " * feature enabled:       %1", text(values.enabled));
    if (!values.enabled)
        return false;
    const auto shown = static_cast<int32_t>(readStoredList(kShownLevelsKey).size());
    NX3::log(NX3::LogLevel::Trace, kTag, " * total capacity status: %1/%2", shown, values.maxPopups);
    if (shown >= values.maxPopups)
        return false;
    const std::vector<int32_t> postponed = readStoredList(kPostponedKey);
    NX3::log(NX3::LogLevel::Trace, kTag, " * postponed popups:      %1 [%2]", postponed.size(), joinLevelList(postponed));
    if (postponed.empty())
        return false;
    NX3::log(NX3::LogLevel::Trace, kTag, " * win streak status:     %1/%2", winStreak, values.winStreak);
    if (winStreak < values.winStreak)
        return false;
    const int64_t last = readStoredInt(kLastShowKey);
    const int64_t current = seconds();
    // If the clock has been set back, the delay counts as passed; otherwise the prompt would be
    // held until the clock caught up with the old stamp.
    if (current < last) {
        NX3::log(NX3::LogLevel::Trace, kTag, " * time skip detected!");
    } else {
        const int64_t elapsed = secondsSince(last, current);
        NX3::log(NX3::LogLevel::Trace, kTag, " * last show time passed: %1/%2 [s]", elapsed, delaySeconds(values));
        // With a delay of 12 hours, a prompt shown 10 hours ago gives 36000 < 43200 and holds the
        // next one back; exactly 43200 lets it through.
        if (elapsed < delaySeconds(values))
            return false;
    }
    NX3::log(NX3::LogLevel::Trace, kTag, "It seems that we can show popup!");
    return true;
}

void State::onPopupShown(int32_t result)
{
    const std::vector<int32_t> postponed = readStoredList(kPostponedKey);
    // The front entry is the oldest, as additions go to the end. With nothing owed, -1 goes into
    // the shown list, where it takes up one of the maxPopups places.
    const int32_t level = postponed.empty() ? -1 : postponed.front();
    addToStoredList(kShownLevelsKey, level);
    removeFromStoredList(kPostponedKey, level);
    // The answer matters only for this count. A no or a missing answer uses up the level and
    // restarts the delay just as a yes does.
    if (result == Yes) {
        ZString* key = ZString::createWithUtf8(kClickedYesKey);
        writePrefsInt(key, readPrefsInt(key) + 1);
    }
    NX3::log(NX3::LogLevel::Trace, kTag, "Popup was shown [as if on level %1].", level);
    writeStoredInt(kLastShowKey, seconds());
}

std::vector<std::function<std::string()>> State::dumpDebugStrings() const
{
    // The Config is looked up once and held by the lines, but its values are read again each time
    // a line is made.
    const auto config = NX3::Services::instance()->get<Config>();
    return {
        [config] { return NX3::formatString("enabled: %1", text(settingsOf(config).enabled)); },
        [config] {
            const std::vector<int32_t> list = readStoredList(kShownLevelsKey);
            return NX3::formatString("total popups shown: %1/%2 [%3]", list.size(), settingsOf(config).maxPopups,
                                     joinLevelList(list));
        },
        [] {
            const std::vector<int32_t> list = readStoredList(kPostponedKey);
            return NX3::formatString("postponed popups: %1 [%2]", list.size(), joinLevelList(list));
        },
        [this, config] { return NX3::formatString("win streak: %1/%2", winStreak, settingsOf(config).winStreak); },
        [this, config] {
            const int64_t passed = secondsSince(readStoredInt(kLastShowKey), seconds());
            // the delay minus the time passed, saturating like the time itself
            const int64_t left = secondsSince(passed, delaySeconds(settingsOf(config)));
            // Once the delay has passed the rest is negative and shows as 0; a delay of 43200 with
            // 36000 passed shows 7200.
            return NX3::formatString("timeout: %1 [s]", std::max<int64_t>(left, 0));
        },
    };
}

void State::resetShownPopups()
{
    // The win streak is left alone, so after a reset a long enough streak still counts.
    writeStoredList(kPostponedKey, {});
    writeStoredList(kShownLevelsKey, {});
    writePrefsInt(ZString::createWithUtf8(kClickedYesKey), 0);
    writeStoredInt(kLastShowKey, 0);
}

} // namespace mok2::rateme
