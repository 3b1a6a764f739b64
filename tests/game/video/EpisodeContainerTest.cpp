/*
 * Checks how episode and collection tiles are arranged in rows, when they fade in, and how they
 * are found, selected and cleared. Each test fills one retained container from made playlists,
 * then reads its list, tiles and timing fields directly. Time passes only through explicit update
 * calls, and selections come back through a logging delegate.
 */
#include "game/video/EpisodeContainer.h"
#include "game/video/PlaylistInfo.h"

#include "nxkit/ui/HBox.h"
#include "nxkit/ui/VBox.h"
#include "tests/game/video/VideoBundleFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both kinds of selection go into one list, so their order can be checked; the "collection "
// prefix tells them apart.
class SelectionLog : public EpisodeContainerDelegate {
public:
    void onEpisodeSelected(EpisodeContainer*, VideoEpisodeElement* tile) override { keys.push_back(tile->getKey()); }
    void onCollectionSelected(EpisodeContainer*, VideoCollectionElement* tile) override
    {
        keys.push_back("collection " + tile->getKey());
    }
    std::vector<std::string> keys;
};

class EpisodeContainerTest : public VideoBundleTest {
protected:
    void SetUp() override
    {
        VideoBundleTest::SetUp();
        container = EpisodeContainer::create(&log, 640.0f, 810.0f);
        ASSERT_NE(container, nullptr);
        // The test holds its own reference from here until TearDown, which gives it back before
        // the base fixture is taken down.
        container->retain();
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at its assertion, and the container is null then.
        if (container)
            container->release();
        VideoBundleTest::TearDown();
    }

    /// A playlist of `count` episodes "e1", "e2", …; the first one sponsored when asked.
    static std::shared_ptr<PlaylistInfo> playlistOf(int count, bool firstSponsored)
    {
        auto playlist = std::make_shared<PlaylistInfo>();
        // The id carries the count, so a collection of two episodes is later found under "p2".
        playlist->id = "p" + std::to_string(count);
        for (int i = 1; i <= count; ++i) {
            auto video = std::make_shared<VideoInfo>();
            video->id = "e" + std::to_string(i);
            video->sponsored = firstSponsored && i == 1;
            playlist->videos.push_back(video);
        }
        return playlist;
    }

    // Gives the number of tiles in each row from top to bottom; five plain tiles give {2, 2, 1}.
    std::vector<int> rowSizes()
    {
        std::vector<int> sizes;
        for (int32_t i = 0; i < container->list->childrenCount(); ++i)
            if (BaseElement* row = container->list->getChild(i))
                sizes.push_back(row->childrenCount());
        return sizes;
    }

    SelectionLog log;
    EpisodeContainer* container = nullptr;
};

}  // namespace

TEST_F(EpisodeContainerTest, RowsHoldTwoTilesAndASponsoredTileAlone)
{
    // The expected rows follow from pairing tiles in order. With a sponsored tile allowed, e1
    // takes a row alone and e2 to e5 fill two pairs; when it is not allowed, e1 is an ordinary
    // tile and e5 is left over.
    struct Row {
        const char* name = nullptr;
        int count = 0;
        bool sponsoredFirst = false;
        bool sponsoredAllowed = false;
        std::vector<int> rows;
        const char* firstClass = nullptr;
    } rows[] = {
        {"five normal tiles", 5, false, true, {2, 2, 1}, "VideoEpisodeElement"},
        {"sponsored first, allowed", 5, true, true, {1, 2, 2}, "VideoSponsoredElement"},
        {"sponsored first, not allowed", 5, true, false, {2, 2, 1}, "VideoEpisodeElement"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The container is shared by all the cases, so the tiles of the previous one must go
        // first. The permission is set before the episodes are added.
        container->clear();
        container->setSponsoredTileAllowed(row.sponsoredAllowed);
        container->addEpisodes(playlistOf(row.count, row.sponsoredFirst));
        EXPECT_EQ(rowSizes(), row.rows);
        // Stops the test before elements[0] is read from a list of the wrong size.
        ASSERT_EQ(container->elements.size(), static_cast<size_t>(row.count));
        EXPECT_STREQ(container->elements[0]->className(), row.firstClass);
    }
}

TEST_F(EpisodeContainerTest, TheFifthTileAppearsAfterAQuarterSecond)
{
    // Disabling first keeps the new tiles hidden. Enabling then starts the reveal at once, with no
    // delay left to wait for.
    container->setEnabled(false);
    container->addEpisodes(playlistOf(5, false));
    for (VideoElement* tile : container->elements)
        EXPECT_FALSE(tile->visible);
    container->setEnabled(true);
    EXPECT_FLOAT_EQ(container->appearDelay, 0.0f);
    VideoElement* first = container->elements[0];
    VideoElement* fifth = container->elements[4];
    // Visible does not yet mean seen: the tile is switched on, but its alpha stays 0 until its own
    // turn to fade in.
    EXPECT_TRUE(fifth->visible);
    // Fourteen frames stop just short of the fifth tile's 0.25 s start, while the first tile is
    // already fading in. Six more frames go past it.
    for (int i = 0; i < 14; ++i)
        container->update(1.0f / 60.0f);  // 0.233 s
    EXPECT_GT(first->color.a, 0.0f);
    EXPECT_FLOAT_EQ(fifth->color.a, 0.0f);
    for (int i = 0; i < 6; ++i)
        container->update(1.0f / 60.0f);  // 0.333 s
    EXPECT_GT(fifth->color.a, 0.0f);
}

TEST_F(EpisodeContainerTest, AContainerEnabledFromTheStartRevealsAfterHalfASecond)
{
    // The container was never disabled here, so the initial delay applies: 0.4 s is too early, 0.6
    // s in total is enough. The delay ends at 0 and does not go negative.
    container->addEpisodes(playlistOf(3, false));
    container->update(0.4f);
    EXPECT_FALSE(container->elements[0]->visible);
    container->update(0.2f);
    EXPECT_TRUE(container->elements[0]->visible);
    EXPECT_FLOAT_EQ(container->appearDelay, 0.0f);
}

TEST_F(EpisodeContainerTest, FindSelectAndClear)
{
    auto collections = playlistOf(2, false);
    container->addEpisodes(playlistOf(3, false));
    container->addCollection(collections);
    EXPECT_EQ(container->findElement(""), nullptr);
    EXPECT_EQ(container->findElement("nothing"), nullptr);
    VideoElement* second = container->findElement("e2");
    ASSERT_NE(second, nullptr);
    container->selectEpisode(static_cast<VideoEpisodeElement*>(second));
    // The lookup returns the base type, so the cast relies on "p2" being the key of the collection
    // tile.
    container->onCollectionPressed(static_cast<VideoCollectionElement*>(container->findElement("p2")));
    EXPECT_EQ(log.keys, (std::vector<std::string>{"e2", "collection p2"}));
    // No expectation follows; the call just has to complete. It must come before clear(), while
    // the tile is still in the container.
    container->scrollToElement(second);

    container->clear();
    EXPECT_TRUE(container->elements.empty());
    EXPECT_EQ(container->findElement("e2"), nullptr);
    container->addEpisodes(playlistOf(1, false));
    // A single row of one tile shows that the old rows are gone and the new tile started a fresh
    // row.
    EXPECT_EQ(rowSizes(), std::vector<int>{1});
}
