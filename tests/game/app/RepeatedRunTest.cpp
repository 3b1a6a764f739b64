#include "tests/game/app/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <string>

namespace {

/// 12:00 UTC on 19 June 2026.
constexpr long long kClock = 1781870400;
/// The road's frames: past the result screens, the first mission's reward and the missions list.
constexpr int kRoadFrames = 2240;

/// What a run leaves that no two data folders share: the file system's own record (device, inode, time) of the
/// cloud file last seen, by which a later start tells whether another program wrote it meanwhile.
const char* const kFileSystemStamps[] = {"home/data/cloud-kvs-seen.txt"};

/// The road through the map (`demo/map-road.script`: start-up, age gate, intro, two levels won with their result
/// screens and confetti, the map with the first mission's reward), run headless over fresh data folders.
class RepeatedRunTest : public DemoRunTest {
protected:
    /// Runs the road in `folder`/`name` over the data folder "home" there, with the clock set and `flags`; the
    /// script's screenshots land in "shots" and the output in "run.log" beside them. Returns the exit status.
    int road(const std::string& name, const std::string& flags) const
    {
        const std::filesystem::path dir = folder / name;
        std::filesystem::create_directories(dir / "home");
        std::filesystem::create_directories(dir / "shots");
        const std::string command = "cd " + (dir / "shots").string() +
                                    " && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null NXKIT_HOME=" +
                                    (dir / "home").string() + " NXKIT_ASSETS=" + NX_BUNDLE_DIR + " " + NX_APP_PATH +
                                    " --headless --draw-every 8 --frames " + std::to_string(kRoadFrames) +
                                    " --screenshot last.png --clock " + std::to_string(kClock) + " " +
                                    demoScriptFlag("map-road") + " " + flags + " > ../run.log 2>&1";
        return std::system(command.c_str());
    }

    /// Runs the roads of `flags` (name to flags) side by side, so a busy machine is part of the test; each must
    /// end with 0.
    void roads(const std::map<std::string, std::string>& flags) const
    {
        std::map<std::string, std::future<int>> runs;
        // copies, not structured bindings: clang 14 cannot capture those
        for (const auto& entry : flags)
            runs[entry.first] = std::async(std::launch::async, [this, name = entry.first, flag = entry.second] { return road(name, flag); });
        for (auto& [name, run] : runs)
            EXPECT_EQ(run.get(), 0) << name << ": " << read(folder / name / "run.log");
    }

    /// Every file the run `name` left in its data folder and screenshots, by path, with its bytes.
    std::map<std::string, std::string> filesOf(const std::string& name) const
    {
        const std::filesystem::path dir = folder / name;
        std::map<std::string, std::string> files;
        for (const char* part : {"home", "shots"}) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / part)) {
                if (entry.is_regular_file())
                    files[std::filesystem::relative(entry.path(), dir).string()] = read(entry.path());
            }
        }
        for (const char* stamp : kFileSystemStamps)
            files.erase(stamp);
        return files;
    }

    static std::string read(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    static size_t countEnding(const std::map<std::string, std::string>& files, const std::string& suffix)
    {
        size_t count = 0;
        for (const auto& entry : files)
            count += entry.first.ends_with(suffix) ? 1 : 0;
        return count;
    }
};

/// The local date of the set clock as the analytics report writes the cohort day.
std::string cohortDay()
{
    const auto seconds = static_cast<std::time_t>(kClock);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}

} // namespace

// Two runs with the same clock and seed, one after the other on fresh data folders, leave byte for byte the same
// saved files (preferences, cloud copy, device id, analytics) and the same screenshots: the mission's reward, the
// confetti, the first launch's date and every other draw follow the run; a run with another seed, beside the first,
// draws otherwise (its device id, the confetti on its result screen).
TEST_F(RepeatedRunTest, TheSameClockAndSeedRepeatEveryFileAndPicture)
{
    roads({{"first", "--seed 7"}, {"other", "--seed 8"}});
    // seconds later than the first, so a date read from the machine's clock would differ
    roads({{"second", "--seed 7"}});
    const std::map<std::string, std::string> first = filesOf("first");
    const std::map<std::string, std::string> second = filesOf("second");
    ASSERT_EQ(countEnding(first, ".png"), 14u) << "the script's 13 screenshots and the last frame's";
    for (const char* saved : {"home/data/userdefaults.nxps", "home/data/cloud-kvs.nxps", "home/data/device-id",
                              "home/data/analytics/events.jsonl"})
        EXPECT_EQ(first.count(saved), 1u) << saved;
    for (const auto& [path, bytes] : first) {
        const auto other = second.find(path);
        if (other == second.end())
            ADD_FAILURE() << path << " is missing from the second run";
        else
            EXPECT_TRUE(other->second == bytes) << path << " differs between the two runs";
    }
    EXPECT_EQ(second.size(), first.size()) << "the second run left other files";

    // the first launch is dated by the set clock, so the analytics cohort day is the clock's
    const std::string events = first.at("home/data/analytics/events.jsonl");
    EXPECT_NE(events.find("\"cohort_day\":\"" + cohortDay() + "\""), std::string::npos) << events.substr(0, 2000);

    const std::map<std::string, std::string> other = filesOf("other");
    EXPECT_NE(other.at("home/data/device-id"), first.at("home/data/device-id")) << "the device id follows the seed";
    EXPECT_NE(other.at("shots/05-first-result.png"), first.at("shots/05-first-result.png"))
        << "the result screen's confetti follows the seed";
}
