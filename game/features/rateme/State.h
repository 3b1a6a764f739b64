#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mok2::rateme {

/// The rate-me bookkeeping: the current win streak here, the popup history in
/// the preferences.
class State {
public:
    static constexpr const char* kShownLevelsKey = "PREFS_MOK2_EXTENSIONS_RATE_ME_LEVELS_WHERE_POPUP_WAS_SHOWN";
    static constexpr const char* kPostponedKey = "PREFS_MOK2_EXTENSIONS_RATE_ME_POSTPONED_POPUPS_LIST";
    static constexpr const char* kClickedYesKey = "PREFS_MOK2_EXTENSIONS_RATE_ME_TIMES_USER_CLICKED_YES";
    static constexpr const char* kLastShowKey = "PREFS_MOK2_EXTENSIONS_RATE_ME_LAST_POPUP_SHOW_TIMESTAMP";

    virtual ~State() = default;

    /// A won level in a row; the level events drive it once they exist.
    void countWin() { ++winStreak; }
    int32_t getWinStreak() const { return winStreak; }

    /// Five live lines: enabled, popups shown, postponed popups, win streak,
    /// timeout. They hold the registered Config; the fourth reads this State,
    /// which must outlive them.
    std::vector<std::function<std::string()>> dumpDebugStrings() const;
    /// Empties both lists and zeroes the yes count and the last show time.
    void resetShownPopups();
    /// Adds a level number to the shown list and stamps the show time.
    void recordShownPopup(int32_t levelNumber);

private:
    int32_t winStreak = 0;
};

} // namespace mok2::rateme
