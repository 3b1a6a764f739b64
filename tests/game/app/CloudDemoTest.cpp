#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/SeededHome.h"

#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZString.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

/// The restore question's panel and its two green buttons.
constexpr Rgb kQuestionPanel{246, 234, 213};
constexpr Rgb kAnswerButton{38, 125, 48};
constexpr int kCompleted = 0x2;
constexpr int kStars = 0x60;
constexpr int kOneStar = 0x20;
/// The missions script's end: 1-1 won, and on the map the first mission's reward claimed and the missions list closed.
constexpr int kMissionsFrames = 1600;
/// The play script's last frame, and the restore script's.
constexpr int kPlayFrames = 3040;
constexpr int kRestoreFrames = 460;
/// The save script goes to the background at frame 60 and back at 70.
constexpr int kSaveFrames = 80;
/// The map's nodes: an open level's candy, its won medal, a locked level; node state 2 is open.
constexpr Rgb kOpenCandy{232, 87, 42};
constexpr Rgb kWonMedal{255, 214, 51};
constexpr Rgb kLockedNode{126, 138, 168};
constexpr int kOpenNode = 2;

bool isLockedNode(Rgb c)
{
    return near(c, kLockedNode);
}

bool isOpenCandy(Rgb c)
{
    return near(c, kOpenCandy);
}

/// 1-1 open at the map's lower left, with its one medal won; 1-4, beyond the gate, locked.
void expectWonFirstLevel(const Screenshot& map)
{
    ASSERT_TRUE(map.loaded());
    EXPECT_GT(map.countInRect(20, 780, 60, 815, isOpenCandy), 500) << "1-1 open: its candy";
    EXPECT_TRUE(near(map.at(40, 826), kWonMedal)) << "its medal " << map.at(40, 826);
    EXPECT_GT(map.countInRect(95, 455, 145, 505, isLockedNode), 800) << "1-4 locked: its padlock";
}

/// Two devices, each a data folder of its own, sharing one cloud file: the built program runs the committed cloud
/// scripts over them.
class CloudDemoTest : public DemoRunTest {
protected:
    /// A run of a committed script on one device; `cloud` is the cloud file, or "unavailable".
    void run(const std::string& device, const std::string& script, int frames, const std::string& cloud)
    {
        const std::string name = device + "-" + script;
        setenv("NXKIT_CLOUD_STORE", cloud.c_str(), 1);
        runProgramInFolder(folder / name, folder / device, demoScriptFlag(script), frames, folder / (name + ".log"));
        unsetenv("NXKIT_CLOUD_STORE");
    }

    Screenshot shot(const std::string& run, const std::string& name) const
    {
        return Screenshot(folder / run / (name + ".png"));
    }

    /// A level's status word as the device stored it.
    int levelStatus(const std::string& device, int level) const
    {
        return static_cast<int>(
            storedPreference(folder / device, "PREFS_LEVEL_STATUS__0_" + std::to_string(level)).int64Value());
    }

    /// A level node's map state as the device stored it.
    int nodeState(const std::string& device, int level) const
    {
        return static_cast<int>(
            storedPreference(folder / device, "MAP_LEVEL_STATE_0-" + std::to_string(level)).int64Value());
    }

    std::string cloudFile() const { return (folder / "cloud.nxps").string(); }

    static void expectRestoreQuestion(const Screenshot& menu)
    {
        ASSERT_TRUE(menu.loaded());
        EXPECT_GT(menu.countInRect(40, 345, 600, 570, [](Rgb c) { return near(c, kQuestionPanel); }), 60000)
            << "the question's panel";
        EXPECT_GT(menu.countInRect(60, 440, 580, 525, isDark), 1000) << "its question";
        for (int x : {195, 445})
            EXPECT_TRUE(near(menu.at(x, 600), kAnswerButton)) << "its buttons " << menu.at(x, 600);
    }
};

void cloudSaveOn()
{
    skipIntro();
    writePrefsBool(ZString::createWithUtf8("PREFS_CLOUD_STORAGE_ON"), true);
}

void flipOneBitOf(const std::filesystem::path& file)
{
    std::string bytes = readFileBytes(file);
    ASSERT_FALSE(bytes.empty()) << file;
    bytes[bytes.size() / 2] ^= 0x04;
    writeFileBytes(file, bytes);
}

} // namespace

