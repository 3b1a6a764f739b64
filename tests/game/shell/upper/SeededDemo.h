#pragma once

#include "tests/game/shell/upper/DemoScreenshot.h"
#include "tests/game/shell/upper/ShellApp.h"

#include "game/shell/PlayerSettings.h"
#include "game/shell/upper/ShellSettings.h"
#include "nxkit/core/ApplicationDataFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// A returning player (age given, intro played) whose progress the application writes itself, in this process;
/// then the built program is launched from the play-next-level shortcut over a copy of that data folder, once, shooting
/// the frames the test probes.
class SeededDemoTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        const std::string suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        folder = std::filesystem::temp_directory_path() / ("nxkit-" + suite + "-" + std::to_string(getpid()));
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

    /// Runs the program once from the shortcut over a copy of the data folder (and `configFiles`, name and text,
    /// in its config folder), playing the committed `script` with `arguments`, up to the last of `frames`
    /// (ascending), shooting each of them (`shotOfFrame`); `logOf(frame)` is what it logged up to a frame's end.
    void runFromShortcut(const std::vector<int>& frames, const std::string& script, const std::string& arguments = "",
                         const std::vector<std::pair<std::string, std::string>>& configFiles = {}) const
    {
        const std::filesystem::path home = folder / "home";
        std::filesystem::create_directories(home / "config");
        std::filesystem::copy(NX3::applicationDataFolder(), home / "data", std::filesystem::copy_options::recursive);
        for (const auto& [name, text] : configFiles)
            std::ofstream(home / "config" / name) << text;
        runProgramToFrames(home, demoScriptPath(script), "--shortcut PlayNextLevelWith3DTouch " + arguments, frames,
                           folder, folder / "run.log");
    }

    Screenshot shotOfFrame(int frame) const { return shotOf(folder, frame); }

    std::string logOf(int frame) const { return logUntilFrame(readLog(folder / "run.log"), frame); }

    std::filesystem::path folder;
};
