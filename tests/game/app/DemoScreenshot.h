#pragma once

// Screenshots of headless runs of the built program, read back for probing.
#include "nxkit/ui/DecodedImage.h"
#include "nxkit/ui/Inflater.h"
#include "nxkit/ui/PngDecoder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

/// The first level's colours.
constexpr Rgb kLevelBackground{188, 230, 178};
constexpr Rgb kCharacter{92, 168, 56};
constexpr Rgb kCandy{237, 76, 140};
constexpr Rgb kRope{140, 92, 46};
constexpr Rgb kStar{255, 204, 51};
/// The free-to-play result screen's sample colours.
constexpr Rgb kResultBackground{143, 211, 240};
constexpr Rgb kResultCharacter{92, 168, 56};
constexpr Rgb kGoldMedal{242, 194, 48};
constexpr Rgb kCoinsTag{255, 210, 63};
/// The age gate's colours; OK is drawn at 0.3 alpha over the background until the wheel is turned.
constexpr Rgb kOkButton{38, 125, 48};
constexpr Rgb kAgeBackground{245, 230, 200};
constexpr Rgb kDimOkButton{static_cast<int>(0.3 * kOkButton.r + 0.7 * kAgeBackground.r),
                           static_cast<int>(0.3 * kOkButton.g + 0.7 * kAgeBackground.g),
                           static_cast<int>(0.3 * kOkButton.b + 0.7 * kAgeBackground.b)};

inline bool near(Rgb a, Rgb b, int tolerance = 12)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// WCAG's contrast ratio of two colours, 1 to 21.
inline double contrast(Rgb a, Rgb b)
{
    auto luminance = [](Rgb c) {
        auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline std::ostream& operator<<(std::ostream& out, Rgb c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Inflater inflater;
        image = decodePng(inflater, bytes.data(), bytes.size());
    }

    bool loaded() const { return image && image->width == 640 && image->height == 960; }
    /// 0 when nothing was read.
    int width() const { return image ? static_cast<int>(image->width) : 0; }
    /// 0 when nothing was read.
    int height() const { return image ? static_cast<int>(image->height) : 0; }

    /// Top row first, as the screen shows it; the decoder gives BGRA.
    Rgb at(int x, int y) const
    {
        const uint8_t* p = &image->pixels[(static_cast<size_t>(y) * image->width + x) * 4];
        return {p[2], p[1], p[0]};
    }

    /// The part of the rectangle outside the picture counts nothing.
    int countInRect(int left, int top, int right, int bottom, bool (*test)(Rgb)) const
    {
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, height()); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width()); ++x)
                count += test(at(x, y)) ? 1 : 0;
        return count;
    }

    /// The darkest pixel of the rectangle (least sum of components): a text's ink where it is darker than its ground.
    Rgb darkestIn(int left, int top, int right, int bottom) const
    {
        Rgb darkest{255, 255, 255};
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const Rgb c = at(x, y);
                if (c.r + c.g + c.b < darkest.r + darkest.g + darkest.b)
                    darkest = c;
            }
        return darkest;
    }

private:
    std::unique_ptr<DecodedImage> image;
};

/// Runs the built program headless with `flags` over the data folder `home` up to `frame` and shoots that frame to
/// `png`; the run's output goes to `log`. It draws one frame in eight besides those the shots and touches need: the
/// same pixels at a fraction of the time. `soundOutput` is the sound library's environment (no device by default).
inline Screenshot runProgramToFrame(const std::filesystem::path& home, const std::string& flags, int frame,
                                    const std::filesystem::path& png, const std::filesystem::path& log,
                                    const std::string& soundOutput = "ALSOFT_DRIVERS=null")
{
    const std::string command = "SDL_VIDEODRIVER=offscreen " + soundOutput + " NXKIT_HOME=" + home.string() +
                                " NXKIT_ASSETS=" + NX_BUNDLE_DIR + " " + NX_APP_PATH + " --headless --draw-every 8 --frames " +
                                std::to_string(frame + 1) + " --screenshot-frame " + std::to_string(frame) +
                                " --screenshot " + png.string() + " " + flags + " > " + log.string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "the run failed";
    return Screenshot(png);
}

/// The same run from inside `folder`, where the screenshots a script names are written; the last frame's goes there
/// as "last.png".
inline Screenshot runProgramInFolder(const std::filesystem::path& folder, const std::filesystem::path& home,
                                     const std::string& flags, int frame, const std::filesystem::path& log)
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path own = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    Screenshot last = runProgramToFrame(home, flags, frame, folder / "last.png", log);
    std::filesystem::current_path(own);
    return last;
}

/// Runs the built program once with `flags` over the data folder `home`, playing `script` (a file) with a screenshot
/// of each of `frames` (ascending) to `folder`/<frame>.png (`shotOf`); the run ends after the last of them. Its output
/// goes to `log` (`logUntilFrame` cuts it).
inline void runProgramToFrames(const std::filesystem::path& home, const std::filesystem::path& script,
                               const std::string& flags, const std::vector<int>& frames,
                               const std::filesystem::path& folder, const std::filesystem::path& log)
{
    ASSERT_FALSE(frames.empty());
    const std::filesystem::path shots = folder / (script.stem().string() + "-shots.script");
    {
        std::ifstream in(script);
        std::ofstream out(shots);
        out << in.rdbuf() << "\n";
        // the last frame is the run's own screenshot
        for (size_t i = 0; i + 1 < frames.size(); ++i)
            out << frames[i] << " screenshot " << (folder / (std::to_string(frames[i]) + ".png")).string() << "\n";
    }
    const int last = frames.back();
    runProgramToFrame(home, "--script " + shots.string() + " " + flags, last,
                      folder / (std::to_string(last) + ".png"), log);
}

