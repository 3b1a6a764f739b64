/*
 * Feeds XML replies to BmsPlaylistsInfoParser and checks the playlists that come out. A reply
 * defines videos and playlists side by side; a playlist's entries name videos by id, and each
 * match becomes a record of its own that points back to its playlist. The tests cover the choice
 * of the sponsored video, the playlist added when none is featured, the values that replace absent
 * or refused ids, and the limits on items, entries and bytes. The input is a pooled object, so the
 * tests drain the pool at their end.
 */
#include "game/video/BmsPlaylistsInfoParser.h"

#include "game/video/FeederIds.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A new parser for each reply, so nothing carries over between rows. The length is passed along,
// which lets a row send zero bytes.
Playlists parseReply(const std::string& xml)
{
    return BmsPlaylistsInfoParser().parse(ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size())));
}

// Puts order and marking into one string: an unsponsored a followed by a sponsored b gives "a[b]".
std::string sponsoredIds(const PlaylistInfo& playlist)
{
    std::string ids;
    for (const auto& video : playlist.getVideos())
        ids += video->isSponsored() ? "[" + video->getId() + "]" : video->getId();
    return ids;
}

// These are only definitions. A video reaches the playlist when an entry names it, so rows that
// never mention c do not expect it.
const char kThreeVideos[] = "<video id=\"a\"/><video id=\"b\"/><video id=\"c\"/>";

struct SponsoredCase {
    const char* name;
    std::string entries;
    std::string expected;
};

// A later candidate wins when its weight is equal or higher: 5 then 9 marks b, 9 then 5 keeps a, 7
// and 7 marks b. The smallest 32-bit weight must still beat having no candidate, so a search that
// starts from that number and asks for a greater one would miss it. An unsponsored weight of 99
// does not compete.
const SponsoredCase kSponsoredCases[] = {
    {"lower then higher: the higher", "<v weight=\"5\" sponsored=\"true\">a</v><v weight=\"9\" sponsored=\"true\">b</v>", "a[b]"},
    {"higher then lower: the first", "<v weight=\"9\" sponsored=\"true\">a</v><v weight=\"5\" sponsored=\"true\">b</v>", "[a]b"},
    {"a tie: the later", "<v weight=\"7\" sponsored=\"true\">a</v><v weight=\"7\" sponsored=\"true\">b</v>", "a[b]"},
    {"the smallest weight is still marked", "<v weight=\"-2147483648\" sponsored=\"true\">a</v>", "[a]"},
    {"only \"true\" marks", "<v sponsored=\"TRUE\">a</v><v sponsored=\"yes\">b</v>", "ab"},
    {"an unsponsored entry between", "<v weight=\"3\" sponsored=\"true\">a</v><v weight=\"99\">b</v><v weight=\"2\" sponsored=\"true\">c</v>",
        "[a]bc"},
};

} // namespace

TEST(BmsPlaylistsInfoParser, KeepsTheBestSponsoredCandidateOnly)
{
    for (const SponsoredCase& c : kSponsoredCases) {
        SCOPED_TRACE(c.name);
        Playlists result = parseReply(std::string("<r>") + kThreeVideos + "<playlist type=\"featured\"><videos>" + c.entries
            + "</videos></playlist></r>");
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(sponsoredIds(*result[0]), c.expected);
    }
    ZAutoreleasePool::drain();
}

struct FallbackCase {
    const char* name;
    std::string reply;
    // The expected total, with the added playlist included.
    size_t playlists;
};

// Two ordinary playlists plus the added one make 3. The type is compared with its letter case, so
// "Featured" does not count and its row expects 2.
const FallbackCase kFallbackCases[] = {
    {"empty bytes", "", 1},
    {"not XML", "<html><body>Service unavailable", 1},
    {"a root without children", "<reply/>", 1},
    {"playlists none featured", "<r><playlist id=\"p\" type=\"normal\"/><playlist id=\"q\"/></r>", 3},
    {"featured in other letter case", "<r><playlist id=\"p\" type=\"Featured\"/></r>", 2},
};

