#pragma once

#include "tests/game/shell/upper/DemoScreenshot.h"
#include "tests/game/shell/upper/ShellApp.h"

#include "game/shell/PlayerSettings.h"
#include "game/shell/upper/ShellSettings.h"
#include "nxkit/core/ApplicationDataFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// A returning player (age given, intro played) whose progress the application writes itself, in this process;
/// then the built program is launched from the play-next-level shortcut over a copy of that data folder, once per
/// screenshot.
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

    /// Runs the program from the shortcut over a copy of the data folder (and `configFiles`, name and text, in
    /// its config folder) with `arguments` up to the frame, and shoots that frame; the run's output is in
    /// `logOf(frame)`.
    Screenshot runFromShortcut(int frame, const std::string& arguments,
                               const std::vector<std::pair<std::string, std::string>>& configFiles = {}) const
    {
        const std::filesystem::path home = folder / ("home-" + std::to_string(frame));
        const std::filesystem::path png = folder / (std::to_string(frame) + ".png");
        std::filesystem::create_directories(home / "config");
        std::filesystem::copy(NX3::applicationDataFolder(), home / "data", std::filesystem::copy_options::recursive);
        for (const auto& [name, text] : configFiles)
            std::ofstream(home / "config" / name) << text;
        const std::string command =
            "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null NXKIT_HOME=" + home.string() + " NXKIT_ASSETS=" +
            NX_BUNDLE_DIR + " " + NX_APP_PATH + " --headless --shortcut PlayNextLevelWith3DTouch --frames " +
            std::to_string(frame + 1) + " --screenshot-frame " + std::to_string(frame) + " --screenshot " +
            png.string() + " " + arguments + " > " + logOf(frame).string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "the run failed";
        return Screenshot(png);
    }

    std::filesystem::path logOf(int frame) const { return folder / ("run-" + std::to_string(frame) + ".log"); }

    std::filesystem::path folder;
};
