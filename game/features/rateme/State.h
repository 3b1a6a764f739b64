#pragma once

#include "nxkit/core/Clock.h"
#include "nxkit/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mok2::rateme {

/// The rate-me rules: the win streak of this session here, the prompt history in
/// the preferences. A won level of the configured list owes a prompt; a prompt is
/// shown when one is owed, capacity is left, the streak is long enough and the
/// delay since the last prompt has passed.
class State {
public:
    static constexpr const char* kShownLevelsKey = "PREFS_MOK2_EXTENSIONS_RATE_ME_LEVELS_WHERE_POPUP_WAS_SHOWN";
    static constexpr const char* kPostponedKey = "PREFS_MOK2_EXTENSIONS_RATE_ME_POSTPONED_POPUPS_LIST";
    static constexpr const char* kClickedYesKey = "PREFS_MOK2_EXTENSIONS_RATE_ME_TIMES_USER_CLICKED_YES";
    static constexpr const char* kLastShowKey = "PREFS_MOK2_EXTENSIONS_RATE_ME_LAST_POPUP_SHOW_TIMESTAMP";

    /// Answers a closed prompt records.
    enum Result : int32_t { Yes = 0, No = 1, NoAnswer = 2 };

    /// Subscribes to session starts and level ends on the registered bus.
    explicit State(NX3::SystemClock now = NX3::systemSeconds);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    /// Owes a prompt for the current level when the configuration lists it and none was shown there.
    void postponePopup();
    /// Whether the level controller should show a prompt now; every step is traced.
    bool shouldShowPopup() const;
    /// A closed prompt: takes the oldest owed level, counts a yes, stamps now.
    void onPopupShown(int32_t result);

    int32_t getWinStreak() const { return winStreak; }

    /// Five live lines: enabled, popups shown, postponed popups, win streak,
    /// timeout. They hold the registered Config; the fourth and fifth read this
    /// State, which must outlive them.
    std::vector<std::function<std::string()>> dumpDebugStrings() const;
    /// Empties both lists and zeroes the yes count and the last show time.
    void resetShownPopups();

private:
    int64_t seconds() const;

    NX3::SystemClock now;
    int32_t winStreak = 0;
    NX3::Subscription sessionSubscription;
    NX3::Subscription levelSubscription;
};

} // namespace mok2::rateme
