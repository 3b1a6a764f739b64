/*
 * Turns the feeder's XML reply into linked playlist and video objects in two passes. The first
 * walks the root's children once, collecting the videos in a map by id and the playlists in a list
 * of plain temporary structs. The second builds the results and looks up each playlist entry in
 * the map, so a playlist may stand before the videos it names. An oversized or unparsable reply
 * goes through the same second pass with just the fallback playlist, so the result is never empty.
 */
#include "game/video/BmsPlaylistsInfoParser.h"

#include "game/video/FeederIds.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

const char kParserTag[] = "BmsPlaylistsInfoParser";
// a channel shows a few dozen cartoons: these leave room for a hundred times that
constexpr int32_t kMaxReplyBytes = 4 * 1024 * 1024;
constexpr int32_t kMaxReplyItems = 4096;
constexpr int32_t kMaxPlaylistEntries = 1024;

// A video as read, before any playlist has claimed it. Title and preview are shared pointers, so
// every VideoInfo made from it points to the same two objects.
struct TempVideoInfo {
    std::string id;
    std::shared_ptr<TitleInfo> title;
    std::shared_ptr<PreviewImageInfo> preview;
    std::string videoId;
};

struct PlaylistEntry {
    std::string videoId;
    int32_t weight = 0;
    bool sponsored = false;
};

struct TempPlaylistInfo {
    std::string id;
    int32_t weight = 0;
    std::shared_ptr<TitleInfo> title;
    std::shared_ptr<PreviewImageInfo> preview;
    bool featured = false;
    std::vector<PlaylistEntry> entries;
};

ZString* parserKey(const char* text)
{
    return ZString::createWithUtf8(text);
}

/// The attribute's text; empty when absent.
std::string attributeText(const XMLNode* node, const char* name)
{
    ZString* value = node->getAttribute(parserKey(name), nullptr);
    return value ? value->getUtf8String() : std::string();
}

/// A plain feeder id, or fallback when the value is absent or (logged) not plain.
std::string feederIdOf(const XMLNode* node, const char* name, const char* fallback)
{
    // Absence is tested first so that a missing attribute gives the fallback without a log line; a
    // present one has to pass the id check.
    if (!node->hasAttribute(parserKey(name)))
        return fallback;
    std::string value = attributeText(node, name);
    if (FeederIds::isValidFeederId(value))
        return value;
    NX3::log(NX3::LogLevel::Warning, kParserTag, "Feeder %1 \"%2\" is not a plain id; taken as absent", name, value);
    return fallback;
}

// Uses the video service's own id rule, not the feeder's. Absent and rejected ids both come back
// empty, so a caller can't tell them apart except by the log.
std::string videoServiceIdOf(const XMLNode* node)
{
    if (!node->hasAttribute(parserKey("video_id")))
        return {};
    std::string value = attributeText(node, "video_id");
    if (FeederIds::isValidVideoServiceId(value))
        return value;
    NX3::log(NX3::LogLevel::Warning, kParserTag, "Feeder video_id \"%1\" is not a plain id; taken as absent", value);
    return {};
}

// Never null: without a "text" child the title has an empty dictionary. Otherwise each child of
// "text" adds an entry with its tag name as key, so a child named "en" holding "Hi" is stored as
// "Hi" under "en".
std::shared_ptr<TitleInfo> titleOf(const XMLNode* node)
{
    auto title = std::make_shared<TitleInfo>();
    title->texts = ZDictionary::create();
    XMLNode* text = node->findChild(parserKey("text"), false);
    if (!text || !text->children)
        return title;
    for (int32_t i = 0; i < text->children->count(); ++i) {
        XMLNode* language = text->children->objectAtIndex(i);
        // A language element without text is stored as an empty string, so its key is still
        // present.
        ZString* value = language->text ? language->text : ZString::createWithUtf8("");
        title->texts->setObjectForKey(value, language->name);
    }
    return title;
}

// The "noID" fallback has to match kNoId in DefaultCacheStorage, which never fetches a picture or
// pack under that id.
std::shared_ptr<PreviewImageInfo> previewOf(const XMLNode* node)
{
    auto preview = std::make_shared<PreviewImageInfo>();
    preview->imageId = feederIdOf(node, "image_id", "noID");
    preview->packId = feederIdOf(node, "pack_id", "noID");
    return preview;
}

bool isNamed(const XMLNode* node, const char* name)
{
    return node->name && node->name->getUtf8String() == name;
}

