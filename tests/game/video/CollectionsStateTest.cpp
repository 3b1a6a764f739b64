/*
 * Checks that CollectionsState reads a comma-separated record into a set of ids and writes it back
 * in one settled form, without empty pieces or repeats.
 */
#include "game/video/CollectionsState.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(CollectionsStateTest, TheRecordKeepsTheNonEmptyIdsSortedOnce)
{
    struct Row {
        const char* name;
        std::string stored;
        std::set<std::string> ids;
        std::string written;
    };
    // Sorting goes by bytes: "ep10" comes before "ep2" because '1' is less than '2', and "B"
    // before "a".
    const Row rows[] = {
        {"nothing", "", {}, ""},
        {"only commas", ",,,", {}, ""},
        {"one id", "ep1", {"ep1"}, "ep1"},
        {"unsorted with a repeat", "ep3,ep1,ep3", {"ep1", "ep3"}, "ep1,ep3"},
        {"empty pieces and a trailing comma", ",ep2,,ep10,", {"ep10", "ep2"}, "ep10,ep2"},
        {"byte order, not number order", "b,B,a", {"B", "a", "b"}, "B,a,b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::set<std::string> ids = CollectionsState::parse(row.stored);
        EXPECT_EQ(ids, row.ids);
        EXPECT_EQ(CollectionsState::join(ids), row.written);
        EXPECT_EQ(CollectionsState::parse(CollectionsState::join(ids)), ids) << "what is written reads back the same";
    }
}