TEST(BmsPlaylistsInfoParser, AddsTheFallbackWhenNothingIsFeatured)
{
    for (const FallbackCase& c : kFallbackCases) {
        SCOPED_TRACE(c.name);
        Playlists result = parseReply(c.reply);
        ASSERT_EQ(result.size(), c.playlists);
        // The added playlist comes last, behind those of the reply.
        const PlaylistInfo& fallback = *result.back();
        EXPECT_EQ(fallback.getId(), "temp_playlist");
        EXPECT_TRUE(fallback.isFeatured());
        EXPECT_EQ(fallback.getWeight(), 0);
        EXPECT_TRUE(fallback.getVideos().empty());
        // Title and preview are null here, so code that shows a playlist has to check them. A
        // parsed playlist without text differs: it has a title object holding zero texts.
        EXPECT_FALSE(fallback.getTitle());
        EXPECT_FALSE(fallback.getPreview());
    }
    // two featured playlists both stay featured, with no fallback
    Playlists two = parseReply("<r><playlist id=\"p\" type=\"featured\"/><playlist id=\"q\" type=\"featured\"/></r>");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_TRUE(two[0]->isFeatured() && two[1]->isFeatured());
    ZAutoreleasePool::drain();
}

TEST(BmsPlaylistsInfoParser, ReadsRecordsAndLinksEachVideoToItsPlaylist)
{
    // The names of the root and of the entries do not matter: <x> and <v> both work as entries.
    // The <y> entry names an undefined video and <z> names nothing.
    Playlists result = parseReply(
        "<feed><video id=\"ep1\" image_id=\"img1\" pack_id=\"pk1\" video_id=\"Yt_1-x\"><text><en>Old</en></text></video>"
        "<video id=\"ep1\" image_id=\"img2\"><text><en>Rope trick</en><de>Seiltrick</de><en>Rope trick!</en></text></video>"
        "<other id=\"ignored\"/>"
        "<playlist id=\"f\" weight=\"12abc\" type=\"featured\" image_id=\"pi\"><text><en>Best</en></text>"
        "<videos><x weight=\"4\" sponsored=\"true\">ep1</x><y>missing</y><z/></videos></playlist>"
        "<playlist id=\"g\" weight=\"x12\"><videos><v weight=\"-3\">ep1</v></videos></playlist></feed>");
    ASSERT_EQ(result.size(), 2u);
    const PlaylistInfo& featured = *result[0];
    EXPECT_EQ(featured.getId(), "f");
    // Leading digits are taken, so "12abc" gives 12; "x12" in the other playlist has none and
    // gives 0.
    EXPECT_EQ(featured.getWeight(), 12);
    EXPECT_EQ(featured.getPreview()->imageId, "pi");
    EXPECT_EQ(featured.getPreview()->packId, "noID");
    EXPECT_EQ(featured.getTitle()->getText(ZString::createWithUtf8("en"))->getUtf8String(), "Best");
    EXPECT_EQ(result[1]->getWeight(), 0);
    EXPECT_EQ(result[1]->getTitle()->texts->count(), 0);

    // entries naming no defined video, or nothing, are skipped; the later "ep1" definition wins
    ASSERT_EQ(featured.getVideos().size(), 1u);
    const VideoInfo& first = *featured.getVideos()[0];
    EXPECT_EQ(first.getPreview()->imageId, "img2");
    // The later definition replaces the earlier one as a whole. The pack_id and video_id of the
    // first are not merged in, so the values for absent ids appear.
    EXPECT_EQ(first.getPackId(), "noID");
    EXPECT_EQ(first.getVideoId(), "");
    // The same rule holds within one video: the second <en> text replaces the first.
    EXPECT_EQ(first.title->getText(ZString::createWithUtf8("en"))->getUtf8String(), "Rope trick!");
    // A language without a text gives null, while a null language gives an empty string.
    EXPECT_EQ(first.title->getText(ZString::createWithUtf8("fr")), nullptr);
    EXPECT_EQ(first.title->getText(nullptr)->length(), 0);
    EXPECT_EQ(first.getPlaylist(), result[0]);

    // the same video in two playlists: two records
    const VideoInfo& second = *result[1]->getVideos()[0];
    // Weight, sponsorship and the link to the playlist belong to the entry, so a shared record
    // could not hold both -3 without sponsorship for "g" and a sponsored entry for "f".
    EXPECT_NE(&first, &second);
    EXPECT_EQ(second.getPlaylist(), result[1]);
    EXPECT_EQ(second.getWeight(), -3);
    EXPECT_TRUE(first.isSponsored());
    EXPECT_FALSE(second.isSponsored());
    ZAutoreleasePool::drain();
}

struct HostileIdCase {
    const char* name;
    std::string value;
    bool feederId;
    bool videoServiceId;
};

