#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/SeededHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

// What a player hears on the way into the game: the built program runs headless and mixes each frame's 1/60 s of
// sound into a WAV file after the frame (`--record-sound`), which sox measures window by window. Frame N of a run
// lies at N / 60 s in the recording however slow the machine runs the frames; each window opens where its sound can
// first be and stays open as long as nothing else can sound; a run's last sound is listened for up to the end.
namespace {

enum class Start { First, Returning };

struct SoundWindow {
    const char* what;
    Start start;
    double from;
    double to; // kToTheEnd: up to the recording's end
    bool heard;
};

constexpr double kToTheEnd = -1.0;

// A first start takes the age gate: the committed start-up demo drags its wheel from frame 260 and presses OK on
// frame 290. A returning player (age given, intro played) goes on to the menu, whose music starts near frame 160.
const SoundWindow kWindows[] = {
    {"the flask fills in silence", Start::First, 0.0, 0.5, false},
    {"the splash's bubbles, before any tap", Start::First, 0.5, 4.3, true},
    {"the age gate's OK and what follows it", Start::First, 4.8, kToTheEnd, true},
    {"the flask fills in silence", Start::Returning, 0.0, 0.5, false},
    {"the splash's bubbles", Start::Returning, 0.5, 2.5, true},
    {"the menu's music", Start::Returning, 3.0, kToTheEnd, true},
};

constexpr int kFrames = 330;

struct Loudness {
    double rms = -1.0;
    double maximum = -1.0;
};

double statValue(const std::string& report, const std::string& name)
{
    const size_t at = report.find(name);
    if (at == std::string::npos)
        return -1.0;
    std::istringstream in(report.substr(report.find(':', at) + 1));
    double value = -1.0;
    in >> value;
    return value;
}

/// What `sox <wav> -n <effects> stat` reports.
std::string soxStat(const std::filesystem::path& wav, const std::string& effects)
{
    const std::string command = "sox " + wav.string() + " -n " + effects + " stat 2>&1";
    std::string report;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            report += buffer;
        pclose(pipe);
    }
    return report;
}

/// The recording from `from` for `seconds`, or to its end when `seconds` is negative.
Loudness measure(const std::filesystem::path& wav, double from, double seconds)
{
    const std::string length = seconds < 0.0 ? "" : " " + std::to_string(seconds);
    const std::string report = soxStat(wav, "trim " + std::to_string(from) + length);
    return {statValue(report, "RMS     amplitude"), statValue(report, "Maximum amplitude")};
}

/// The loudness of each tenth of a second, for a failure's message.
std::string envelope(const std::filesystem::path& wav)
{
    const double length = statValue(soxStat(wav, ""), "Length (seconds)");
    std::ostringstream out;
    out << "the recording, " << length << " s long, by tenths of a second:\n";
    for (int tenth = 0; tenth < static_cast<int>(length * 10); ++tenth)
        out << tenth / 10.0 << " s: " << measure(wav, tenth / 10.0, 0.1).rms << "\n";
    return out.str();
}

class StartupSoundTest : public DemoRunTest {
protected:
    /// The recording of one run of `kFrames` frames.
    std::filesystem::path record(Start start)
    {
        const std::string name = start == Start::First ? "first" : "returning";
        const std::filesystem::path home = folder / (name + "-home");
        const std::filesystem::path wav = folder / (name + ".wav");
        std::filesystem::create_directories(home);
        if (start == Start::Returning)
            seedHome(home, "{}", [] { skipIntro(); });
        const std::string flags = "--record-sound " + wav.string() + (start == Start::First ? " " + demoScriptFlag("start-up") : "");
        runProgramToFrame(home, flags, kFrames - 1, folder / (name + ".png"), folder / (name + ".log"));
        return wav;
    }
};

} // namespace

TEST_F(StartupSoundTest, EachSoundOfTheStartIsHeardInItsWindow)
{
    ASSERT_EQ(std::system("sox --version > /dev/null 2>&1"), 0) << "sox is missing: scripts/install-deps.sh installs it";
    for (const Start start : {Start::First, Start::Returning}) {
        const std::filesystem::path wav = record(start);
        ASSERT_TRUE(std::filesystem::exists(wav)) << "the sound library wrote no recording";
        for (const SoundWindow& window : kWindows) {
            if (window.start != start)
                continue;
            SCOPED_TRACE(window.what);
            const double seconds = window.to == kToTheEnd ? -1.0 : window.to - window.from;
            const Loudness loudness = measure(wav, window.from, seconds);
            ASSERT_GE(loudness.maximum, 0.0) << "sox read nothing of " << wav;
            if (window.heard)
                EXPECT_GT(loudness.rms, 0.002) << envelope(wav);
            else
                EXPECT_LT(loudness.maximum, 0.001) << envelope(wav);
        }
    }
}
