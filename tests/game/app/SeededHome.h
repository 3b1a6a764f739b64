#pragma once

// A data folder for a run of the built program, written in this process as an earlier run would have left it.
#include "game/shell/GameProgress.h"
#include "game/shell/Mok2Preferences.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

/// Writes the build settings (a JSON text) into `home`'s config folder and a player's preferences into its data
/// folder: an age given, then what `progress` stores.
inline void seedHome(const std::filesystem::path& home, const std::string& buildSettings,
                     const std::function<void()>& progress)
{
    std::filesystem::create_directories(home / "config");
    std::ofstream(home / "config" / "build-settings.json") << buildSettings;
    const char* ownHome = std::getenv("NXKIT_HOME");
    const std::string savedHome = ownHome ? ownHome : "";
    setenv("NXKIT_HOME", home.c_str(), 1);
    NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(NX3::PropertyStore::defaultPath()));
    // the game's own preferences, so the first launch's defaults are written before the player's values
    Preferences* preferences = (new Mok2Preferences())->init();
    setUserAge(30);
    progress();
    preferences->savePreferences();
    preferences->release();
    NX3::PropertyStore::setStandard(nullptr);
    setenv("NXKIT_HOME", savedHome.c_str(), 1);
}

/// A preference as a run of the program left it in `home`'s data folder; null when it has none.
inline NX3::PropertyValue storedPreference(const std::filesystem::path& home, const std::string& key)
{
    const NX3::PropertyStore disk((home / "data" / "userdefaults.nxps").string());
    return disk.get(key);
}

/// The intro played: the next launch opens the menu.
inline void skipIntro()
{
    writePrefsBool(PREFS_PLAY_INTRO, false);
}

/// The first `count` levels of the first pack won without stars, the next one open.
inline void winFirstLevels(int32_t count)
{
    for (int32_t level = 0; level < count; ++level) {
        setLevelUnlocked(0, level, true);
        setLevelCompleted(0, level, true);
    }
    setLevelUnlocked(0, count, true);
}
