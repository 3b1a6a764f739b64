/*
 * Tracks which videos and playlists the player has already seen, in two maps that the constructor
 * fills from preference strings. A change of mark writes the map concerned back as one whole
 * string, so the parse and format functions must agree on its form. Video states drive playlist
 * states: updatePlaylistState reads the episodes through isNewVideo and may flip the playlist's
 * own mark. Lookups use operator[], so merely asking about an unknown id adds it with state 0.
 */
#include "game/video/DefaultNewBadgeManager.h"

#include "game/video/FeederIds.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

namespace {

const char kBadgeTag[] = "DefaultNewBadgeManager";

/// A preference key made once and kept for the process.
ZString* keptKey(const char* name)
{
    ZString* key = ZString::createWithUtf8(name);
    key->retain();
    return key;
}

ZString* videosStateKey()
{
    static ZString* key = keptKey("PREFS_VP_VIDEOS_STATE");
    return key;
}

ZString* playlistsStateKey()
{
    static ZString* key = keptKey("PREFS_VP_PLAYLISTS_STATE");
    return key;
}

std::string storedText(Preferences* preferences, ZString* key)
{
    // Null preferences or a null stored string give empty text, which parses to an empty map.
    ZString* text = preferences ? preferences->getStringForKey(key, nullptr) : nullptr;
    return text ? text->getUtf8String() : std::string();
}

int32_t stateNumber(const std::string& text)
{
    return ZString::createWithUtf8(text.c_str(), static_cast<int32_t>(text.size()))->intValue();
}

/// "id:state" with exactly one ":", a plain id and a state after it.
bool splitIdAndState(const std::string& piece, std::string& id, int32_t& state)
{
    const size_t colon = piece.find(':');
    // Text without a colon, with two, or with nothing after it is refused: "ep1:1" gives the id
    // "ep1" and the state 1, while "ep1", "ep1:1:0" and "ep1:" fail.
    if (colon == std::string::npos || piece.find(':', colon + 1) != std::string::npos || colon + 1 == piece.size())
        return false;
    id = piece.substr(0, colon);
    if (!FeederIds::isValidFeederId(id))
        return false;
    state = stateNumber(piece.substr(colon + 1));
    return true;
}

} // namespace

DefaultNewBadgeManager::DefaultNewBadgeManager(Preferences* preferences) : preferences(preferences)
{
    videoStates = parseVideoStates(storedText(preferences, videosStateKey()));
    playlistStates = parsePlaylistStates(storedText(preferences, playlistsStateKey()));
}

bool DefaultNewBadgeManager::isNewVideo(const VideoInfo& video)
{
    // An unknown id gets an entry with state 0 here and so counts as new; that entry reaches the
    // preferences with the next store of the video map.
    return videoStates[video.getId()] == 0;
}

bool DefaultNewBadgeManager::isNewPlaylist(const PlaylistInfo& playlist)
{
    // The refresh may flip the mark and write the preferences, so this query is not read-only; the
    // change it returns is dropped here.
    updatePlaylistState(playlist);
    return playlistStates[playlist.getId()].state == 0;
}

void DefaultNewBadgeManager::markVideoSeen(const VideoInfo& video)
{
    int32_t& state = videoStates[video.getId()];
    if (state == 1)
        return;
    state = 1;
    storeVideoStates();
}

void DefaultNewBadgeManager::markPlaylistSeen(const PlaylistInfo& playlist)
{
    PlaylistBadgeState& entry = playlistStates[playlist.getId()];
    if (entry.state == 1)
        return;
    entry.state = 1;
    // updatePlaylistState later uses these copies to tell episodes that were unseen at this moment
    // from ones that arrive afterwards. Copies of episodes no longer listed stay in the map.
    for (const std::shared_ptr<VideoInfo>& video : playlist.getVideos())
        entry.videos[video->getId()] = videoStates[video->getId()];
    storePlaylistStates();
}

