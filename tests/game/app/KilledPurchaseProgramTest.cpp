#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/ProgramProcess.h"
#include "tests/game/app/SeededHome.h"

#include "nxkit/core/JsonValue.h"
#include "nxkit/platform/host/AtomicFileWrite.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kKills = 20;
/// The store's answer waits this many frames after the payment (frame 354), as a real one waits for the player and
/// its server: kills in between leave a purchase paid for and not yet heard of.
constexpr int kAnswerFrames = 30;
/// Past the pack's purchase, its answer and the thank-you.
constexpr int kRunFrames = 430;
constexpr int kFramesToSettle = 120;
constexpr int kCoinsPerPack = 150;
const char kCoinsPack[] = "org.nxkit.mok2.coins1";
const char kPaidCoins[] = "org.nxkit.mok2.coins";
const char kQueueName[] = "fake-store-queue.json";
/// A run on a busy machine takes a few seconds; this is its cap.
constexpr auto kRunCap = std::chrono::seconds(90);

/// How a run ended: killed at the frame that was asked, or on its own.
struct RunEnd {
    bool killed = false;
    bool exitedCleanly = false;
    /// What the run's log says of the store and the coins.
    std::string purchaseLines;
};

/// The lines of the log that tell what happened to a purchase.
std::string purchaseLinesOf(const std::string& log)
{
    std::string lines;
    size_t start = 0;
    while (start < log.size()) {
        const size_t end = std::min(log.find('\n', start), log.size());
        const std::string line = log.substr(start, end - start);
        if (line.find("FakeStore") != std::string::npos || line.find("Coins pack") != std::string::npos)
            lines += "    " + line + "\n";
        start = end + 1;
    }
    return lines;
}

// The program killed at random frames while it buys a coins pack in the fake store, and started again each time
// over the same data folder, as a player's device may kill it: every pack the store sold is granted exactly once in
// the saved preferences, and the store is left with no unfinished transaction.
class KilledPurchaseProgramTest : public DemoRunTest {
protected:
    void SetUp() override
    {
        DemoRunTest::SetUp();
        home = folder / "home";
        seedHome(home, "{}", [] { skipIntro(); });
        std::string sample;
        ASSERT_TRUE(NX3::Host::readWholeFile(std::string(NX_BUNDLE_DIR) + "/../fake-store.json", sample));
        JsonValue catalogue = JsonValue::parse(sample);
        catalogue["queue"] = JsonValue::fromString(kQueueName);
        catalogue["delay"] = JsonValue(kAnswerFrames);
        ASSERT_TRUE(NX3::Host::writeFileAtomically((folder / "store.json").string(), catalogue.toString()));
    }

    void TearDown() override
    {
        // NX_KILL_KEEP keeps the runs' logs and the data folder for a look
        if (!std::getenv("NX_KILL_KEEP"))
            DemoRunTest::TearDown();
    }

    /// Runs the program over the home for `frames`, with the script when given; with `killFrame` >= 0 kills it with
    /// SIGKILL once it reports that frame done.
    RunEnd run(const std::string& name, const std::string& script, int frames, int killFrame) const
    {
        const std::filesystem::path log = folder / (name + ".log");
        std::vector<std::string> args = {NX_APP_PATH, "--headless", "--report-frames", "--draw-every", "8",
            "--frames", std::to_string(frames), "--screenshot", (folder / (name + ".png")).string(),
            "--fake-store", (folder / "store.json").string()};
        if (!script.empty()) {
            args.push_back("--script");
            args.push_back(demoScriptPath(script).string());
        }
        std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null",
            "NXKIT_HOME=" + home.string(), std::string("NXKIT_ASSETS=") + NX_BUNDLE_DIR};
        const pid_t pid = spawnProgram(args, env, log);
        RunEnd end;
        if (pid <= 0) {
            ADD_FAILURE() << "the program did not start";
            return end;
        }
        const std::string mark = "Frame " + std::to_string(killFrame) + " done";
        const auto cap = std::chrono::steady_clock::now() + kRunCap;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            std::string text;
            const bool due = killFrame >= 0 && NX3::Host::readWholeFile(log.string(), text)
                && text.find(mark) != std::string::npos;
            if (due || std::chrono::steady_clock::now() > cap) {
                EXPECT_TRUE(due) << name << " ran past its cap";
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        end.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::string text;
        NX3::Host::readWholeFile(log.string(), text);
        end.purchaseLines = purchaseLinesOf(text);
        return end;
    }

    /// The store's record: how many packs it sold, and whether a transaction is still unfinished.
    void readStore(int& packsSold, size_t& unfinished) const
    {
        std::string text;
        ASSERT_TRUE(NX3::Host::readWholeFile((home / "data" / kQueueName).string(), text));
        JsonValue record = JsonValue::parse(text);
        const JsonValue::Array& bought = record["bought"].arrayValue;
        packsSold = static_cast<int>(std::count_if(bought.begin(), bought.end(),
                                                   [](const JsonValue& id) { return id.stringValue == kCoinsPack; }));
        unfinished = record["unfinished"].arrayValue.size();
    }

    std::filesystem::path home;
};

TEST_F(KilledPurchaseProgramTest, EveryPackSoldIsGrantedOnceWhereverTheRunsAreKilled)
{
    const char* asked = std::getenv("NX_KILL_SEED");
    const unsigned seed = asked ? static_cast<unsigned>(std::strtoul(asked, nullptr, 10)) : std::random_device{}();
    std::printf("kill seed %u (NX_KILL_SEED=%u repeats the kill frames)\n", seed, seed);
    SCOPED_TRACE("kill seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // half the kills fall anywhere in the run, half about the purchase, where a grant is at stake
    std::uniform_int_distribution<int> anywhere(0, kRunFrames - 1);
    std::uniform_int_distribution<int> aboutThePurchase(345, kRunFrames - 10);
    const int64_t coinsBefore = storedPreference(home, kPaidCoins).int64Value();

    std::string story;
    int killed = 0;
    for (int i = 0; i < kKills; ++i) {
        const int frame = i % 2 == 0 ? anywhere(random) : aboutThePurchase(random);
        const RunEnd end = run("run-" + std::to_string(i), "store-coins-pack", kRunFrames, frame);
        EXPECT_TRUE(end.killed || end.exitedCleanly) << "run " << i;
        killed += end.killed ? 1 : 0;
        story += "run " + std::to_string(i) + (end.killed ? ", killed after frame " + std::to_string(frame) : ", ended")
            + ":\n" + end.purchaseLines;
    }
    const RunEnd last = run("settle", "", kFramesToSettle, -1);
    EXPECT_TRUE(last.exitedCleanly);
    story += "the last run, to its end:\n" + last.purchaseLines;
    std::printf("%d of %d runs killed\n", killed, kKills);

    int packsSold = 0;
    size_t unfinished = 0;
    readStore(packsSold, unfinished);
    EXPECT_GT(packsSold, 0) << "the runs bought nothing:\n" << story;
    EXPECT_EQ(unfinished, 0u) << story;
    EXPECT_EQ(storedPreference(home, kPaidCoins).int64Value(), coinsBefore + kCoinsPerPack * packsSold)
        << packsSold << " packs sold; what the runs logged:\n" << story;
}

} // namespace
