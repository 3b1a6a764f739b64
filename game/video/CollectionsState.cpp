#include "game/video/CollectionsState.h"

#include <algorithm>

namespace CollectionsState {

std::set<std::string> parse(const std::string& text)
{
    std::set<std::string> ids;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start)
            ids.insert(text.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

std::string format(const std::set<std::string>& ids)
{
    std::string text;
    for (const std::string& id : ids) {
        if (!text.empty())
            text += ',';
        text += id;
    }
    return text;
}

std::set<std::string> collectIds(const Playlists& collections)
{
    std::set<std::string> ids;
    for (const std::shared_ptr<PlaylistInfo>& collection : collections) {
        if (!collection)
            continue;
        for (const std::shared_ptr<VideoInfo>& video : collection->getVideos()) {
            if (video)
                ids.insert(video->getId());
        }
    }
    return ids;
}

bool hasNews(const Playlists& collections, const std::set<std::string>& stored)
{
    for (const std::string& id : collectIds(collections)) {
        if (!stored.count(id))
            return true;
    }
    return false;
}

} // namespace CollectionsState
