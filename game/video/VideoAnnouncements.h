#pragma once

#include <string>

class VideoPlayerManager;

/// Which videos the main menu's new-video popup has announced, kept in the preferences.
namespace VideoAnnouncements {

/// "PREFS_NEW_VIDEO_POPUP_KEY_PREFIX_" and the video-service id.
std::string announcedKey(const std::string& videoId);
/// Every video of the collections and of the featured playlist counts as announced.
void markAllVideosAnnounced(const VideoPlayerManager& manager);

} // namespace VideoAnnouncements
