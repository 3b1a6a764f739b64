/*
 * Checks which videos and playlists count as new, and how those states are kept as text in the
 * preferences. The fixture tests mark or query made playlists and then compare the stored text, so
 * both the answer and the moment of saving are covered. The parser tests need no preferences: they
 * parse a text, format the result and compare it with what should survive. States are written
 * sorted by id, which makes exact text comparison possible.
 */
#include "game/video/DefaultNewBadgeManager.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The order of videoIds is kept, so {"B", "A"} puts "A" at index 1.
std::shared_ptr<PlaylistInfo> badgePlaylist(const std::string& id, const std::vector<std::string>& videoIds)
{
    auto playlist = std::make_shared<PlaylistInfo>();
    playlist->id = id;
    for (const std::string& videoId : videoIds) {
        auto video = std::make_shared<VideoInfo>();
        video->id = videoId;
        video->playlist = playlist;
        playlist->videos.push_back(video);
    }
    return playlist;
}

class DefaultNewBadgeManagerTest : public ::testing::Test {
protected:
    DefaultNewBadgeManagerTest()
    {
        // The standard store must be in place before Preferences is initialised. The destructor
        // undoes this in reverse: preferences first, then the store, then the autoreleased
        // strings.
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(storePath));
        preferences = (new Preferences())->init();
    }
    ~DefaultNewBadgeManagerTest() override
    {
        preferences->release();
        NX3::PropertyStore::setStandard(nullptr);
        ZAutoreleasePool::drain();
    }

    // "(none)" stands for a key without a value, which keeps it distinct from a stored empty text.
    std::string stored(const char* key)
    {
        ZString* text = preferences->getStringForKey(ZString::createWithUtf8(key), nullptr);
        return text ? text->getUtf8String() : "(none)";
    }
    void store(const char* key, const std::string& text)
    {
        // The value comes first and the key second, the reverse of this helper's own parameters.
        preferences->setStringForKey(ZString::createWithStdString(text), ZString::createWithUtf8(key), false);
    }

    ScopedTestHome home;
    std::string storePath = (freshTestFolder() / "userdefaults.nxps").string();
    Preferences* preferences = nullptr;
};

} // namespace

TEST_F(DefaultNewBadgeManagerTest, StoresStatesInIdOrder)
{
    DefaultNewBadgeManager badges(preferences);
    auto p = badgePlaylist("P", {"B", "A"});
    badges.markVideoSeen(*p->videos[1]);
    // Asking about "B" creates an entry with state 0 in memory but does not save it, so the stored
    // text below still holds "A" alone.
    EXPECT_TRUE(badges.isNewVideo(*p->videos[0]));
    EXPECT_EQ(stored("PREFS_VP_VIDEOS_STATE"), "A:1");
    badges.markPlaylistSeen(*p);
    // The head is the playlist's id and state; the brackets hold its videos' states at the time of
    // marking. "A" comes first although the playlist lists "B" first.
    EXPECT_EQ(stored("PREFS_VP_PLAYLISTS_STATE"), "P:1[A:1,B:0]");
    // the entry "B" made by asking is stored with the next save
    auto q = badgePlaylist("Q", {"C"});
    badges.markVideoSeen(*q->videos[0]);
    EXPECT_EQ(stored("PREFS_VP_VIDEOS_STATE"), "A:1,B:0,C:1");
    // Q was never marked, but its one video has been seen, so it is not new. The answer is stored
    // as Q:1 with empty brackets, because only marking fills them.
    EXPECT_FALSE(badges.isNewPlaylist(*q));
    EXPECT_EQ(stored("PREFS_VP_PLAYLISTS_STATE"), "P:1[A:1,B:0],Q:1[]");

    // a second mark stores nothing
    store("PREFS_VP_VIDEOS_STATE", "untouched");
    badges.markVideoSeen(*q->videos[0]);
    EXPECT_EQ(stored("PREFS_VP_VIDEOS_STATE"), "untouched");
}

