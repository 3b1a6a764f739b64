#include "game/video/CollectionsState.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::shared_ptr<PlaylistInfo> collectionOfIds(const std::vector<std::string>& ids)
{
    auto collection = std::make_shared<PlaylistInfo>();
    for (const std::string& id : ids) {
        auto video = std::make_shared<VideoInfo>();
        video->id = id;
        collection->videos.push_back(video);
    }
    collection->videos.push_back(nullptr);
    return collection;
}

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
        EXPECT_EQ(CollectionsState::format(ids), c.rewritten);
        EXPECT_EQ(CollectionsState::parse(c.rewritten), ids);
    }
}

TEST(CollectionsStateTest, NewsIsAVideoOfSomeCollectionNotInTheStoredList)
{
    const Playlists collections = {collectionOfIds({"ep3", "ep1"}), nullptr, collectionOfIds({"ep1", "ep2"})};
    EXPECT_EQ(CollectionsState::format(CollectionsState::collectIds(collections)), "ep1,ep2,ep3");
    struct Row {
        const char* name;
        std::string stored;
        bool news;
    } rows[] = {
        {"everything seen", "ep1,ep2,ep3", false},
        {"more seen than there is now", "ep0,ep1,ep2,ep3,ep4", false},
        {"one video gained", "ep1,ep3", true},
        {"nothing stored", "", true},
        {"a look-alike id is not the id", "ep1,ep2,ep3 ", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CollectionsState::hasNews(collections, CollectionsState::parse(row.stored)), row.news);
    }
    EXPECT_FALSE(CollectionsState::hasNews({}, {})) << "no collections, no news";
}
