#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZData;

/// One entry of the level-editor server's folder listing ("filelist.php").
struct MapListingEntry {
    /// The name shown, the "short" attribute.
    std::string entryName;
    /// The "name" attribute; kept, never shown.
    std::string fullName;
    /// "file", "dir" or what the server sent.
    std::string type;
    /// The "mtime" attribute; 0 when absent.
    int64_t modificationTime = 0;

    bool isFolder() const { return type == "dir"; }
};

/// The "file" children of the listing's root, folders first and then by entry
/// name in byte order; empty for no bytes or bytes that are not XML.
std::vector<MapListingEntry> parseMapListing(const ZData* bytes);

/// The picker's row order: a folder before anything else; then, by time, the
/// newer entry first, otherwise the entry names in byte order.
bool mapListingComesFirst(const MapListingEntry& a, const MapListingEntry& b, bool byTime);
