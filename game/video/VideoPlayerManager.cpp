/*
 * Turns the stored reply into ordered playlists and requests their pictures from the cache.
 * Requesting a config and reading it are separate steps: only reloadPlaylists() changes the lists.
 * The sponsored background needs both loaded playlists and a screen that asked for it, so either
 * event may come last and start the load. Waiting screens hold futures that the image callback
 * completes under the mutex.
 */
#include "game/video/VideoPlayerManager.h"

#include "nxkit/core/ZData.h"
#include "nxkit/ui/Texture2D.h"

#include <algorithm>

VideoPlayerManager::VideoPlayerManager(std::shared_ptr<ICacheStorage> cache, std::shared_ptr<IPlaylistsInfoParser> parser,
    std::shared_ptr<INewBadgeManager> badges)
    : cache(std::move(cache))
    , parser(std::move(parser))
    , badges(std::move(badges))
{
}

std::future<bool> VideoPlayerManager::requestConfig()
{
    return cache->requestConfig();
}

void VideoPlayerManager::reloadPlaylists()
{
    utility::shared<ZData> reply = cache->getConfig();
    // With no stored reply the earlier lists and the loaded flag stay as they were.
    if (!reply || reply->length == 0)
        return;
    playlists = parser->parse(reply.get());
    for (const std::shared_ptr<PlaylistInfo>& playlist : playlists) {
        std::sort(playlist->videos.begin(), playlist->videos.end(),
            [](const std::shared_ptr<VideoInfo>& a, const std::shared_ptr<VideoInfo>& b) {
                // Sponsored videos come first, then higher weights: weights 5 and 9 and a
                // sponsored 1 become sponsored 1, 9, 5. Two sponsored videos compare false both
                // ways, as std::sort requires; the order of equals is unspecified.
                return !b->isSponsored() && (a->isSponsored() || a->getWeight() > b->getWeight());
            });
    }
    std::sort(playlists.begin(), playlists.end(),
        [](const std::shared_ptr<PlaylistInfo>& a, const std::shared_ptr<PlaylistInfo>& b) { return a->getWeight() > b->getWeight(); });
    featuredPlaylist.reset();
    // Searched after sorting, so the heaviest featured playlist wins; another one marked featured
    // stays in the ordinary list.
    auto featured = std::find_if(playlists.begin(), playlists.end(), [](const auto& playlist) { return playlist->isFeatured(); });
    if (featured != playlists.end()) {
        // The pointer is copied before the erase, which destroys the list's own reference.
        featuredPlaylist = *featured;
        playlists.erase(featured);
    }
    // Must be set before the call below, which returns early without it.
    playlistsLoaded = true;
    if (backgroundRequested)
        loadSponsoredBackground();
}

std::future<TextureReference> VideoPlayerManager::requestVideoPreview(const VideoInfo& video)
{
    // A video without a preview still makes a request, under the id "noID".
    const std::string& imageId = video.getPreview() ? video.getPreview()->imageId : std::string("noID");
    if (video.isSponsored())
        return cache->requestImage(imageId, ImageKindVideo, ImageSourcePackPreview, video.getPackId(), nullptr);
    return cache->requestImage(imageId, ImageKindVideo, ImageSourceSingle, "", nullptr);
}

std::future<TextureReference> VideoPlayerManager::requestPlaylistPreview(const PlaylistInfo& playlist)
{
    const std::string& imageId = playlist.getPreview() ? playlist.getPreview()->imageId : std::string("noID");
    return cache->requestImage(imageId, ImageKindPlaylist, ImageSourceSingle, "", nullptr);
}

std::future<TextureReference> VideoPlayerManager::requestSponsoredBackground(const VideoInfo& video, ImageLoadedCallback onLoaded)
{
    const std::string& imageId = video.getPreview() ? video.getPreview()->imageId : std::string("noID");
    // Uses the pack id without checking the sponsored flag, so the caller has to choose a
    // sponsored video.
    return cache->requestImage(imageId, ImageKindVideo, ImageSourcePackBackground, video.getPackId(), std::move(onLoaded));
}

std::future<TextureReference> VideoPlayerManager::getSponsoredBackground()
{
    // Remembered so that a later reload starts the load if the playlists are not there yet.
    backgroundRequested = true;
    std::future<TextureReference> result;
    {
        // held only to read the texture and add the waiter: the storage completes under its own lock, then takes this one
        std::lock_guard<std::mutex> lock(mutex);
        if (sponsoredBackground) {
            std::promise<TextureReference> ready;
            ready.set_value(sponsoredBackground);
            return ready.get_future();
        }
        // The waiter is queued before the load starts, so even an immediate callback finds it.
        backgroundWaiters.emplace_back();
        result = backgroundWaiters.back().get_future();
    }
    // Called after the lock is released: the callback takes the same non-recursive mutex and would
    // deadlock if it ran at once on this thread.
    loadSponsoredBackground();
    return result;
}

void VideoPlayerManager::loadSponsoredBackground()
{
    if (!playlistsLoaded || !featuredPlaylist)
        return;
    const std::vector<std::shared_ptr<VideoInfo>> videos = featuredPlaylist->getVideos();
    for (const std::shared_ptr<VideoInfo>& video : videos) {
        if (!video->isSponsored())
            continue;
        // The returned future is dropped because the callback delivers the texture. It captures
        // this, so the manager must outlive the request.
        requestSponsoredBackground(*video, [this](TextureReference texture) {
            // A failed load leaves the waiters pending for a later attempt.
            if (!texture)
                return;
            std::lock_guard<std::mutex> lock(mutex);
            sponsoredBackground = texture;
            for (std::promise<TextureReference>& waiter : backgroundWaiters)
                waiter.set_value(texture);
            // A promise can be set only once; a second load finishing later must find no old
            // waiters, or set_value would throw.
            backgroundWaiters.clear();
        });
        // Only the first sponsored video is used.
        return;
    }
}
