#pragma once

#include "game/video/PlaylistInfo.h"

#include <set>
#include <string>

/// "PREFS_COLLECTIONS_STATE": the ids of every video of every collection as the player last saw the collections,
/// kept to tell whether the collections have news.
namespace CollectionsState {

/// The non-empty pieces between ","; the empty text is none.
std::set<std::string> parse(const std::string& text);
/// Byte order, no duplicates, joined by "," without a trailing one.
std::string format(const std::set<std::string>& ids);
/// The ids of every video of every collection; missing entries skipped.
std::set<std::string> collectIds(const Playlists& collections);
/// Whether some video of some collection is not among the stored ids.
bool hasNews(const Playlists& collections, const std::set<std::string>& stored);

} // namespace CollectionsState
