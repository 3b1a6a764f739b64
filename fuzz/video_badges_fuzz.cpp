// Stored badge strings through the badge manager's readers: the first half of the
// input as "PREFS_VP_VIDEOS_STATE", the rest as "PREFS_VP_PLAYLISTS_STATE". What is
// kept must write out and read back unchanged.
#include "game/video/DefaultNewBadgeManager.h"
#include "nxkit/core/ZAutoreleasePool.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string videosText = input.substr(0, size / 2);
    const std::string playlistsText = input.substr(size / 2);

    const DefaultNewBadgeManager::VideoStates videos = DefaultNewBadgeManager::parseVideoStates(videosText);
    if (DefaultNewBadgeManager::parseVideoStates(DefaultNewBadgeManager::formatVideoStates(videos)) != videos)
        std::abort();

    const DefaultNewBadgeManager::PlaylistStates playlists = DefaultNewBadgeManager::parsePlaylistStates(playlistsText);
    const std::string written = DefaultNewBadgeManager::formatPlaylistStates(playlists);
    const DefaultNewBadgeManager::PlaylistStates again = DefaultNewBadgeManager::parsePlaylistStates(written);
    if (again.size() != playlists.size())
        std::abort();
    for (const auto& entry : playlists) {
        auto found = again.find(entry.first);
        if (found == again.end() || found->second.state != entry.second.state || found->second.videos != entry.second.videos)
            std::abort();
    }
    ZAutoreleasePool::drain();
    return 0;
}