// A feeder id may hold letters, digits, dots, hyphens and underscores, must not be empty or start
// with a dot, and ends at 128 characters. The rule for the video service is narrower: 64
// characters pass both checks, 128 only the first.
const HostileIdCase kHostileIds[] = {
    {"plain", "ep_01-b.2", true, false},
    {"video service id", "dQw4w9WgXcQ", true, true},
    {"empty", "", false, false},
    {"leading dot", ".hidden", false, false},
    {"parent folder", "..", false, false},
    {"slash", "a/b", false, false},
    {"comma", "a,b", false, false},
    {"colon", "a:1", false, false},
    {"brackets", "a[1]", false, false},
    {"space", "a b", false, false},
    {"query", "x&autoplay=1", false, false},
    {"percent", "a%2Fb", false, false},
    {"non-ASCII", "caf\xC3\xA9", false, false},
    {"128 characters", std::string(128, 'a'), true, false},
    {"129 characters", std::string(129, 'a'), false, false},
    {"64 characters", std::string(64, 'v'), true, true},
};

TEST(BmsPlaylistsInfoParser, TakesIdsThatAreNotPlainAsAbsent)
{
    for (const HostileIdCase& c : kHostileIds) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FeederIds::isValidFeederId(c.value), c.feederId);
        EXPECT_EQ(FeederIds::isValidVideoServiceId(c.value), c.videoServiceId);

        // Among these values the ampersand is the one character that XML needs escaped; the parser
        // turns it back, so the id check sees the raw value.
        std::string attribute;
        for (char ch : c.value)
            attribute += ch == '&' ? std::string("&amp;") : std::string(1, ch);
        // One value fills the id attributes and the first entry, while the second entry names
        // "noID". A valid id matches the first entry and leaves the second without a target. A
        // refused id makes the video "noID", which the second entry then finds. One video results
        // either way.
        Playlists result = parseReply("<r><video id=\"" + attribute + "\" image_id=\"" + attribute + "\" pack_id=\"" + attribute
            + "\" video_id=\"" + attribute + "\"/><playlist id=\"" + attribute + "\" type=\"featured\"><videos><v>" + attribute
            + "</v><v>noID</v></videos></playlist></r>");
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0]->getId(), c.feederId ? c.value : "noID");
        // a hostile entry is skipped; the hostile video then answers to the "noID" entry
        ASSERT_EQ(result[0]->getVideos().size(), 1u);
        const VideoInfo& video = *result[0]->getVideos()[0];
        EXPECT_EQ(video.getId(), c.feederId ? c.value : "noID");
        EXPECT_EQ(video.getPreview()->imageId, c.feederId ? c.value : "noID");
        EXPECT_EQ(video.getPackId(), c.feederId ? c.value : "noID");
        EXPECT_EQ(video.getVideoId(), c.videoServiceId ? c.value : "");
    }
    ZAutoreleasePool::drain();
}

TEST(BmsPlaylistsInfoParser, AReplysItemsEntriesAndBytesAreBounded)
{
    struct Case {
        const char* name;
        int32_t videos;    // each listed in the featured playlist
        size_t padding;    // bytes of a text nobody reads
        size_t playlisted; // videos the featured playlist keeps; with no playlist the fallback stands
        const char* line;
    };
    // the playlist is the reply's last item, so past the item limit it is left out
    const Case cases[] = {
        {"entries at the limit", 1024, 0, 1024, nullptr},
        {"entries past the limit", 1030, 0, 1024, "A playlist lists 1030 videos, more than 1024; the rest are left out"},
        {"items past the limit", 4096, 0, 0, "The video feeder's reply lists 4097 videos and playlists, more than 4096; the rest are left out"},
        {"a reply past four mebibytes", 1, 4 * 1024 * 1024, 0, "more than 4194304; not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string videos;
        std::string entries;
        for (int32_t i = 0; i < c.videos; ++i) {
            videos += "<video id=\"v" + std::to_string(i) + "\"/>";
            entries += "<v>v" + std::to_string(i) + "</v>";
        }
        // Created before the parse, so that it hears the lines the parse logs.
        RecordingLogObserver log;
        // The padding sits in an XML comment, which adds bytes without adding an item.
        const Playlists result = parseReply("<r><!--" + std::string(c.padding, 'p') + "-->" + videos
                                            + "<playlist id=\"p\" type=\"featured\"><videos>" + entries + "</videos></playlist></r>");
        ASSERT_EQ(1u, result.size());
        EXPECT_EQ(c.playlisted ? "p" : "temp_playlist", result[0]->getId());
        EXPECT_EQ(c.playlisted, result[0]->getVideos().size());
        // A row without a line checks the opposite: nothing that mentions "feeder" may have been
        // logged.
        EXPECT_EQ(c.line != nullptr, log.contains(c.line ? c.line : "feeder"));
    }
    ZAutoreleasePool::drain();
}
