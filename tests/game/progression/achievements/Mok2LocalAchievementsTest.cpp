/*
 * Tests the achievements shown within the game: which are visible, which are new, what a claim
 * pays and where the list with these rules comes from. Mok2AchievementsConfig holds the list,
 * sorted by pack and level, and Mok2LocalAchievements joins its entries to registered Achievement
 * objects by identifier. Reaching an entry's level makes it available, completion makes it
 * claimable, and a claim pays the reward and sets a lasting flag. One fixture sets the list by
 * hand, the other loads it from the bundle or a server configuration. Both are shared objects, so
 * the fixtures first clear what an earlier test may have left.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/online/ServerConfigManager.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/progression/achievements/Mok2LocalAchievements.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameProgress.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Counts the synchronisations asked of it; cloud save stays off, so none goes further.
class CountingCloud : public CloudAccessor {
public:
    ZDictionary* collectLocalData() override { return nullptr; }
    ZDictionary* mergeWithOption(ZDictionary*, ZDictionary*, bool) override { return nullptr; }
    void applyData(ZDictionary*) override {}
    void afterCloudWrite() override {}
    void showCloudPopup(int32_t) override {}
    // A synchronisation is counted by its question whether the cloud is enabled, so the count
    // rises although the answer is no.
    bool isEnabled() override
    {
        ++syncs;
        return false;
    }
    void storeDeviceData() override {}
    void setNotificationPending() override {}
    void cloudStorageChanged() override {}

    int syncs = 0;
};

/// Preferences of the test's own, the screen's achievements registered and a list the test sets.
class LocalAchievementsTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        // a list an earlier test's configuration loaded (the shipped file, a server section) stays otherwise
        config().setEntries({});
        // Registers the achievements first, because Achievement::getAll() lists only those already
        // made and tests compare their counts with it.
        createScreenAchievements();
        ropes = acRopes200()->getAchievement()->identifier->getUtf8String();
        air = acAir10()->getAchievement()->identifier->getUtf8String();
        curiosity = acCuriosity()->getAchievement()->identifier->getUtf8String();
        catches = acCatch10()->getAchievement()->identifier->getUtf8String();
        // The cloud object belongs to the fixture, so TearDown has to clear this pointer before
        // the fixture is destroyed.
        CloudAccessor::setInstance(&cloud, false);
    }

    void TearDown() override
    {
        config().setEntries({});
        CloudAccessor::setInstance(nullptr, false);
        ShellPreferencesTest::TearDown();
    }

    static Mok2LocalAchievements* local() { return Mok2LocalAchievements::instance(); }
    static Mok2AchievementsConfig& config() { return Mok2AchievementsConfig::instance(); }

    // Writes 100 percent straight into the stored progress. This goes round the report queue, so
    // no flush is needed before the achievement counts as completed.
    static void complete(Mok2Achievement* achievement)
    {
        Achievement::storeProgress(achievement->getAchievement()->identifier, 100.0);
    }

    // Sets the status of levels 0 to level, both included, so 23 stands for 24 levels. The false
    // means that nobody is told of the change, so the levels count only once the visible set is
    // rebuilt.
    static void unlockUpTo(int32_t pack, int32_t level)
    {
        for (int32_t l = 0; l <= level; ++l)
            setLevelStatus(pack, l, 1, false);
    }

    std::string ropes;
    std::string air;
    std::string curiosity;
    std::string catches;
    CountingCloud cloud;
};

} // namespace

// Without entries nothing is hidden and a claim pays no coins. The claim still sets the rewarded
// flag, and that flag takes the achievement out of the claimable set.
TEST_F(LocalAchievementsTest, WithAnEmptyListEveryAchievementIsVisibleAndGivesNothing)
{
    local()->refresh();
    EXPECT_TRUE(config().isEmpty());
    EXPECT_EQ(local()->getAvailableCount(), Achievement::getAll()->count());
    int32_t visited = 0;
    local()->forEachAvailable([&visited](Achievement*) { ++visited; });
    EXPECT_EQ(visited, Achievement::getAll()->count());
    const int32_t coins = getCoinsBalance();
    complete(acRopes200());
    EXPECT_EQ(local()->getClaimable().count(acRopes200()->getAchievement()), 1u);
    local()->grantReward(acRopes200()->getAchievement());
    EXPECT_EQ(getCoinsBalance(), coins);
    EXPECT_TRUE(Mok2LocalAchievements::isRewarded(ropes));
    EXPECT_EQ(local()->getClaimable().count(acRopes200()->getAchievement()), 0u);
    // A null achievement is accepted: the call only has to return.
    local()->grantReward(nullptr);
}

// An identifier looked up before its achievement was made finds it once made: the lookup's memory follows the
// registry.
TEST_F(LocalAchievementsTest, AnAchievementMadeAfterALookupIsFound)
{
    // The change counter in the name gives a fresh identifier when the test is repeated in one
    // process, where the achievement made below is still registered.
    const std::string id = "org.nxkit.mok2.lateArrival" + std::to_string(Achievement::registryChanges());
    // This miss has to come first, since it is the answer that must not be remembered once the
    // achievement exists.
    EXPECT_EQ(local()->findAchievement(id), nullptr);
    auto* late = new Achievement();
    // The reference from new is given up at once; from here on the registry is what keeps the
    // object.
    late->initWithId(ZString::createWithStdString(id), -1, Achievement::ReachedOnce, 1, ResourceId())->release();
    EXPECT_EQ(local()->findAchievement(id), late);
}

TEST_F(LocalAchievementsTest, ListedAchievementsShowFromTheirLevel)
{
    // An entry holds identifier, pack, level, reward kind, store item and amount, in this order.
    // The entries are given out of order on purpose, with level 5 before level 0.
    config().setEntries({{air, 0, 5, 2, "", 3}, {ropes, 0, 0, 1, "", 50}, {curiosity, 1, 2, 5, "", 1}});
    EXPECT_EQ(config().getEntries().front().id, ropes) << "sorted by pack and level";
    EXPECT_TRUE(local()->isAvailable(ropes)) << "pack 0, level 0: from the start";
    EXPECT_FALSE(local()->isAvailable(air));
    EXPECT_FALSE(local()->isAvailable(curiosity));
    EXPECT_TRUE(local()->isAvailable(catches)) << "unlisted: on first asking";
    // Taken only after the question about catches, because asking about an unlisted identifier can
    // itself add it to the available ones.
    const int32_t before = local()->getAvailableCount();
    setLevelStatus(0, 4, 1, true);
    EXPECT_FALSE(local()->isAvailable(air));
    EXPECT_EQ(local()->getAvailableCount(), before) << "a level before every entry changes nothing";
    setLevelStatus(0, 5, 1, true);
    EXPECT_TRUE(local()->isAvailable(air));
    EXPECT_EQ(local()->getAvailableCount(), before + 1);
    // Pack 1, level 2 is exactly where curiosity becomes visible, yet it stays hidden: the visible
    // set is updated when a change is announced, not worked out anew for each question.
    setLevelStatus(1, 2, 1, false);
    EXPECT_FALSE(local()->isAvailable(curiosity)) << "not told";
    std::vector<Achievement*> order;
    local()->forEachAvailable([&order](Achievement* achievement) { order.push_back(achievement); });
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], acRopes200()->getAchievement()) << "listed ones last, in list order";
    EXPECT_EQ(order.back(), acAir10()->getAchievement());
}

// After a restart the visible set is rebuilt from a single point, the unlocked level with the
// highest index in any pack. With pack 0 up to 23 and pack 1 up to 5, 23 beats 5, so the point is
// (0, 23) and the entry at (1, 5) stays hidden although its level is unlocked. With the point at
// (1, 10), everything before it in pack and level order is visible, even (0, 23) when pack 0 was
// unlocked only up to 3. On equal indices the earlier pack wins.
TEST_F(LocalAchievementsTest, TheRebuildStartsFromTheFurthestUnlockedLevelIndex)
{
    // Each flag is named after the pack and level of one entry and tells whether that entry should
    // be visible: at1_5 is the entry at pack 1, level 5.
    struct Row {
        const char* name = nullptr;
        std::vector<std::pair<int32_t, int32_t>> unlocked;
        bool at0_23 = false;
        bool at1_5 = false;
        bool at1_10 = false;
        bool at1_11 = false;
    };
    const Row rows[] = {
        {"pack 0 to 23 and pack 1 to 5: (0, 23)", {{0, 23}, {1, 5}}, true, false, false, false},
        {"pack 0 to 3 and pack 1 to 10: (1, 10)", {{0, 3}, {1, 10}}, true, true, true, false},
        {"nothing unlocked: (0, 0)", {}, false, false, false, false},
        {"equal indices, pack 0 and pack 1 to 10: the earlier pack, (0, 10)", {{0, 10}, {1, 10}}, false, false, false,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The relaunch and the cleared preferences come before the unlocking, so a row starts
        // without the levels of the row before it.
        relaunch();
        prefs->clear(true);
        for (const auto& [pack, level] : row.unlocked)
            unlockUpTo(pack, level);
        // No achievement is registered under these identifiers. Availability is decided from the
        // identifier and its entry alone.
        config().setEntries(
            {{"rebuild.at0_23", 0, 23, 1, "", 1}, {"rebuild.at1_5", 1, 5, 1, "", 1}, {"rebuild.at1_10", 1, 10, 1, "", 1},
             {"rebuild.at1_11", 1, 11, 1, "", 1}});
        EXPECT_EQ(local()->isAvailable("rebuild.at0_23"), row.at0_23);
        EXPECT_EQ(local()->isAvailable("rebuild.at1_5"), row.at1_5);
        EXPECT_EQ(local()->isAvailable("rebuild.at1_10"), row.at1_10);
        EXPECT_EQ(local()->isAvailable("rebuild.at1_11"), row.at1_11);
    }
}

// The limit is inclusive and compares the pack first, then the level. Up to (1, 3) this takes a,
// whose level 5 lies in the earlier pack 0, and both entries at (1, 3), but not e at (1, 4).
TEST_F(LocalAchievementsTest, EntriesUpToALevelInListOrder)
{
    config().setEntries({{"a", 0, 5, 0, "", 0},
                                   {"b", 1, 2, 0, "", 0},
                                   {"c", 1, 3, 0, "", 0},
                                   {"d", 1, 3, 0, "", 0},
                                   {"e", 1, 4, 0, "", 0},
                                   {"f", 2, 0, 0, "", 0}});
    std::string visited;
    config().forEachUpToLevel(1, 3, [&visited](const Mok2LocalAchievement& entry) { visited += entry.id; });
    EXPECT_EQ(visited, "abcd");
    EXPECT_EQ(config().findEntry("d")->level, 3);
    EXPECT_EQ(config().findEntry("g"), nullptr);
    config().setEntries({});
    visited.clear();
    // Even the last level of the last pack must visit nothing when the list is empty.
    config().forEachUpToLevel(6, 23, [&visited](const Mok2LocalAchievement& entry) { visited += entry.id; });
    EXPECT_TRUE(visited.empty());
}

TEST_F(LocalAchievementsTest, CountsOfNewAndClaimable)
{
    config().setEntries({{"counts.without_object", 0, 0, 1, "", 5}, {ropes, 0, 0, 1, "", 5}});
    local()->isAvailable("counts.without_object");
    const int32_t unreviewed = local()->getUnreviewedCount();
    EXPECT_EQ(unreviewed, local()->getAvailableCount()) << "nothing seen yet";
    EXPECT_EQ(local()->getUnreviewed().size() + 1, static_cast<size_t>(unreviewed))
        << "the identifier without object is counted, not returned";
    EXPECT_EQ(local()->getClaimableCount(), 0);
    // Being available is not enough for a claim: ropes is visible from the start, but counts as
    // claimable only once it is completed.
    complete(acRopes200());
    EXPECT_EQ(local()->getClaimableCount(), 1);
    EXPECT_EQ(local()->getCompletedAvailableCount(), 1);
    // Marking must reach the identifier without an object as well, or the count below would stay
    // at 1.
    local()->markAllReviewed();
    EXPECT_EQ(local()->getUnreviewedCount(), 0);
    EXPECT_TRUE(local()->getUnreviewed().empty());
}

// Pays out each kind of reward and checks the balance it should change. Kind 1 adds coins, kinds 2
// to 5 raise the counters of consumable items, and kind 6 gives the store item that the entry
// names.
TEST_F(LocalAchievementsTest, ClaimsGiveTheirKindAndBothFlagsSurviveARestart)
{
    struct Row {
        const char* name = nullptr;
        uint32_t kind;
        const char* counter;
        int32_t amount;
    };
    const Row rows[] = {
        {"balloons", 2, "balloons", 3},
        {"teleports", 3, "teleports", 4},
        {"bombs", 4, "bombs", 5},
        {"hints", 5, "hints", 6},
    };
    // The same achievement is granted in each round without having been completed here, and each
    // round is expected to pay. Picking out what may be claimed is the task of getClaimable, not
    // of grantReward.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        config().setEntries({{ropes, 0, 0, row.kind, "", static_cast<uint32_t>(row.amount)}});
        ZString* counter = PurchaseHelper::makeItemId(row.counter);
        // The counter need not start at 0, so only the difference is checked.
        const int32_t before = PurchaseHelper::getAmount(counter);
        local()->grantReward(acRopes200()->getAchievement());
        EXPECT_EQ(PurchaseHelper::getAmount(counter), before + row.amount);
    }
    config().setEntries({{ropes, 0, 0, 1, "", 50}});
    const int32_t coins = getCoinsBalance();
    local()->grantReward(acRopes200()->getAchievement());
    EXPECT_EQ(getCoinsBalance(), coins + 50);

    // a store item: granted only while its counter is 0
    ZString* hat = PurchaseHelper::makeItemId("hat_sample");
    // Two achievements offer the same item, so the second claim meets a counter that is already 1.
    // The amount of 0 plays no part for this kind: the item is still given once.
    config().setEntries({{air, 0, 0, 6, "hat_sample", 0}, {curiosity, 0, 0, 6, "hat_sample", 0}});
    local()->grantReward(acAir10()->getAchievement());
    EXPECT_EQ(PurchaseHelper::getAmount(hat), 1);
    // The first synchronisation of this test: the counters and coins granted above asked for none.
    EXPECT_EQ(cloud.syncs, 1);
    local()->grantReward(acCuriosity()->getAchievement());
    EXPECT_EQ(PurchaseHelper::getAmount(hat), 1);
    EXPECT_EQ(cloud.syncs, 1) << "owned: nothing";
    EXPECT_TRUE(Mok2LocalAchievements::isRewarded(curiosity)) << "the flag is set all the same";

    local()->markAllReviewed();
    // The flags are read again after the relaunch, so they must come from storage. An achievement
    // that was never granted serves as the counterexample.
    relaunch();
    EXPECT_TRUE(Mok2LocalAchievements::isRewarded(ropes));
    EXPECT_TRUE(Mok2LocalAchievements::isReviewed(ropes));
    EXPECT_FALSE(Mok2LocalAchievements::isRewarded(catches));
}

/// The configuration's own sources: the cached server configuration and the bundle's signed file.
class AchievementsConfigSourceTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        // a section an earlier test applied would stand in for the file
        forgetServerConfig();
        useBundle(NX_BUNDLE_DIR);
        // The application is shared by the whole process, so it is initialised only if no earlier
        // test has done so; an existing resource manager is the sign of that.
        if (!NX::Application::instance()->getResourceMgr())
            NX::Application::instance()->init(640.0f, 960.0f);
        ResourceMgr* resources = NX::Application::instance()->getResourceMgr();
        resources->setResourceTable(ResourceCatalogue);
        installResourceHooks(resources);
    }

    static void useBundle(const std::filesystem::path& folder)
    {
        // the file system reads the assets folder when it is made
        setenv("NXKIT_ASSETS", folder.c_str(), 1);
        // Changing the variable does not affect a file system already in use, so a new one takes
        // its place. The folder then stays in force until the next call, and tests that switch it
        // rely on SetUp to switch back.
        NX3::Services::instance()->set<NX3::IFileSystem>(std::make_shared<NX3::LinuxFileSystem>());
    }

    // Hands the text to the manager as if it were a server configuration. It stays in effect after
    // the call, so a configuration object made later finds it too; the next SetUp makes the
    // manager forget it.
    static void applyServerConfig(const std::string& text)
    {
        ServerConfigManager::instance()->applyConfig(
            ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())), false);
    }
};

TEST_F(AchievementsConfigSourceTest, TheSignedFileLoadsItsEntriesAndItsLoaderGoes)
{
    RecordingLogObserver log;
    // The achievements must exist before the loop at the end looks up each entry's identifier
    // among them.
    createScreenAchievements();
    const Mok2AchievementsConfig config;
    EXPECT_FALSE(config.isHoldingLoader());
    EXPECT_TRUE(config.allowsMapButton());
    ASSERT_FALSE(config.isEmpty());
    const Mok2LocalAchievement* forest =
        config.findEntry(acForestCompleted()->getAchievement()->identifier->getUtf8String());
    ASSERT_NE(forest, nullptr) << "named by its short name, found by its full identifier";
    EXPECT_EQ(forest->kind, 1u);
    EXPECT_EQ(forest->amount, 50u);
    for (const Mok2LocalAchievement& entry : config.getEntries())
        EXPECT_NE(Mok2LocalAchievements::instance()->findAchievement(entry.id), nullptr) << entry.id;
    EXPECT_FALSE(log.contains("out of range")) << "the shipped entries are all sound";
}

/// One entry of a server section and whether it survives the range checks.
struct EntryCase {
    const char* name;
    const char* attributes;
    bool kept;
};
// The order matters, because the section is written in this order and the log names a dropped
// entry by its position. Packs and levels count from 0, so pack 7 and level 24 are each one past
// the end. The twenty-digit pack exceeds even a 64-bit integer and must be refused, not wrapped
// into a valid number. Attributes left out count as 0 for pack and level, as in the entries that
// are kept.
const EntryCase kEntryCases[] = {
    {"coins from the second pack's fourth level", R"(id="acAir10" pack="1" level="3" kind="1" amount="40")", true},
    {"a store item", R"(id="acCuriosity" level="2" kind="6" item="hat1")", true},
    {"no reward, from the start", R"(id="acTipTongue" kind="0")", true},
    {"pack past the last", R"(id="acRopes200" pack="7")", false},
    {"level past the last", R"(id="acRopes200" level="24")", false},
    {"negative level", R"(id="acRopes200" level="-1")", false},
    {"pack too large to hold", R"(id="acRopes200" pack="99999999999999999999")", false},
    {"unknown kind", R"(id="acRopes200" kind="7" amount="1")", false},
    {"amount with letters", R"(id="acRopes200" kind="1" amount="12abc")", false},
    {"empty amount", R"(id="acRopes200" kind="1" amount="")", false},
    {"amount past the most", R"(id="acRopes200" kind="1" amount="100001")", false},
    {"coins of nothing", R"(id="acRopes200" kind="1" amount="0")", false},
    {"store item without a name", R"(id="acRopes200" kind="6")", false},
    {"store item with a path", R"(id="acRopes200" kind="6" item="../hat1")", false},
    {"id with a dot", R"(id="other.acRopes200")", false},
    {"no id", R"(kind="1" amount="5")", false},
};

class CountingConfigDelegate : public Mok2AchievementsConfigDelegate {
public:
    void onConfigUpdated() override { ++updates; }
    int32_t updates = 0;
};

TEST_F(AchievementsConfigSourceTest, AServerSectionReplacesTheListSortedAndLeavesOutWhatIsOutOfRange)
{
    // The button is switched off here while the shipped file has it on, so the changed flag shows
    // that the section's own attribute was read.
    std::string section = R"(<response><achievements_config map_button="0">)";
    for (const EntryCase& c : kEntryCases)
        section += std::string("<achievement ") + c.attributes + "/>";
    // This element has a valid id but another name. It must be passed over, and so acRopes200 may
    // not turn up among the kept entries.
    section += "<other id=\"acRopes200\"/></achievements_config></response>";
    // Starts with the list from the shipped file, so the three entries found later show that the
    // section replaces the list and does not add to it.
    Mok2AchievementsConfig config;
    ASSERT_TRUE(config.allowsMapButton()) << "the shipped file switches it on";
    CountingConfigDelegate delegate;
    config.delegate = &delegate;
    ServerConfigManager::instance()->addDelegate(&config);
    RecordingLogObserver log;
    applyServerConfig(section);
    // The configuration is local to this test while the manager lives on, so the manager must not
    // keep a pointer to it.
    ServerConfigManager::instance()->removeDelegate(&config);
    EXPECT_GE(delegate.updates, 1);
    EXPECT_FALSE(config.allowsMapButton());
    std::vector<std::string> kept;
    for (const Mok2LocalAchievement& entry : config.getEntries())
        kept.push_back(entry.id);
    const auto id = [](Mok2Achievement* achievement) { return achievement->getAchievement()->identifier->getUtf8String(); };
    // The section names them in the opposite order. Sorted, acTipTongue stands at (0, 0),
    // acCuriosity at (0, 2) and acAir10 at (1, 3).
    EXPECT_EQ(kept, (std::vector<std::string>{id(acTipTongue()), id(acCuriosity()), id(acAir10())}))
        << "sorted by pack, then level";
    const Mok2LocalAchievement* air = config.findEntry(id(acAir10()));
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(std::make_tuple(air->pack, air->level, air->kind, air->amount), std::make_tuple(1, 3, 1u, 40u));
    EXPECT_EQ(config.findEntry(id(acCuriosity()))->item, "hat1");
    // A dropped entry must leave a message and a kept one must not. The space after the number
    // matters: without it the search for entry 1, which is kept, would also match the messages for
    // entries 10 to 15.
    for (size_t i = 0; i < std::size(kEntryCases); ++i) {
        SCOPED_TRACE(kEntryCases[i].name);
        EXPECT_EQ(log.contains("Achievement entry " + std::to_string(i) + " "), !kEntryCases[i].kept);
    }
    applyServerConfig("<response/>");
    EXPECT_EQ(config.getEntries().size(), 3u) << "a configuration without the section changes nothing";
}

// Flips a single bit in a copy of the signed file. The file is then refused as a whole, so not
// even its unchanged entries are loaded.
TEST_F(AchievementsConfigSourceTest, AChangedByteLeavesTheListEmptyAndTheLoaderHeld)
{
    std::ifstream in(std::string(NX_BUNDLE_DIR) + "/achievements_config.xml", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened would give an empty string here. The check also keeps the
    // position 20 bytes before the end inside the data.
    ASSERT_GT(bytes.size(), 40u);
    bytes[bytes.size() - 20] ^= 0x01;
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("nxkit-achiev-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the configuration reads the file.
    std::ofstream(folder / "achievements_config.xml", std::ios::binary) << bytes;
    useBundle(folder);
    {
        // Lives in a block of its own, so it is gone before the folder is removed.
        const Mok2AchievementsConfig config;
        EXPECT_TRUE(config.isHoldingLoader()) << "the failed load keeps it";
        EXPECT_TRUE(config.isEmpty());
    }
    std::filesystem::remove_all(folder);
}

TEST_F(AchievementsConfigSourceTest, ACachedSectionKeepsTheFileUnread)
{
    // no bundle at all: reading it would fail and keep the loader
    useBundle(std::filesystem::temp_directory_path() / "nxkit-no-bundle-here");
    {
        // Establishes that reading from this folder does fail, which gives the check after the
        // server section its meaning.
        const Mok2AchievementsConfig config;
        EXPECT_TRUE(config.isHoldingLoader());
    }
    // A section without entries still counts as a configuration: the list is then empty by
    // instruction, and the file is not tried as a replacement.
    applyServerConfig("<response><achievements_config/></response>");
    const Mok2AchievementsConfig config;
    EXPECT_FALSE(config.isHoldingLoader()) << "never made";
    EXPECT_TRUE(config.isEmpty());
}
