/*
 * Checks that level files pass verification against a table of expected digests, and that pack
 * scores reach the game service under the right leaderboard identifiers. The level tests share a
 * fixture that copies the maps into a bundle folder and reads them through a map loader, so a test
 * can alter a file without touching the source tree. The leaderboard test uses no files: it puts a
 * recording backend behind the GameCenter statics, submits scores and reads back what arrived.
 */
#include "game/level/LevelDigests.h"
#include "game/online/PackLeaderboard.h"

#include "game/shell/BuildTable.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/ZMapLoader.h"
#include "nxkit/platform/host/GameCenterBackend.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/GameCenter.h"
#include "tests/game/TestAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <memory>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A signed-in game service that keeps the scores it is sent.
class ScoreBackend : public NX3::Host::GameCenterBackend {
public:
    // Handlers that get an answer here are run before the call returns, so a test needs no
    // waiting.
    void setAuthenticateHandler(AuthenticateHandler handler) override { handler(false); }
    bool isAuthenticated() override { return true; }
    std::string playerId() override { return "player"; }
    void loadAchievements(LoadAchievementsHandler handler) override { handler(false, {}); }
    void loadAchievementDescriptions(LoadDescriptionsHandler handler) override { handler({}); }
    void reportAchievements(const std::vector<NX3::Host::GameCenterAchievementRecord>&, ResultHandler) override {}
    void reportScore(int64_t score, const std::string& category, ResultHandler handler) override
    {
        // Stored before the handler runs, so the handler already finds the score in the list.
        scores.emplace_back(score, category);
        handler(false);
    }
    void resetAchievements(ResultHandler) override {}
    void presentScreen(NX3::Host::GameCenterScreen) override {}

    std::vector<std::pair<int64_t, std::string>> scores;
};

// The shipped level files in a bundle folder of the test's own, so one can be changed.
class LevelDigestsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The recursive option brings subfolders along; without it only the files directly in maps
        // would be copied.
        fs::copy(fs::path(NX_SOURCE_DIR) / "assets/maps", fs::path(assets.folder) / "maps", fs::copy_options::recursive);
        loader = ZMapLoader::create(ZString::createWithUtf8("mok2"), nullptr);
    }

    TestAssets assets{new NX::Application()};
    ZMapLoader* loader = nullptr;
};

} // namespace

TEST_F(LevelDigestsTest, EveryShippedLevelVerifies)
{
    // Counted so that a table with nothing but empty slots cannot pass.
    int32_t verified = 0;
    for (const auto& [pack, slots] : expectedLevelDigests()) {
        for (int32_t level = 0; level < static_cast<int32_t>(slots.size()); ++level) {
            if (!slots[level])
                continue;
            EXPECT_TRUE(verifyLevelDigest(loader, pack, level)) << pack << "-" << level;
            ++verified;
        }
    }
    // the sample bundle's packs 0 to 2
    EXPECT_GE(verified, 20);
}

// The map screen's road can be played to its end: each level node of the sample map names a shipped file.
TEST_F(LevelDigestsTest, EveryLevelNodeOfTheSampleMapHasADigestedFile)
{
    std::ifstream in(fs::path(NX_SOURCE_DIR) / "assets/map-select.xml");
    const std::string map((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote, which would end a plain one.
    const std::regex levelNode(R"re(<level\s[^>]*id="(\d+)-(\d+)")re");
    int32_t nodes = 0;
    for (auto it = std::sregex_iterator(map.begin(), map.end(), levelNode); it != std::sregex_iterator(); ++it) {
        // Ids in the map count from 1, the digest table from 0: "1-24" becomes pack 0, level 23.
        const int32_t pack = std::stoi((*it)[1]) - 1;
        const int32_t level = std::stoi((*it)[2]) - 1;
        SCOPED_TRACE(it->str());
        ++nodes;
        const auto slots = expectedLevelDigests().find(pack);
        // This and the next check stop the test before the slot lookup below could use an end
        // iterator or an index past 23.
        ASSERT_NE(slots, expectedLevelDigests().end());
        ASSERT_LT(level, 24);
        EXPECT_NE(slots->second[level], nullptr);
        EXPECT_TRUE(verifyLevelDigest(loader, pack, level));
    }
    // The exact count also catches a pattern that matches nothing, since the loop would then check
    // nothing.
    EXPECT_EQ(nodes, 48) << "packs 0 to 2";
}

TEST_F(LevelDigestsTest, ChangedOrMissingLevelsFail)
{
    // Shows the untouched file passes, so the failure after the edit comes from the edit.
    ASSERT_TRUE(verifyLevelDigest(loader, 0, 0));
    {
        // The unnamed stream closes at the end of this statement, so the added space is on disk
        // before the next check reads the file.
        std::ofstream(fs::path(assets.folder) / "maps/starter.xml", std::ios::app) << " ";
    }
    EXPECT_FALSE(verifyLevelDigest(loader, 0, 0));
    struct Case {
        const char* name;
        ZMapLoader* loader;
        int32_t pack;
        int32_t level;
    };
    const Case cases[] = {
        {"no loader", nullptr, 0, 1},
        {"pack outside the table", loader, 7, 0},
        {"empty extra-levels slot", loader, 50, 15},
        {"level past the slots", loader, 0, 24},
        {"negative level", loader, 0, -1},
        {"a slot without a file", loader, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(verifyLevelDigest(c.loader, c.pack, c.level));
    }
    // the development switch, which a command-line flag turns on, lets no edited level keep a score
    setDebugEnabledForTesting(true);
    EXPECT_FALSE(verifyLevelDigest(loader, 0, 0));
    setDebugEnabledForTesting(false);
}

TEST(PackLeaderboards, IdentifiersAndSubmissions)
{
    EXPECT_EQ(std::string(buildTable[BT_BUNDLE_ID]) + ".city_park_lb", PackLeaderboard::packLeaderboardId(3));
    EXPECT_EQ("", PackLeaderboard::packLeaderboardId(7));
    EXPECT_EQ("", PackLeaderboard::packLeaderboardId(-1));
    auto backend = std::make_shared<ScoreBackend>();
    GameCenter::cleanup();
    GameCenter::setBackend(backend);
    PackLeaderboard::submitPackScore(1234, 0);
    PackLeaderboard::submitPackScore(99, 7);
    PackLeaderboard::submitPackScore(99, -1);
    // The backend is detached before the assertions, because a failing ASSERT returns at once and
    // would leave it installed for later tests.
    GameCenter::cleanup();
    GameCenter::setBackend(nullptr);
    // Of three submissions only pack 0 arrives; packs 7 and -1 have empty identifiers and send
    // nothing.
    ASSERT_EQ(1u, backend->scores.size());
    EXPECT_EQ(1234, backend->scores[0].first);
    EXPECT_EQ(PackLeaderboard::packLeaderboardId(0), backend->scores[0].second);
}