TEST_F(DefaultNewBadgeManagerTest, APlaylistTurnsNewAgainForAnEpisodeItDidNotList)
{
    DefaultNewBadgeManager badges(preferences);
    auto p = badgePlaylist("P", {"A", "B"});
    // Neither video has been seen yet, so this records P:1[A:0,B:0].
    badges.markPlaylistSeen(*p);
    // B was listed unseen when the playlist was marked: no badge for it
    EXPECT_FALSE(badges.isNewPlaylist(*p));

    auto grown = badgePlaylist("P", {"A", "B", "C"});
    // "C" is unseen and missing from the recorded map, which turns P back to state 0. The map
    // keeps just A and B, so "C" still counts as unlisted.
    EXPECT_TRUE(badges.isNewPlaylist(*grown));
    EXPECT_EQ(stored("PREFS_VP_PLAYLISTS_STATE"), "P:0[A:0,B:0]");

    // every episode watched one by one: seen again, its videos map unchanged
    for (const auto& video : grown->videos)
        badges.markVideoSeen(*video);
    // The result lists the playlists whose state changed, with the new state. Here P goes from 0
    // to 1; a repeated call finds no change and returns nothing.
    EXPECT_EQ(badges.updatePlaylistState(*grown), (std::vector<std::pair<std::string, int32_t>>{{"P", 1}}));
    EXPECT_EQ(stored("PREFS_VP_PLAYLISTS_STATE"), "P:1[A:0,B:0]");
    EXPECT_TRUE(badges.updatePlaylistState(*grown).empty());

    // an empty new playlist is seen at once
    EXPECT_FALSE(badges.isNewPlaylist(*badgePlaylist("E", {})));
}

TEST_F(DefaultNewBadgeManagerTest, ReadsTheStoredStatesBack)
{
    store("PREFS_VP_VIDEOS_STATE", "A:1,B:0");
    store("PREFS_VP_PLAYLISTS_STATE", "P:1[A:1,B:0],Q:0[]");
    DefaultNewBadgeManager badges(preferences);
    EXPECT_EQ(DefaultNewBadgeManager::formatVideoStates(badges.getVideoStates()), "A:1,B:0");
    EXPECT_EQ(DefaultNewBadgeManager::formatPlaylistStates(badges.getPlaylistStates()), "P:1[A:1,B:0],Q:0[]");
}

// One row for either parser: the text to read, and the text expected after formatting what was
// read.
struct StoredVideosCase {
    const char* name;
    std::string text;
    std::string kept;
};

// A piece between commas needs exactly one colon, a usable id before it and something after it;
// otherwise it is dropped and reading goes on with the next piece.
const StoredVideosCase kStoredVideos[] = {
    {"empty", "", ""},
    {"later piece wins", "A:1,A:0", "A:0"},
    {"no colon skipped", "A,B:1", "B:1"},
    {"two colons skipped", "A:1:2,B:1", "B:1"},
    {"nothing after the colon", "A:,B:1", "B:1"},
    {"non-numeric state reads 0", "A:x", "A:0"},
    {"leading number", "A:12abc", "A:12"},
    {"empty pieces", ",,A:1,", "A:1"},
    {"hostile id skipped", "a/b:1,..:1,:1,A:1", "A:1"},
    {"bracket id skipped", "A]:1,[B:1", ""},
};

TEST(DefaultNewBadgeManagerParse, VideoStatesSkipWhatDoesNotFit)
{
    for (const StoredVideosCase& c : kStoredVideos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DefaultNewBadgeManager::formatVideoStates(DefaultNewBadgeManager::parseVideoStates(c.text)), c.kept);
    }
    ZAutoreleasePool::drain();
}

// Each entry is id:state followed by bracketed videos. A bad head or video id costs just that
// entry or video, while an unclosed bracket loses the entry it belongs to. In the nested case the
// first "]" closes P, "[A:1" is dropped for its id, and Q is lost with the leftover text.
const StoredVideosCase kStoredPlaylists[] = {
    {"empty", "", ""},
    {"two playlists", "P:1[A:1,B:0],Q:0[]", "P:1[A:1,B:0],Q:0[]"},
    {"no bracket", "P:1", ""},
    {"unclosed bracket", "P:1[A:1", ""},
    {"unclosed after a good one", "P:1[A:1],Q:0[B:1", "P:1[A:1]"},
    {"head without colon skipped", "P[A:1],Q:1[]", "Q:1[]"},
    {"hostile playlist id skipped", "../x:1[A:1],Q:1[B:0]", "Q:1[B:0]"},
    {"hostile video ids skipped", "P:1[a,c/d:1,A:1]", "P:1[A:1]"},
    {"nested bracket", "P:1[[A:1]],Q:0[]", "P:1[]"},
    {"later piece wins", "P:1[A:1],P:0[]", "P:0[]"},
};

TEST(DefaultNewBadgeManagerParse, PlaylistStatesSkipWhatDoesNotFitAndNeverReadPast)
{
    for (const StoredVideosCase& c : kStoredPlaylists) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DefaultNewBadgeManager::formatPlaylistStates(DefaultNewBadgeManager::parsePlaylistStates(c.text)), c.kept);
    }
    ZAutoreleasePool::drain();
}
