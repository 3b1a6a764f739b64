/*
 * Runs the video manager with the real reply parser and badge manager on a storage kept in memory,
 * so that sorting, the choice of the featured playlist and the picture requests can be checked
 * without a network. A test sets a reply, calls reloadPlaylists and then reads the playlists or
 * the recorded requests. Pictures arrive only when the test completes a request, which puts the
 * order of asking and arriving in its hands.
 */
#include "game/video/VideoPlayerManager.h"

#include "game/video/BmsPlaylistsInfoParser.h"
#include "game/video/DefaultNewBadgeManager.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/ui/Texture2D.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

/// A storage holding a reply in memory that records picture requests and completes them when told.
class ScriptedCacheStorage : public ICacheStorage {
public:
    struct Request {
        std::string id;
        int32_t kind;
        int32_t source;
        std::string packId;
        std::promise<TextureReference> promise;
        ImageLoadedCallback onLoaded;
    };

    // Answers at once: the future is already complete when it is returned, and its result outlives
    // the local promise.
    std::future<bool> requestConfig() override
    {
        std::promise<bool> done;
        done.set_value(true);
        ++configRequests;
        return done.get_future();
    }
    std::future<TextureReference> requestImage(const std::string& id, int32_t kind, int32_t source, const std::string& packId,
        ImageLoadedCallback onLoaded) override
    {
        requests.push_back(std::make_unique<Request>(Request {id, kind, source, packId, {}, std::move(onLoaded)}));
        return requests.back()->promise.get_future();
    }
    utility::shared<ZData> getConfig() override
    {
        // An empty reply stands for a storage with nothing in it. It gives null data here and
        // false from hasConfig, and the two have to agree.
        return reply.empty() ? utility::shared<ZData>() : utility::shared<ZData>(ZData::createWithBytes(reply.data(), int32_t(reply.size())));
    }
    bool hasConfig() override { return !reply.empty(); }

    // Sets the promise first, so a callback that looks at the future finds it ready. An index can
    // be completed once only, since a second set_value throws, and an unknown index throws from
    // at. An empty texture plays a load that failed.
    void complete(size_t index, TextureReference texture)
    {
        Request& request = *requests.at(index);
        request.promise.set_value(texture);
        if (request.onLoaded)
            request.onLoaded(texture);
    }

    std::string reply;
    int configRequests = 0;
    // Held by pointer because complete keeps a reference to one entry while its callback may ask
    // for another picture and make the vector grow; entries stored by value would move under that
    // reference.
    std::vector<std::unique_ptr<Request>> requests;
};

std::vector<std::string> idsOf(const Playlists& playlists)
{
    std::vector<std::string> ids;
    for (const auto& playlist : playlists)
        ids.push_back(playlist->getId());
    return ids;
}

// Polls with a wait of zero, so a future that never completes fails a check instead of hanging the
// test. It leaves the result in place for a later get.
template <class T>
bool isReady(std::future<T>& future)
{
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

class VideoPlayerManagerTest : public ::testing::Test {
protected:
    // The destructor's body runs before the members go, so pooled objects are released while the
    // manager and the storage still exist.
    ~VideoPlayerManagerTest() override { ZAutoreleasePool::drain(); }

    // Has to stay above the manager, whose initializer reads it; members are built in the order of
    // their declaration.
    std::shared_ptr<ScriptedCacheStorage> cache = std::make_shared<ScriptedCacheStorage>();
    VideoPlayerManager manager {cache, std::make_shared<BmsPlaylistsInfoParser>(), std::make_shared<DefaultNewBadgeManager>(nullptr)};
    // Only its address counts: the tests compare pointers and never look at a pixel.
    TextureReference texture = [] {
        TextureReference made;
        made.reset(new Texture2D());
        return made;
    }();
};

// The playlists weigh 2 (f), 9 (g) and 5 (h), and f and g are both featured. Inside f the
// sponsored video b has the middle weight, so plain weight order would give c, b, a and a rule
// that puts b first becomes visible. Only b names a pack, and c has no picture.
const char kSponsoredReply[] = "<r><video id=\"a\" image_id=\"ia\"/><video id=\"b\" image_id=\"ib\" pack_id=\"pk\"/><video id=\"c\"/>"
                               "<playlist id=\"f\" type=\"featured\" weight=\"2\"><videos><v weight=\"1\">a</v>"
                               "<v weight=\"4\" sponsored=\"true\">b</v><v weight=\"7\">c</v></videos></playlist>"
                               "<playlist id=\"g\" type=\"featured\" weight=\"9\"/><playlist id=\"h\" weight=\"5\" image_id=\"ih\"/></r>";

} // namespace