/// Only the best-weighted sponsored candidate keeps its mark; the later one wins a tie.
std::vector<PlaylistEntry> entriesOf(const XMLNode* playlist)
{
    std::vector<PlaylistEntry> entries;
    XMLNode* videos = playlist->findChild(parserKey("videos"), false);
    if (!videos || !videos->children)
        return entries;
    // Starts at the lowest value so that the first sponsored entry takes the mark whatever its
    // weight, negative ones included.
    int32_t bestWeight = std::numeric_limits<int32_t>::min();
    // SIZE_MAX means that no entry holds the mark yet. Otherwise this is an index into entries,
    // not a child position: skipped nodes put the two out of step.
    size_t marked = SIZE_MAX;
    if (videos->children->count() > kMaxPlaylistEntries) {
        NX3::log(NX3::LogLevel::Warning, kParserTag, "A playlist lists %1 videos, more than %2; the rest are left out",
                 videos->children->count(), kMaxPlaylistEntries);
    }
    // The cap counts child positions, not accepted entries, so skipped nodes use it up too.
    for (int32_t i = 0; i < std::min(videos->children->count(), kMaxPlaylistEntries); ++i) {
        XMLNode* node = videos->children->objectAtIndex(i);
        const std::string text = node->text ? node->text->getUtf8String() : std::string();
        if (!FeederIds::isValidFeederId(text)) {
            NX3::log(NX3::LogLevel::Warning, kParserTag, "Playlist entry \"%1\" is not a plain id; skipped", text);
            continue;
        }
        PlaylistEntry entry;
        entry.videoId = text;
        entry.weight = node->getIntAttribute(parserKey("weight"), 0);
        // An exact match: "True" or "1" leaves the entry unsponsored.
        entry.sponsored = attributeText(node, "sponsored") == "true";
        if (entry.sponsored) {
            // With sponsored weights 5, 3, 5 the first entry takes the mark, the second loses its
            // own because 3 is below 5, and the third, not being below 5, clears the first and
            // takes over.
            if (entry.weight < bestWeight) {
                entry.sponsored = false;
            } else {
                if (marked != SIZE_MAX)
                    entries[marked].sponsored = false;
                bestWeight = entry.weight;
                // Read before push_back, so the size is the index this entry is about to get.
                marked = entries.size();
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

TempPlaylistInfo playlistOf(const XMLNode* node)
{
    TempPlaylistInfo playlist;
    playlist.id = feederIdOf(node, "id", "noID");
    playlist.weight = node->getIntAttribute(parserKey("weight"), 0);
    playlist.title = titleOf(node);
    playlist.preview = previewOf(node);
    playlist.featured = attributeText(node, "type") == "featured";
    playlist.entries = entriesOf(node);
    return playlist;
}

// Title and preview stay null here, while a parsed playlist has both objects, so readers of the
// result must allow for null. With no entries, its list of videos comes out empty.
TempPlaylistInfo fallbackPlaylist()
{
    TempPlaylistInfo fallback;
    fallback.id = "temp_playlist";
    fallback.featured = true;
    return fallback;
}

} // namespace

Playlists BmsPlaylistsInfoParser::parse(const ZData* reply)
{
    std::map<std::string, TempVideoInfo> videos;
    std::vector<TempPlaylistInfo> playlists;
    bool anyFeatured = false;

    auto* document = new XMLDocument();
    document->init();
    // A null reply counts as fitting so that its length is not read; parseData is then handed the
    // null.
    const bool fits = !reply || reply->length <= kMaxReplyBytes;
    if (!fits)
        NX3::log(NX3::LogLevel::Error, kParserTag, "The video feeder's reply is %1 bytes, more than %2; not read", reply->length, kMaxReplyBytes);
    if (fits && document->parseData(reply) && document->root && document->root->children) {
        ZArray<XMLNode>* children = document->root->children;
        if (children->count() > kMaxReplyItems) {
            NX3::log(NX3::LogLevel::Warning, kParserTag, "The video feeder's reply lists %1 videos and playlists, more than %2; the rest are left out",
                     children->count(), kMaxReplyItems);
        }
        for (int32_t i = 0; i < std::min(children->count(), kMaxReplyItems); ++i) {
            XMLNode* child = children->objectAtIndex(i);
            if (isNamed(child, "video")) {
                TempVideoInfo video {feederIdOf(child, "id", "noID"), titleOf(child), previewOf(child), videoServiceIdOf(child)};
                // Assignment, so a later video replaces an earlier one with the same id. Videos
                // without a usable id all share the "noID" slot, where the last one stays.
                videos[video.id] = video;
            } else if (isNamed(child, "playlist")) {
                playlists.push_back(playlistOf(child));
                anyFeatured = anyFeatured || playlists.back().featured;
            }
        }
    }
    // Made with new, so it is released here whichever branch ran above. The temporaries keep no
    // node pointers, and the second pass doesn't touch the document.
    document->release();
    if (!anyFeatured)
        playlists.push_back(fallbackPlaylist());

    Playlists result;
    for (const TempPlaylistInfo& temp : playlists) {
        auto playlist = std::make_shared<PlaylistInfo>();
        playlist->id = temp.id;
        playlist->weight = temp.weight;
        playlist->preview = temp.preview;
        playlist->title = temp.title;
        playlist->featured = temp.featured;
        for (const PlaylistEntry& entry : temp.entries) {
            // The sponsored mark was settled before this lookup, so a playlist whose marked entry
            // names an unknown video ends up with no sponsored video.
            auto found = videos.find(entry.videoId);
            if (found == videos.end())
                continue; // an entry must name a video of the same reply
            // A new object for each entry: weight, mark and playlist come from the entry, the rest
            // from the shared video. One video can thus sit in two playlists with different
            // weights.
            auto video = std::make_shared<VideoInfo>();
            video->playlist = playlist;
            video->id = found->second.id;
            video->weight = entry.weight;
            video->preview = found->second.preview;
            video->title = found->second.title;
            video->videoId = found->second.videoId;
            video->sponsored = entry.sponsored;
            playlist->videos.push_back(video);
        }
        result.push_back(playlist);
    }
    return result;
}
