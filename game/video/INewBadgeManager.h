#pragma once

#include "game/video/PlaylistInfo.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// Whether an episode or a playlist is new to the player. Main thread.
class INewBadgeManager {
public:
    virtual ~INewBadgeManager() = default;
    virtual bool isNewVideo(const VideoInfo& video) = 0;
    /// Re-evaluates the playlist first.
    virtual bool isNewPlaylist(const PlaylistInfo& playlist) = 0;
    virtual void markVideoSeen(const VideoInfo& video) = 0;
    virtual void markPlaylistSeen(const PlaylistInfo& playlist) = 0;
    /// The change made, as (playlist id, new state); empty when none.
    virtual std::vector<std::pair<std::string, int32_t>> updatePlaylistState(const PlaylistInfo& playlist) = 0;
};