/// The screenshot of `frame` a run of several frames wrote to `folder`.
inline Screenshot shotOf(const std::filesystem::path& folder, int frame)
{
    return Screenshot(folder / (std::to_string(frame) + ".png"));
}

/// What a run of several frames logged up to the end of `frame`'s draw, as a run ending on that frame would have; the
/// whole log for the run's last frame.
inline std::string logUntilFrame(const std::string& log, int frame)
{
    const size_t mark = log.find("Screenshot of frame " + std::to_string(frame) + " written");
    return mark == std::string::npos ? log : log.substr(0, log.find('\n', mark));
}

/// A committed demo script's path.
inline std::filesystem::path demoScriptPath(const std::string& script)
{
    return std::filesystem::path(NX_SOURCE_DIR) / "demo" / (script + ".script");
}

/// A committed demo script's flag.
inline std::string demoScriptFlag(const std::string& script)
{
    return std::string("--script ") + NX_SOURCE_DIR + "/demo/" + script + ".script";
}

/// A fresh home whose data folder's library holds `libraryFiles`, as if downloaded in an earlier run.
inline std::filesystem::path demoHome(const std::filesystem::path& home,
                                      const std::vector<std::filesystem::path>& libraryFiles)
{
    std::filesystem::create_directories(home / "data" / "library");
    for (const std::filesystem::path& file : libraryFiles)
        std::filesystem::copy_file(file, home / "data" / "library" / file.filename());
    return home;
}

/// Runs the committed demo script headless in a fresh data folder under `folder` up to `frame` and shoots
/// that frame; the run's output goes to `log`. `libraryFiles` are placed in the data folder's library first,
/// as if downloaded in an earlier run; `extraFlags` go to the program as well. Needs the program and bundle the
/// test was built with. One run per frame: `runDemoToFrames` shoots several frames in one.
inline Screenshot runDemoToFrame(const std::filesystem::path& folder, const std::string& script, int frame,
                                 const std::filesystem::path& log,
                                 const std::vector<std::filesystem::path>& libraryFiles = {},
                                 const std::string& extraFlags = "")
{
    const std::filesystem::path home = demoHome(folder / ("home-" + std::to_string(frame)), libraryFiles);
    return runProgramToFrame(home, demoScriptFlag(script) + " " + extraFlags, frame,
                             folder / (std::to_string(frame) + ".png"), log);
}

/// `runDemoToFrame` for several frames of one run (`runProgramToFrames`), in the data folder `folder`/home.
inline void runDemoToFrames(const std::filesystem::path& folder, const std::string& script, const std::vector<int>& frames,
                            const std::filesystem::path& log,
                            const std::vector<std::filesystem::path>& libraryFiles = {},
                            const std::string& extraFlags = "")
{
    runProgramToFrames(demoHome(folder / "home", libraryFiles), demoScriptPath(script), extraFlags, frames, folder, log);
}

/// A folder of the test process's own under the temporary folder, named after the running suite. A parameterised
/// suite's "/" becomes "-": a shared parent folder would be left behind, and be another user's to write in.
inline std::filesystem::path demoRunFolder()
{
    std::string suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    std::replace(suite.begin(), suite.end(), '/', '-');
    return std::filesystem::temp_directory_path() / ("nxkit-" + suite + "-" + std::to_string(getpid()));
}

/// A folder of the test process's own for the runs of a demo script, removed afterwards.
class DemoRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = demoRunFolder();
        std::filesystem::remove_all(folder);
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

inline bool isDark(Rgb c)
{
    return c.r + c.g + c.b < 200;
}

inline bool isLight(Rgb c)
{
    return c.r > 230 && c.g > 230 && c.b > 230;
}

/// The map's status bar: its coins figure (left, top, right, bottom).
constexpr int kCoinsFigure[] = {90, 22, 200, 60};

/// The cream panel of a mission's completion banner.
constexpr Rgb kMissionBanner{246, 227, 180};

/// The result screen over a won level: its sky (where a mission's completion banner does not stand over its
/// bottom edge) and the character on its hill.
inline void expectResultScreen(const Screenshot& shot)
{
    const int sky = shot.countInRect(0, 880, 640, 960, [](Rgb c) { return near(c, kResultBackground); });
    const int banner = shot.countInRect(100, 880, 540, 960, [](Rgb c) { return near(c, kMissionBanner); });
    EXPECT_GT(sky, 12000) << "the result screen's sky";
    EXPECT_GT(sky + banner, 30000) << "the result screen's sky, or a mission's banner over it";
    EXPECT_GT(shot.countInRect(270, 190, 370, 280, [](Rgb c) { return near(c, kResultCharacter, 20); }), 4000)
        << "the character";
}

/// The whole text of a run's log; empty when there is none.
inline std::string readLog(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// How often `what` occurs in `text`, not overlapping.
inline size_t countOf(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}