TEST_F(VideoPlayerManagerTest, SortsPlaylistsAndTakesOutTheFirstFeatured)
{
    manager.reloadPlaylists();
    EXPECT_FALSE(manager.arePlaylistsLoaded());
    EXPECT_FALSE(manager.getFeaturedPlaylist());

    cache->reply = "<r><playlist id=\"one\" weight=\"1\"/><playlist id=\"five\" weight=\"5\"/><playlist id=\"three\" weight=\"3\"/></r>";
    manager.reloadPlaylists();
    EXPECT_TRUE(manager.arePlaylistsLoaded());
    EXPECT_EQ(idsOf(manager.getPlaylists()), (std::vector<std::string>{"five", "three", "one"}));
    // With no featured playlist in the reply the manager supplies one under this id, so callers
    // get an object once a reply is loaded.
    EXPECT_EQ(manager.getFeaturedPlaylist()->getId(), "temp_playlist");

    cache->reply = kSponsoredReply;
    manager.reloadPlaylists();
    // By falling weight the order is g 9, h 5, f 2. The first featured one is g, although f comes
    // first in the reply; g leaves the list and f stays in it, still marked as featured.
    EXPECT_EQ(manager.getFeaturedPlaylist()->getId(), "g");
    EXPECT_EQ(idsOf(manager.getPlaylists()), (std::vector<std::string>{"h", "f"}));
    EXPECT_TRUE(manager.getPlaylists()[1]->isFeatured());
    std::vector<std::string> order;
    for (const auto& video : manager.getPlaylists()[1]->getVideos())
        order.push_back(video->getId());
    // The sponsored b leads with weight 4, ahead of c with 7; the rest follow by falling weight.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a"}));

    // an empty stored reply changes nothing
    cache->reply.clear();
    manager.reloadPlaylists();
    EXPECT_EQ(manager.getFeaturedPlaylist()->getId(), "g");
}

TEST_F(VideoPlayerManagerTest, PreviewsAskForThePackOnlyForTheSponsoredVideo)
{
    cache->reply = kSponsoredReply;
    manager.reloadPlaylists();
    const PlaylistInfo& f = *manager.getPlaylists()[1];
    // Playlist 1 is f, whose videos now stand as b, c, a: index 0 is the sponsored b and index 2
    // the plain a.
    manager.requestVideoPreview(*f.getVideos()[0]);
    manager.requestVideoPreview(*f.getVideos()[2]);
    manager.requestPlaylistPreview(*manager.getPlaylists()[0]);
    ASSERT_EQ(cache->requests.size(), 3u);
    const auto expect = [this](size_t i, const char* id, int32_t kind, int32_t source, const char* packId) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cache->requests[i]->id, id);
        EXPECT_EQ(cache->requests[i]->kind, kind);
        EXPECT_EQ(cache->requests[i]->source, source);
        EXPECT_EQ(cache->requests[i]->packId, packId);
    };
    // The pack's id and the pack source go together; a request for a single picture carries an
    // empty pack id.
    expect(0, "ib", ImageKindVideo, ImageSourcePackPreview, "pk");
    expect(1, "ia", ImageKindVideo, ImageSourceSingle, "");
    expect(2, "ih", ImageKindPlaylist, ImageSourceSingle, "");
}

TEST_F(VideoPlayerManagerTest, TheSponsoredBackgroundLoadsOnceForEveryWaiter)
{
    // asked before the first reply: pending, requested with the next reload
    std::future<TextureReference> early = manager.getSponsoredBackground();
    EXPECT_TRUE(cache->requests.empty());
    cache->reply = "<r><video id=\"b\" image_id=\"ib\" pack_id=\"pk\"/><playlist type=\"featured\"><videos><v sponsored=\"true\">b</v></videos></playlist></r>";
    manager.reloadPlaylists();
    // The reload itself sends the request, because a waiter is already there and the reply now
    // names a sponsored video with a pack.
    ASSERT_EQ(cache->requests.size(), 1u);
    EXPECT_EQ(cache->requests[0]->source, ImageSourcePackBackground);
    std::future<TextureReference> second = manager.getSponsoredBackground();

    // a load without a texture leaves the waiters pending
    cache->complete(0, {});
    EXPECT_FALSE(isReady(early));
    // Two requests for two waiters and one failed load; index 1 is the one still open.
    ASSERT_EQ(cache->requests.size(), 2u);
    cache->complete(1, texture);
    ASSERT_TRUE(isReady(early) && isReady(second));
    // Each get uses up its own future, and both must lead to the same texture object.
    EXPECT_EQ(early.get().get(), texture.get());
    EXPECT_EQ(second.get().get(), texture.get());

    // loaded: complete at once, with no further request
    std::future<TextureReference> later = manager.getSponsoredBackground();
    ASSERT_TRUE(isReady(later));
    EXPECT_EQ(later.get().get(), texture.get());
    EXPECT_EQ(cache->requests.size(), 2u);
}

TEST_F(VideoPlayerManagerTest, NoSponsoredVideoMeansNoBackgroundRequest)
{
    cache->reply = "<r><video id=\"a\"/><playlist type=\"featured\"><videos><v>a</v></videos></playlist></r>";
    manager.reloadPlaylists();
    std::future<TextureReference> background = manager.getSponsoredBackground();
    // Without a sponsored video the future stays pending and reports no failure, so a caller must
    // poll it and not block on it.
    EXPECT_FALSE(isReady(background));
    EXPECT_TRUE(cache->requests.empty());
}
