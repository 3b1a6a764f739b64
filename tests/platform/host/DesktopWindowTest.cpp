// A shown window on an X server of its own (Xvfb, 1280 × 800) under a window manager (openbox): it opens with its
// frame inside the screen, and a window destroyed from outside ends the program's frames without an X error. The
// window lives in a second run of this test binary, so that no other test's video driver is in the way.
#include "nxkit/platform/host/GLContext.h"
#include "tests/support/ShellCommands.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kChildSwitch = "NX_DESKTOP_WINDOW_CHILD";
constexpr const char* kTitle = "Desktop window test";

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The numbers after "NAME=" in xdotool's --shell output, or after "NAME = " in xprop's.
int fieldOf(const std::string& text, const std::string& name)
{
    const size_t at = text.find(name);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + name.size());
}

class DesktopWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!onPath("Xvfb") || !onPath("xdotool") || !onPath("openbox") || !onPath("xprop"))
            GTEST_SKIP() << "Xvfb, xdotool, openbox or xprop is not installed: the window test needs them";
        folder = std::filesystem::temp_directory_path() / ("nxkit-desktop-window-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path number = folder / "display";
        xvfb = start("Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> " + number.string(), "xvfb.log");
        ASSERT_TRUE(waitFor([&] { return readFile(number).find('\n') != std::string::npos; }, 20)) << "no X server";
        display = ":" + readFile(number).substr(0, readFile(number).find('\n'));
        windowManager = start("DISPLAY=" + display + " exec openbox", "openbox.log");
        // the manager announces itself on the root window once it manages windows
        ASSERT_TRUE(waitFor([this] { return x("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; }, 30))
            << "no window manager";
    }

    void TearDown() override
    {
        for (const std::string* pid : {&child, &windowManager, &xvfb})
            if (!pid->empty()) {
                std::system(("kill " + *pid + " 2>/dev/null").c_str());
                waitFor([&] { return !processRunning(*pid); }, 30);
            }
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    /// Starts a command in the background with its output in the folder's log; its process id.
    std::string start(const std::string& command, const char* log)
    {
        return commandOutput("(" + command + " > " + (folder / log).string() + " 2>&1 & echo $!)");
    }

    std::string x(const std::string& command) const { return commandOutput("DISPLAY=" + display + " " + command + " 2>/dev/null"); }

    std::filesystem::path folder;
    std::string display;
    std::string xvfb;
    std::string windowManager;
    std::string child;
};

} // namespace

TEST_F(DesktopWindowTest, OpensInsideTheScreenAndEndsCleanlyWhenDestroyedFromOutside)
{
    const std::filesystem::path status = folder / "status";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    child = start("(DISPLAY=" + display + " SDL_VIDEODRIVER=x11 " + kChildSwitch + "=1 " + self +
                      " --gtest_filter=DesktopWindowChild.*; echo $? > " + status.string() + ")",
                  "child.log");
    std::string window;
    ASSERT_TRUE(waitFor([&] { return !(window = x(std::string("xdotool search --name \"") + kTitle + "\"")).empty(); }, 60))
        << readFile(folder / "child.log");
    window = window.substr(0, window.find('\n'));
    // decorated: the frame's extents are set once the manager has framed the window
    std::string extents;
    ASSERT_TRUE(waitFor([&] { return (extents = x("xprop -id " + window + " _NET_FRAME_EXTENTS")).find('=') != std::string::npos; }, 30));
    int left = 0, right = 0, top = 0, bottom = 0;
    ASSERT_EQ(std::sscanf(extents.c_str() + extents.find('=') + 1, " %d, %d, %d, %d", &left, &right, &top, &bottom), 4) << extents;
    EXPECT_GT(top, 0) << "the manager gives the window a title bar";
    const std::string geometry = x("xdotool getwindowgeometry --shell " + window);
    const int wx = fieldOf(geometry, "X="), wy = fieldOf(geometry, "Y=");
    const int width = fieldOf(geometry, "WIDTH="), height = fieldOf(geometry, "HEIGHT=");
    SCOPED_TRACE(geometry + extents);
    EXPECT_GE(wy - top, 0) << "the title bar is on the screen";
    EXPECT_LE(wy + height + bottom, 800) << "the frame's bottom is on the screen";
    EXPECT_GE(wx - left, 0);
    EXPECT_LE(wx + width + right, 1280);
    EXPECT_GE(height + top + bottom, 795) << "as tall as the screen allows";
    EXPECT_NEAR(width * 3, height * 2, 3) << "in the asked shape";
    // destroyed, not closed through the manager: no close request comes, the next requests on it fail
    ASSERT_TRUE(waitFor([&] { return readFile(folder / "child.log").find("Frames drawn") != std::string::npos; }, 60));
    x("xdotool windowclose " + window);
    ASSERT_TRUE(waitFor([&] { return !readFile(status).empty(); }, 60)) << readFile(folder / "child.log");
    EXPECT_EQ(std::atoi(readFile(status).c_str()), 0) << readFile(folder / "child.log");
    EXPECT_NE(readFile(folder / "child.log").find("[  PASSED  ] 1 test"), std::string::npos) << readFile(folder / "child.log");
    child.clear();
}

// The window of the test above, in the run it starts.
TEST(DesktopWindowChild, DrawsUntilItsWindowIsDestroyed)
{
    if (!std::getenv(kChildSwitch))
        GTEST_SKIP() << "runs inside DesktopWindowTest";
    GLContextDef def;
    def.title = kTitle;
    def.fitDisplay = true;
    std::unique_ptr<GLContext> context = GLContext::create(def);
    ASSERT_NE(context, nullptr);
    bool destroyed = false;
    // frames until the window is gone; the parent's bound ends a run that never sees it
    for (int frame = 0; !destroyed && !GLContext::windowGone(); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            destroyed = destroyed || GLContext::isWindowDestroyedEvent(event);
        context->swap();
        if (frame == 10)
            std::fprintf(stderr, "Frames drawn\n");
        SDL_Delay(16);
    }
    context.reset();
    SUCCEED();
}
