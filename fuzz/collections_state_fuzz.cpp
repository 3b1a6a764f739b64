// "PREFS_COLLECTIONS_STATE" as the video screen reads it back: what is kept must write out and read back
// unchanged, the written text must be the canonical one (byte order, no duplicates, no empty pieces), and a
// collection made of the kept ids has no news until one of them is forgotten.
#include "game/video/CollectionsState.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::set<std::string> kept = CollectionsState::parse(text);
    const std::string written = CollectionsState::format(kept);
    if (CollectionsState::parse(written) != kept || CollectionsState::format(CollectionsState::parse(written)) != written)
        std::abort();
    for (const std::string& id : kept) {
        if (id.empty() || id.find(',') != std::string::npos)
            std::abort();
    }

    auto collection = std::make_shared<PlaylistInfo>();
    for (const std::string& id : kept) {
        auto video = std::make_shared<VideoInfo>();
        video->id = id;
        collection->videos.push_back(video);
    }
    const Playlists collections = {collection, nullptr};
    if (CollectionsState::collectIds(collections) != kept || CollectionsState::hasNews(collections, kept))
        std::abort();
    if (!kept.empty()) {
        std::set<std::string> forgotten = kept;
        forgotten.erase(forgotten.begin());
        if (!CollectionsState::hasNews(collections, forgotten))
            std::abort();
    }
    return 0;
}