std::vector<std::pair<std::string, int32_t>> DefaultNewBadgeManager::updatePlaylistState(const PlaylistInfo& playlist)
{
    PlaylistBadgeState& entry = playlistStates[playlist.getId()];
    if (entry.state == 1) {
        // seen stays seen until the playlist lists an unseen episode it did not list, unseen, when marked
        for (const std::shared_ptr<VideoInfo>& video : playlist.getVideos()) {
            if (!isNewVideo(*video))
                continue;
            auto known = entry.videos.find(video->getId());
            // If ep1 was unseen when the playlist was marked, the copy holds 0 for it and ep1
            // keeps the playlist seen; an unseen ep2 that has no copy turns it new again.
            if (known == entry.videos.end() || known->second != 0) {
                entry.state = 0;
                storePlaylistStates();
                return {{playlist.getId(), 0}};
            }
        }
        return {};
    }
    // A playlist not marked seen becomes seen once none of its episodes is new; one without
    // episodes passes at once.
    for (const std::shared_ptr<VideoInfo>& video : playlist.getVideos()) {
        if (isNewVideo(*video))
            return {};
    }
    entry.state = 1;
    storePlaylistStates();
    return {{playlist.getId(), 1}};
}

DefaultNewBadgeManager::VideoStates DefaultNewBadgeManager::parseVideoStates(const std::string& text)
{
    VideoStates states;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        std::string id;
        int32_t state = 0;
        if (splitIdAndState(text.substr(start, end - start), id, state))
            states[id] = state;
        start = end + 1;
    }
    return states;
}

DefaultNewBadgeManager::PlaylistStates DefaultNewBadgeManager::parsePlaylistStates(const std::string& text)
{
    PlaylistStates states;
    size_t start = 0;
    while (start < text.size()) {
        // Pieces are found by their brackets, because the inner list has commas of its own. In
        // "pl1:1[a:0,b:1],pl2:0[]" the first "[" is at 5 and its "]" at 13, so the next piece
        // starts at 15.
        const size_t open = text.find('[', start);
        const size_t close = open == std::string::npos ? std::string::npos : text.find(']', open + 1);
        if (close == std::string::npos) {
            NX3::log(NX3::LogLevel::Warning, kBadgeTag, "Stored playlist states end without a closed piece; the rest is skipped");
            break;
        }
        std::string id;
        int32_t state = 0;
        if (splitIdAndState(text.substr(start, open - start), id, state))
            states[id] = {state, parseVideoStates(text.substr(open + 1, close - open - 1))};
        else
            NX3::log(NX3::LogLevel::Warning, kBadgeTag, "A stored playlist state piece does not fit; skipped");
        // the character after "]" is the "," before the next piece
        start = close + 2;
    }
    return states;
}

namespace {

/// "id:<piece>" for every plain id in map order, joined with ",".
template <class States, class Piece>
std::string formatStates(const States& states, Piece piece)
{
    std::string text;
    for (const auto& entry : states) {
        if (!FeederIds::isValidFeederId(entry.first))
            continue;
        // Tested on the text and not on the position in the map, since the first ids may have been
        // left out.
        if (!text.empty())
            text += ",";
        text += entry.first + ":" + piece(entry.second);
    }
    return text;
}

} // namespace

std::string DefaultNewBadgeManager::formatVideoStates(const VideoStates& states)
{
    return formatStates(states, [](int32_t state) { return std::to_string(state); });
}

std::string DefaultNewBadgeManager::formatPlaylistStates(const PlaylistStates& states)
{
    return formatStates(states, [](const PlaylistBadgeState& playlist) {
        return std::to_string(playlist.state) + "[" + formatVideoStates(playlist.videos) + "]";
    });
}

void DefaultNewBadgeManager::storeVideoStates()
{
    // Without preferences the marks live in memory only.
    if (preferences)
        preferences->setStringForKey(ZString::createWithStdString(formatVideoStates(videoStates)), videosStateKey(), false);
}

void DefaultNewBadgeManager::storePlaylistStates()
{
    if (preferences)
        preferences->setStringForKey(ZString::createWithStdString(formatPlaylistStates(playlistStates)),
            playlistsStateKey(), false);
}
