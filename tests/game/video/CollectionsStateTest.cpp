#include "game/video/CollectionsState.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct CollectionsStateCase {
    const char* name;
    std::string stored;
    std::string rewritten;
};

const CollectionsStateCase kCollectionsStateCases[] = {
    {"empty", "", ""},
    {"sorted", "ep1,ep2", "ep1,ep2"},
    {"byte order, not number order", "ep10,ep9,Ep2", "Ep2,ep10,ep9"},
    {"duplicates and empty pieces dropped", ",ep2,,ep1,ep2,", "ep1,ep2"},
    {"only separators", ",,,", ""},
    {"odd bytes kept as they are", "a b,\xff,[x]:y", "[x]:y,a b,\xff"},
};

} // namespace

TEST(CollectionsStateTest, TheStoredListReadsBackAsItsCanonicalText)
{
    for (const CollectionsStateCase& c : kCollectionsStateCases) {
        SCOPED_TRACE(c.name);
        const std::set<std::string> ids = CollectionsState::parse(c.stored);
        EXPECT_EQ(CollectionsState::join(ids), c.rewritten);
        EXPECT_EQ(CollectionsState::parse(c.rewritten), ids);
    }
}
