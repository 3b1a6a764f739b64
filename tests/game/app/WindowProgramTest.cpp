// The built program in a real window on an X server of its own (Xvfb, 1280 × 800), driven with xdotool as a player's
// mouse would: the window opens at the largest size of the game's shape that fits the screen, takes another size,
// and a click lands on the button under the pointer at every size.
#include "tests/game/app/DemoScreenshot.h"
#include "tests/support/ShellCommands.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace {

/// The design's "Privacy Policy" button on the age gate, which shows the bundled page when pressed.
constexpr float kPrivacyX = 320.0f;
constexpr float kPrivacyY = 897.0f;

class WindowProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!onPath("Xvfb") || !onPath("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed: the window test needs both";
        folder = std::filesystem::temp_directory_path() / ("nxkit-window-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // the server picks a free display itself: a number of our own could be another test's server
        const std::filesystem::path number = folder / "display";
        xvfb = start("Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> " + number.string(), folder / "xvfb.log");
        ASSERT_TRUE(waitFor([&] { return !readLog(number).empty() && readLog(number).back() == '\n'; }, 20))
            << "no X server";
        display = ":" + readLog(number).substr(0, readLog(number).find('\n'));
        ASSERT_TRUE(waitFor([this] { return !x("xdotool getdisplaygeometry").empty(); }, 20)) << "no X server";
    }

    void TearDown() override
    {
        stop(program);
        stop(xvfb);
        if (!folder.empty() && !waitFor([this] {
                std::error_code error;
                return std::filesystem::remove_all(folder, error) != static_cast<std::uintmax_t>(-1);
            }, 5))
            ADD_FAILURE() << "the test folder stays: " << folder;
    }

    /// Starts a command in the background; its process id.
    std::string start(const std::string& command, const std::filesystem::path& log)
    {
        return commandOutput("(" + command + " > " + log.string() + " 2>&1 & echo $!)");
    }

    /// Ends the process (by its id, started here) and waits until it is gone (a quitting program still writes its preferences).
    static void stop(const std::string& pid)
    {
        if (pid.empty())
            return;
        std::system(("kill " + pid + " 2>/dev/null").c_str());
        // a loaded machine spends long in the rasteriser's teardown: the bound only stops a hung program
        waitFor([&] { return !processRunning(pid); }, 90);
    }

    std::string x(const std::string& command) const { return commandOutput("DISPLAY=" + display + " " + command + " 2>/dev/null"); }

    /// The program on a fresh data folder, at the age gate (frame 300); false when it never gets there.
    bool openAgeGate()
    {
        ++runs;
        const std::filesystem::path home = folder / ("home-" + std::to_string(runs));
        std::filesystem::create_directories(home);
        log = folder / ("run-" + std::to_string(runs) + ".log");
        // the suite runs with the offscreen driver: this run wants the X server's window
        program = start("DISPLAY=" + display + " SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null NXKIT_HOME=" + home.string() +
                            " NXKIT_ASSETS=" + NX_BUNDLE_DIR + " exec " + NX_APP_PATH + " --report-frames --frames 100000",
                        log);
        // a window's 300 paced frames on the software rasteriser slow down with the machine's load; both runs keep
        // within the suite's 300 s for one test
        if (!waitFor([this] { return readLog(log).find("Frame 300 done") != std::string::npos; }, 120))
            return false;
        return waitFor([this] {
            window = x("xdotool search --name \"Gubbo's Candy Ropes\"");
            window = window.substr(0, window.find('\n'));
            return !window.empty();
        }, 30);
    }

    /// The window's size in points as the X server has it.
    std::pair<int, int> windowSize() const
    {
        std::istringstream text(x("xdotool getwindowgeometry --shell " + window));
        int width = 0;
        int height = 0;
        for (std::string line; std::getline(text, line);) {
            if (line.rfind("WIDTH=", 0) == 0)
                width = std::atoi(line.c_str() + 6);
            if (line.rfind("HEIGHT=", 0) == 0)
                height = std::atoi(line.c_str() + 7);
        }
        return {width, height};
    }

    /// A left click at the design point, placed on the window as its size scales the design.
    void clickDesignPoint(float x0, float y0) const
    {
        const auto [width, height] = windowSize();
        const int px = static_cast<int>(x0 * static_cast<float>(width) / 640.0f);
        const int py = static_cast<int>(y0 * static_cast<float>(height) / 960.0f);
        x("xdotool mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py) + " click 1");
    }

    bool privacyPageShown() const
    {
        const std::string text = readLog(log);
        return text.find("Web view shows [file://") != std::string::npos && text.find("pp.htm]") != std::string::npos;
    }

    std::filesystem::path folder;
    std::filesystem::path log;
    std::string display;
    std::string xvfb;
    std::string program;
    std::string window;
    int runs = 0;
};

} // namespace

TEST_F(WindowProgramTest, OpensToFitTheScreenTakesAnotherSizeAndClicksLandOnTheirButton)
{
    // the fitted window, then the player's own size
    for (const auto& size : {std::pair<int, int>{0, 0}, std::pair<int, int>{400, 600}}) {
        SCOPED_TRACE(testing::Message() << "size " << size.first << " x " << size.second);
        ASSERT_TRUE(openAgeGate()) << readLog(log);
        if (size.first == 0) {
            EXPECT_EQ(windowSize(), (std::pair<int, int>{533, 800})) << "as tall as the screen, in the game's shape";
        } else {
            x("xdotool windowsize " + window + " " + std::to_string(size.first) + " " + std::to_string(size.second));
            ASSERT_TRUE(waitFor([&] { return windowSize() == size; }, 30)) << "the window takes the size";
            // the frame loop lays the game out again at the next frame
            const std::string frames = readLog(log);
            const size_t before = frames.size();
            ASSERT_TRUE(waitFor([&] { return readLog(log).size() > before + 200; }, 30));
        }
        clickDesignPoint(kPrivacyX, kPrivacyY);
        EXPECT_TRUE(waitFor([this] { return privacyPageShown(); }, 20)) << "the click pressed Privacy Policy";
        EXPECT_EQ(readLog(log).find("couldn't be opened"), std::string::npos);
        stop(program);
        program.clear();
    }
}
