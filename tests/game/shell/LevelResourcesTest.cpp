/*
 * Checks the generated level resource table and the functions that answer from it. Single rows are
 * asked for through usedBy and compared with named groups, while the table's shape is read
 * directly. queueLevelResources runs against a QueueRecorder, whose loadedSet says what is already
 * there and whose queued list shows what was asked for.
 */
#include "game/shell/LevelResources.h"

#include "tests/game/shell/LevelResourceSets.h"
#include "tests/game/shell/QueueRecorder.h"

#include <gtest/gtest.h>

using namespace LevelSets;

namespace {

// The cases are filled by position, so the order of the fields matters.
struct RowCase {
    const char* name = nullptr;
    int32_t pack = 0;
    int32_t level = 0;
    Set expected;
};

} // namespace

TEST(LevelResources, TellingRowsHoldTheirGroups)
{
    const RowCase cases[] = {
        {"pack 0 level 1, empty", 0, 1, {}},
        {"pack 0 level 0, the intro", 0, 0, kIntro},
        {"pack 2 level 9: magnet, wood and the binding, not the pump", 2, 9, unionOf({&kMagnet, &kWood, &kBinding})},
        {"pack 3 level 11: binding, wood, trigger", 3, 11, unionOf({&kBinding, &kWood, &kTrigger})},
        {"pack 3 level 15: the pump's texture once", 3, 15,
         unionOf({&kTrigger, &kWood, &kBinding, &kThrower, &kGremlin, &kPump})},
        {"pack 3 level 20: thrower and helicopter share a texture", 3, 20, unionOf({&kThrower, &kHelicopter, &kWood, &kBinding})},
        {"pack 7 level 0, empty", 7, 0, {}},
        {"pack 8 level 5", 8, 5, unionOf({&kWood, &kBinding, &kHelicopter})},
    };
    const Set all = everyTableResource();
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The candidates are all the ids in the table, so a surplus id in a row fails the test
        // just as a missing one does.
        EXPECT_EQ(usedBy(all, c.pack, c.level), c.expected);
    }
}

TEST(LevelResources, TableShape)
{
    EXPECT_EQ(everyTableResource().size(), 59u);
    size_t longest = 0;
    for (const auto& row : LevelResourceTable) {
        size_t n = 0;
        while (row[n] != -1)
            ++n;
        // Everything after the first -1 must be -1 too: an id beyond it would be collected by
        // everyTableResource but missed by a scan that stops at the first -1.
        for (size_t slot = n; slot < kLevelResourceSlots; ++slot)
            EXPECT_EQ(row[slot], -1);
        EXPECT_EQ(Set(row, row + n).size(), n) << "an id repeats in a row";
        longest = std::max(longest, n);
    }
    EXPECT_EQ(longest, 32u);
    size_t fullest = 0;
    // A row's index is pack * 24 + level, so this is pack 6 level 23, the row that the queue test
    // uses as the longest.
    while (LevelResourceTable[6 * 24 + 23][fullest] != -1)
        ++fullest;
    EXPECT_EQ(fullest, 32u);
}

TEST(LevelResources, OnlyRowsOfTheTableAnswer)
{
    const Set all = everyTableResource();
    for (int32_t level = 0; level < 6; ++level) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(usedBy(all, 8, level).empty());
        // Pack 8 level 0 and pack 7 level 24 both give row 192, so a level past 23 runs on into
        // the next pack's rows.
        EXPECT_EQ(usedBy(all, 8, level), usedBy(all, 7, 24 + level));
    }
    // {8, 6} gives row 198, the first one past the end. {-1, 200} would give 176, a row that
    // exists, so a negative pack has to be refused before the index is worked out.
    const std::pair<int32_t, int32_t> outside[] = {{8, 6}, {9, 0}, {-1, 0}, {0, -1}, {-1, 200}, {0, 1 << 30}};
    for (const auto& [pack, level] : outside) {
        SCOPED_TRACE(testing::Message() << pack << ", " << level);
        EXPECT_TRUE(usedBy(all, pack, level).empty());
    }
}

TEST(LevelResources, ThePackScanEndsWithTheTable)
{
    // pack 8 has six rows; anything the scan read past them would be outside the table
    EXPECT_TRUE(isResourceUsedInPack(FL_FROG, 8));
    EXPECT_FALSE(isResourceUsedInPack(IMG_SNAIL, 8));
    EXPECT_FALSE(isResourceUsedInPack(FL_FROG, 9));
    EXPECT_FALSE(isResourceUsedInPack(FL_FROG, -1));
    EXPECT_FALSE(isResourceUsedInPack(IMG_HUD, 0));
}

TEST(LevelResources, QueuesWhatTheLevelNeedsAndIsNotLoaded)
{
    auto* manager = new QueueRecorder();
    manager->init();
    // The level needs this texture, but it counts as loaded, so it is the one id that must not be
    // queued.
    manager->loadedSet = {IMG_MAGNET};
    const std::vector<int64_t> candidates = GROUP_level_element;
    queueLevelResources(manager, candidates, 2, 9);
    Set expected = unionOf({&kMagnet, &kWood, &kBinding});
    expected.erase(IMG_MAGNET);
    EXPECT_EQ(Set(manager->queued.begin(), manager->queued.end()), expected);
    // The set comparison above hides repeats; equal sizes show that each id was queued once.
    EXPECT_EQ(manager->queued.size(), expected.size());

    manager->queued.clear();
    queueLevelResources(manager, candidates, 0, 1);
    EXPECT_TRUE(manager->queued.empty());

    // the longest row: all of it that the level-element group holds
    manager->queued.clear();
    // Nothing counts as loaded now, so no id is held back from the count.
    manager->loadedSet.clear();
    queueLevelResources(manager, candidates, 6, 23);
    EXPECT_EQ(manager->queued.size(), 31u) << "the row's 32 ids but the thrower's texture, which the game group holds";
    manager->release();
}
