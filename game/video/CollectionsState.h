#pragma once

#include <set>
#include <string>

/// The video screen's record of the collections' videos as the player last saw them ("PREFS_COLLECTIONS_STATE"):
/// the ids in byte order, without duplicates, joined by ",".
namespace CollectionsState {

/// The non-empty pieces between commas.
std::set<std::string> parse(const std::string& text);
/// No trailing comma; empty for no ids.
std::string join(const std::set<std::string>& ids);

} // namespace CollectionsState
