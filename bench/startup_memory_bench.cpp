// Start-up memory: the peak resident size and the wall time of `nxapp --headless --frames 120` and of a run
// that plays into the first level, each run as a child over the sample bundle in a fresh home folder; and the
// heap bytes each star of a 3,000-star level holds when made and once its figure played the special idle,
// measured in this process with the bundle's star figure; --stars measures only those. The platform alone, the
// same libraries with no game on them drawing 120 frames, is run in the same way three times: the lowest of its
// peaks is the floor both runs are counted over (the platform's own memory no change to the game can cut), and
// its wall time is the peer of the 120-frame run's, the two run in turn and the median ratio counted. The peaks
// themselves are printed without a goal: the platform alone peaks at about 100 MB on llvmpipe, so a goal on the
// whole peak would measure the machine's libraries, not the game.
#include "game/elements/Star.h"
#include "game/scene/GameScene.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include "bench/LevelArt.h"
#include "bench/RatioReporter.h"
#include "bench/SampleLevels.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr int kStars = 3000;
// the 120-frame run's wall time over the platform's own 120 frames (0.55 s, the goal when it was a constant, is
// about 3.4 times the platform's 0.16 s on this machine)
constexpr double kWallGoal = 3.0;
// what the game may take over the platform's floor, after 120 frames and at the first level
constexpr double kShortRunGoalMegabytes = 15.0;
constexpr double kFirstLevelGoalMegabytes = 40.0;

struct ChildRun {
    bool ok = false;
    double peakBytes = 0.0;
    double wallSeconds = 0.0;
};

/// Runs the words as a child, its output dropped; its peak resident size and wall time.
ChildRun runChild(std::vector<std::string> words)
{
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) == child) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
        }
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!run.ok)
        std::fprintf(stderr, "%s %s failed\n", words.front().c_str(), words.size() > 1 ? words.back().c_str() : "");
    return run;
}

/// Runs nxapp headless with the arguments in a home folder of its own.
ChildRun runNxapp(const std::string& program, const std::vector<std::string>& arguments)
{
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("nxkit-startup-memory-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    setenv("NXKIT_HOME", home.c_str(), 1);
    setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 1);
    std::vector<std::string> words = {program, "--headless"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.push_back("--screenshot");
    words.push_back((home / "last.png").string());
    const ChildRun run = runChild(std::move(words));
    std::filesystem::remove_all(home);
    return run;
}

size_t heapInUse()
{
    ZAutoreleasePool::drain();
    return mallinfo2().uordblks;
}

/// Heap bytes each star holds: when made, and once its figure has played the special idle it plays after 20 s.
struct StarBytes {
    double made = 0.0;
    double idled = 0.0;
};

/// Heap bytes each of kStars stars holds, made in a scene as a level makes them.
StarBytes heapBytesPerStar()
{
    auto* document = new XMLDocument();
    GameScene* scene = GameScene::create();
    scene->retain();
    scene->loadLevel(parse(document, "<map><layer name=\"Objects\"></layer></map>"));
    // the first star pays for what every later one shares
    Star::create(scene, nullptr, 0)->retain();
    std::vector<Star*> stars;
    const double before = static_cast<double>(heapInUse());
    for (int i = 0; i < kStars; ++i) {
        ZDictionary* place = ZDictionary::create();
        place->setObjectForKey(ZString::createWithInt(10 + (i % 60) * 5), ZString::createWithCString("x"));
        place->setObjectForKey(ZString::createWithInt(10 + (i / 60) * 9), ZString::createWithCString("y"));
        Star* star = Star::create(scene, place, i + 1);
        star->retain();
        stars.push_back(star);
    }
    StarBytes bytes;
    bytes.made = (static_cast<double>(heapInUse()) - before) / kStars;
    for (Star* star : stars) {
        if (FlashAnimation* figure = star->getFigure())
            figure->playTimeline(Star::CLIP_SPECIAL_IDLE);
    }
    bytes.idled = (static_cast<double>(heapInUse()) - before) / kStars;
    for (Star* star : stars)
        star->release();
    scene->release();
    document->release();
    ZAutoreleasePool::drain();
    return bytes;
}

/// Bytes per star over the bundle's star figure and textures; zero when the figure cannot be loaded.
StarBytes bytesPerStar()
{
    const std::unique_ptr<GLContext> context = createHeadlessGLContext(640, 960);
    if (context)
        GLES2State::install();
    const LevelArt art;
    StarBytes result;
    if (art.manager->isResourceLoaded(FL_STAR)) {
        ScreenSizeMgr::setScreenSize(640, 960);
        ScreenSizeMgr::setDrawableSize(640, 960);
        loadSampleDesign();
        result = heapBytesPerStar();
    }
    return result;
}

/// The figures of the stars; the goal holds for the larger, after the special idle, which a level reaches in 20 s.
bool reportStars(const StarBytes& bytes)
{
    std::printf("%.0f bytes a star when made, %.0f once it played its special idle\n", bytes.made, bytes.idled);
    printGoal("bytes per star", bytes.idled / 16384.0, "16 KB", 1.0);
    return bytes.made > 0.0;
}

constexpr int kRounds = 3;

/// A run's peak over the platform's floor in MB, and its goal line; no figure when either did not run.
void reportOverFloor(const std::string& what, const ChildRun& run, double floor, double goalMegabytes)
{
    const double over = (run.peakBytes - floor) / kMegabyte;
    const bool measured = run.ok && floor > 0.0;
    if (measured)
        std::printf("%s: %.1f MB over the platform's floor\n", what.c_str(), over);
    // a run at or under the floor is within its goal; the smallest positive ratio keeps it from reading as failed
    const double ratio = measured ? std::max(over / goalMegabytes, 0.001) : 0.0;
    printGoal(what + " peak over the platform's floor", ratio, std::to_string(static_cast<int>(goalMegabytes)) + " MB",
              1.0);
}

/// The run of median wall time: one run's time is at the mercy of the machine's load.
ChildRun medianRun(std::vector<ChildRun> runs)
{
    std::sort(runs.begin(), runs.end(), [](const ChildRun& a, const ChildRun& b) { return a.wallSeconds < b.wallSeconds; });
    return runs[runs.size() / 2];
}

/// The lowest peak of the runs that succeeded; zero when none did.
double lowestPeak(const std::vector<ChildRun>& runs)
{
    double lowest = 0.0;
    for (const ChildRun& run : runs) {
        if (run.ok && (lowest == 0.0 || run.peakBytes < lowest))
            lowest = run.peakBytes;
    }
    return lowest;
}

/// Rounds of a run and its peer one after the other, so that the machine's load weighs on both alike: the
/// median run of each, the lowest peak of the peer's, and the median of the rounds' ratios of wall time (zero
/// when a run failed).
struct Rounds {
    ChildRun run;
    ChildRun peer;
    double lowestPeerPeak = 0.0;
    double ratio = 0.0;
};

template <class Run, class Peer>
Rounds alternate(Run run, Peer peer)
{
    std::vector<ChildRun> runs, peers;
    std::vector<double> ratios;
    for (int i = 0; i < kRounds; ++i) {
        runs.push_back(run());
        peers.push_back(peer());
        const bool timed = runs.back().ok && peers.back().ok && peers.back().wallSeconds > 0.0;
        ratios.push_back(timed ? runs.back().wallSeconds / peers.back().wallSeconds : 0.0);
    }
    std::sort(ratios.begin(), ratios.end());
    return {medianRun(runs), medianRun(peers), lowestPeak(peers), ratios[ratios.size() / 2]};
}

} // namespace

