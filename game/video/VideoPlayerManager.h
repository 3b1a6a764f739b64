#pragma once

#include "game/video/ICacheStorage.h"
#include "game/video/INewBadgeManager.h"
#include "game/video/IPlaylistsInfoParser.h"

#include <future>
#include <memory>
#include <mutex>
#include <vector>

/// The video channel's entry object: the sorted playlists of the stored feeder
/// reply, their pictures, and the featured playlist's sponsored background,
/// loaded once for every screen that wants it. Main thread, but for the background.
class VideoPlayerManager {
public:
    VideoPlayerManager(std::shared_ptr<ICacheStorage> cache, std::shared_ptr<IPlaylistsInfoParser> parser,
        std::shared_ptr<INewBadgeManager> badges);

    std::future<bool> requestConfig();
    /// Rebuilds the playlists from the stored reply; nothing changes when there is none.
    void reloadPlaylists();

    bool arePlaylistsLoaded() const { return playlistsLoaded; }
    /// The fallback playlist when the reply has no featured one; empty before the first reply.
    const std::shared_ptr<PlaylistInfo>& getFeaturedPlaylist() const { return featuredPlaylist; }
    /// Every other playlist, highest weight first.
    const Playlists& getPlaylists() const { return playlists; }
    const std::shared_ptr<INewBadgeManager>& getBadgeManager() const { return badges; }
    const std::shared_ptr<ICacheStorage>& getCache() const { return cache; }

    /// The pack's preview for the sponsored video, else the single image.
    std::future<TextureReference> requestVideoPreview(const VideoInfo& video);
    std::future<TextureReference> requestPlaylistPreview(const PlaylistInfo& playlist);
    std::future<TextureReference> requestSponsoredBackground(const VideoInfo& video, ImageLoadedCallback onLoaded);
    /// Complete at once once loaded; else pending until a load delivers a texture.
    std::future<TextureReference> getSponsoredBackground();

private:
    void loadSponsoredBackground();

    bool backgroundRequested = false;
    std::shared_ptr<ICacheStorage> cache;
    std::shared_ptr<IPlaylistsInfoParser> parser;
    std::shared_ptr<INewBadgeManager> badges;
    std::shared_ptr<PlaylistInfo> featuredPlaylist;
    Playlists playlists;
    TextureReference sponsoredBackground;
    std::vector<std::promise<TextureReference>> backgroundWaiters;
    bool playlistsLoaded = false;
    std::mutex mutex;
};
