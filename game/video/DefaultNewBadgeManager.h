#pragma once

#include "game/video/INewBadgeManager.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Shared.h"

#include <map>

/// Badge states kept in "PREFS_VP_VIDEOS_STATE" ("id:state,...") and
/// "PREFS_VP_PLAYLISTS_STATE" ("id:state[id:state,...],..."). State 0 is new, 1 seen.
class DefaultNewBadgeManager : public INewBadgeManager {
public:
    struct PlaylistBadgeState {
        int32_t state = 0;
        /// The video states copied when the playlist was marked seen.
        std::map<std::string, int32_t> videos;
    };
    using VideoStates = std::map<std::string, int32_t>;
    using PlaylistStates = std::map<std::string, PlaylistBadgeState>;

    explicit DefaultNewBadgeManager(Preferences* preferences);

    bool isNewVideo(const VideoInfo& video) override;
    bool isNewPlaylist(const PlaylistInfo& playlist) override;
    void markVideoSeen(const VideoInfo& video) override;
    void markPlaylistSeen(const PlaylistInfo& playlist) override;
    std::vector<std::pair<std::string, int32_t>> updatePlaylistState(const PlaylistInfo& playlist) override;

    /// A piece whose id is not a plain feeder id, or that lacks exactly one ":", is skipped.
    static VideoStates parseVideoStates(const std::string& text);
    /// A piece that does not follow the form is skipped; reading stops where the form is lost.
    static PlaylistStates parsePlaylistStates(const std::string& text);
    /// Ids that are not plain feeder ids are left out, so the text always parses back.
    static std::string formatVideoStates(const VideoStates& states);
    static std::string formatPlaylistStates(const PlaylistStates& states);

    const VideoStates& getVideoStates() const { return videoStates; }
    const PlaylistStates& getPlaylistStates() const { return playlistStates; }

private:
    void storeVideoStates();
    void storePlaylistStates();

    utility::shared<Preferences> preferences;
    VideoStates videoStates;
    PlaylistStates playlistStates;
};