/// With an argument, the nxapp of an older build is run too and its 120-frame wall time is the peer instead of
/// the platform's; with --stars only the bytes per star are measured, so that a heap profiler sees the stars alone.
int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--stars")
        return reportStars(bytesPerStar()) ? 0 : 1;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::vector<std::string> shortRun = {"--frames", "120"};
    auto game = [&shortRun] { return runNxapp(NX_NXAPP_PATH, shortRun); };
    // what the same libraries take with no game on them, which no change to the game can go under
    auto platform = [] { return runChild({NX_PLATFORM_FLOOR_PATH}); };
    std::string peer = "the platform's 120 frames";
    Rounds rounds;
    double floor = 0.0;
    if (argc > 1) {
        const std::string older = argv[1];
        rounds = alternate(game, [&older, &shortRun] { return runNxapp(older, shortRun); });
        floor = lowestPeak({platform(), platform(), platform()});
        peer = "the older build's";
    } else {
        rounds = alternate(game, platform);
        floor = rounds.lowestPeerPeak;
    }
    const ChildRun& short120 = rounds.run;
    const ChildRun firstLevel =
        runNxapp(NX_NXAPP_PATH, {"--frames", "460", "--script", NX_SOURCE_DIR "/demo/first-level.script"});
    std::printf("120-frame run: peak %.1f MB, %.2f s (%s: %.2f s); first-level run: peak %.1f MB\n",
                short120.peakBytes / kMegabyte, short120.wallSeconds, peer.c_str(), rounds.peer.wallSeconds,
                firstLevel.peakBytes / kMegabyte);
    if (floor > 0.0)
        std::printf("the platform's floor (offscreen SDL window, GLES 2 context, 120 drawn frames, OpenAL context; "
                    "the lowest of three runs): peak %.1f MB\n",
                    floor / kMegabyte);
    reportOverFloor("120-frame run", short120, floor, kShortRunGoalMegabytes);
    reportOverFloor("first-level run", firstLevel, floor, kFirstLevelGoalMegabytes);
    printGoal("120-frame run wall time", rounds.ratio, peer, kWallGoal);
    const bool starsMeasured = reportStars(bytesPerStar());
    // a run that failed gives no figure, which must not read as a goal met
    return short120.ok && firstLevel.ok && rounds.peer.ok && floor > 0.0 && starsMeasured ? 0 : 1;
}
