/*
 * Records in the preferences that videos have been announced, one boolean per video id, for the
 * manager's playlists and then the featured one.
 */
#include "game/video/VideoAnnouncements.h"

#include "game/video/VideoPlayerManager.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

namespace {

void markPlaylistAnnounced(const std::shared_ptr<PlaylistInfo>& playlist)
{
    if (!playlist)
        return;
    for (const std::shared_ptr<VideoInfo>& video : playlist->getVideos())
        if (video)
            Preferences::instance->setBooleanForKey(
                true, ZString::createWithStdString(VideoAnnouncements::announcedKey(video->getVideoId())), false);
}

} // namespace

namespace VideoAnnouncements {

std::string announcedKey(const std::string& videoId)
{
    // The id "abc" gives a key ending in "PREFIX_abc"; a video listed in two playlists shares one
    // key.
    return "PREFS_NEW_VIDEO_POPUP_KEY_PREFIX_" + videoId;
}

void markAllVideosAnnounced(const VideoPlayerManager& manager)
{
    // Checked once here, because `markPlaylistAnnounced` uses the instance unchecked.
    if (!Preferences::instance)
        return;
    for (const std::shared_ptr<PlaylistInfo>& playlist : manager.getPlaylists())
        markPlaylistAnnounced(playlist);
    markPlaylistAnnounced(manager.getFeaturedPlaylist());
}

} // namespace VideoAnnouncements