TEST_F(CloudDemoTest, TheSecondDeviceAsksAtItsMenuAndBothEndWithTheBestOfEach)
{
    // A plays 1-1 and 1-2 through its map, cutting 1-1's rope late, when two of its stars have drifted aside, and
    // writes that to the cloud
    seedHome(folder / "a", "{}", cloudSaveOn);
    run("a", "cloud-play", kPlayFrames, cloudFile());
    ASSERT_TRUE(std::filesystem::exists(cloudFile())) << "A wrote its progress";
    ASSERT_EQ(levelStatus("a", 0) & (kStars | kCompleted), kOneStar | kCompleted) << "A won 1-1 with one star";
    ASSERT_TRUE(levelStatus("a", 1) & kCompleted) << "A won 1-2";
    // B, without the cloud, plays 1-1 from the map's start hub as the missions demo does, back to the map, where it
    // claims the mission's reward, which would otherwise show over its next map
    seedHome(folder / "b", "{}", cloudSaveOn);
    run("b", "missions", kMissionsFrames, "unavailable");
    ASSERT_EQ(levelStatus("b", 0) & (kStars | kCompleted), kStars | kCompleted) << "B won 1-1 with three stars";
    ASSERT_FALSE(levelStatus("b", 1) & kCompleted);
    {
        SCOPED_TRACE("B's next launch, now on the shared cloud, asks at its menu; Yes loads A's 1-2");
        run("b", "cloud-restore", kRestoreFrames, cloudFile());
        expectRestoreQuestion(shot("b-cloud-restore", "restore-question"));
        const Screenshot answered = shot("b-cloud-restore", "answered");
        ASSERT_TRUE(answered.loaded());
        EXPECT_FALSE(near(answered.at(195, 600), kAnswerButton)) << "the question closed";
        EXPECT_EQ(levelStatus("b", 0) & kStars, kStars) << "three stars on 1-1 kept";
        EXPECT_TRUE(levelStatus("b", 1) & kCompleted) << "1-2 won, from A";
        const Screenshot map = shot("b-cloud-restore", "map");
        expectWonFirstLevel(map);
        EXPECT_EQ(map.countInRect(55, 605, 105, 655, isLockedNode), 0) << "1-3, which A opened, opens here too";
        EXPECT_EQ(nodeState("b", 2), kOpenNode) << "1-3's opening ran";
    }
    {
        SCOPED_TRACE("A's next launch asks too (B's three stars on 1-1), restores them and shows the same map");
        run("a", "cloud-restore", kRestoreFrames, cloudFile());
        expectRestoreQuestion(shot("a-cloud-restore", "restore-question"));
        EXPECT_EQ(levelStatus("a", 0) & kStars, kStars) << "three stars on 1-1, from B";
        EXPECT_TRUE(levelStatus("a", 1) & kCompleted);
        const Screenshot map = shot("a-cloud-restore", "map");
        expectWonFirstLevel(map);
        EXPECT_GT(map.countInRect(55, 605, 105, 655, isOpenCandy), 500) << "1-3 open: its candy";
    }
}

TEST_F(CloudDemoTest, ALaunchWithBothPreferenceFilesDamagedTakesTheCloudsProgress)
{
    seedHome(folder / "a", "{}", [] {
        cloudSaveOn();
        winFirstLevels(2);
    });
    run("a", "cloud-save", kSaveFrames, cloudFile());
    ASSERT_TRUE(std::filesystem::exists(cloudFile())) << "the progress reached the cloud";
    const std::string prefs = (folder / "a" / "data" / "userdefaults.nxps").string();
    flipOneBitOf(prefs);
    flipOneBitOf(NX3::PropertyStore::previousPath(prefs));

    run("a", "cloud-save", kSaveFrames, cloudFile());
    EXPECT_TRUE(levelStatus("a", 0) & kCompleted) << "1-1 won, from the cloud copy";
    EXPECT_TRUE(levelStatus("a", 1) & kCompleted) << "1-2 won, from the cloud copy";
    const std::string log = readFileBytes(folder / "a-cloud-save.log");
    EXPECT_NE(log.find("restoring the progress from the cloud copy"), std::string::npos);
}
