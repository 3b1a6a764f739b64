// Video feeder replies through the playlist parser: at least one featured playlist,
// at most one sponsored entry per playlist, every video linked back to the playlist
// that holds it, and every id either plain or the "noID" stand-in.
#include "game/video/BmsPlaylistsInfoParser.h"
#include "game/video/FeederIds.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"

#include <cstdint>
#include <cstdlib>

namespace {

void requirePlain(const std::string& id)
{
    if (!FeederIds::isValidFeederId(id))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    const Playlists playlists = BmsPlaylistsInfoParser().parse(ZData::createWithBytes(data, static_cast<int32_t>(size)));
    bool featured = false;
    for (const auto& playlist : playlists) {
        featured = featured || playlist->isFeatured();
        requirePlain(playlist->getId());
        int sponsored = 0;
        for (const auto& video : playlist->getVideos()) {
            if (video->getPlaylist() != playlist || !video->getPreview() || !video->title)
                std::abort();
            requirePlain(video->getId());
            requirePlain(video->getPreview()->imageId);
            requirePlain(video->getPackId());
            if (!video->getVideoId().empty() && !FeederIds::isValidVideoServiceId(video->getVideoId()))
                std::abort();
            sponsored += video->isSponsored() ? 1 : 0;
        }
        if (sponsored > 1)
            std::abort();
    }
    if (!featured)
        std::abort();
    ZAutoreleasePool::drain();
    return 0;
}
