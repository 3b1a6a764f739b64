#pragma once

#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/ShellApp.h"

#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/app/ShellSettings.h"
#include "nxkit/core/ApplicationDataFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// Levels 0 to `count` - 1 of the pack won without stars.
inline void winLevelsOfPack(int32_t pack, int32_t count)
{
    for (int32_t level = 0; level < count; ++level) {
        setLevelUnlocked(pack, level, true);
        setLevelCompleted(pack, level, true);
    }
}

/// The first three levels won, so that the next level to play is the fourth, with no level after it open.
inline void openTheFourthLevel()
{
    winLevelsOfPack(0, 3);
    setLevelUnlocked(0, 3, true);
}

/// The first four levels won, so that the next level to play is the first of the second pack, the helicopter's.
inline void openTheHelicopterLevel()
{
    winLevelsOfPack(0, 4);
    setLevelUnlocked(1, 0, true);
}

/// A returning player (age given, intro played) whose progress the application writes itself, in this process;
/// then the built program is launched from the play-next-level shortcut over a copy of that data folder.
class SeededDemoTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        folder = demoRunFolder();
        std::filesystem::remove_all(folder);
    }

    void TearDown() override
    {
        ShellAppTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    /// Launches the application, lets `progress` write the player's levels and leaves as the platform would.
    void writeProgress(const std::function<void()>& progress)
    {
        launch();
        setUserAge(30);
        ShellSettings::setBool("PREFS_PLAY_INTRO", false);
        progress();
        ShellSettings::save();
        app->onWillResignActive();
        if (Preferences::instance)
            Preferences::instance->savePreferences();
    }

    /// Runs the program from the shortcut over a copy of the data folder (and `configFiles`, name and text, in
    /// its config folder) with `arguments` up to the frame, and shoots that frame; the run's output is in
    /// `logOf(frame)`. One run per frame: `runShooting` shoots several frames in one.
    Screenshot runFromShortcut(int frame, const std::string& arguments,
                               const std::vector<std::pair<std::string, std::string>>& configFiles = {}) const
    {
        const std::filesystem::path home = seededHome("home-" + std::to_string(frame), configFiles);
        return runProgramToFrame(home, "--shortcut PlayNextLevelWith3DTouch " + arguments, frame,
                                 folder / (std::to_string(frame) + ".png"), logOf(frame));
    }

    std::filesystem::path logOf(int frame) const { return folder / ("run-" + std::to_string(frame) + ".log"); }

    /// Runs the program once from the shortcut over a copy of the data folder (and `configFiles`), playing the
    /// committed `script` with `arguments`, up to the last of `frames` (ascending), shooting each of them
    /// (`shotOfFrame`); `logUntil(frame)` is what it logged up to a frame's end.
    void runShooting(const std::vector<int>& frames, const std::string& script, const std::string& arguments = "",
                     const std::vector<std::pair<std::string, std::string>>& configFiles = {}) const
    {
        runProgramToFrames(seededHome("home", configFiles), demoScriptPath(script),
                           "--shortcut PlayNextLevelWith3DTouch " + arguments, frames, folder, folder / "run.log");
    }

    Screenshot shotOfFrame(int frame) const { return shotOf(folder, frame); }

    std::string logUntil(int frame) const { return logUntilFrame(readLog(folder / "run.log"), frame); }

    /// A copy of the written data folder in the home `name`, with `configFiles` in its config folder and
    /// `cacheFiles` in its caches folder.
    std::filesystem::path seededHome(const std::string& name,
                                     const std::vector<std::pair<std::string, std::string>>& configFiles) const
    {
        const std::filesystem::path home = folder / name;
        std::filesystem::create_directories(home / "config");
        std::filesystem::copy(NX3::applicationDataFolder(), home / "data", std::filesystem::copy_options::recursive);
        for (const auto& [file, text] : configFiles)
            std::ofstream(home / "config" / file) << text;
        if (!cacheFiles.empty())
            std::filesystem::create_directories(home / "cache");
        for (const auto& [file, text] : cacheFiles)
            std::ofstream(home / "cache" / file) << text;
        return home;
    }

    std::filesystem::path folder;
    /// Files (name and text) an earlier run left in the caches folder, written into every seeded home.
    std::vector<std::pair<std::string, std::string>> cacheFiles;
};
