/*
 * Turns the server's XML listing into sorted entries. Bytes are parsed to a root node, its direct
 * "file" children are read attribute by attribute, and the result is sorted by name with the same
 * comparison that callers can use for sorting by time.
 */
#include "game/devtools/MapListing.h"

#include "game/shell/ZMapLoader.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <algorithm>

namespace {

std::string listingAttribute(const XMLNode* node, const char* name)
{
    ZString* value = node->getAttribute(ZString::createWithCString(name), nullptr);
    return value ? value->getUtf8String() : std::string();
}

} // namespace

std::vector<MapListingEntry> parseMapListing(const ZData* bytes)
{
    std::vector<MapListingEntry> entries;
    const XMLNode* root = ZMapLoader::parseList(bytes);
    ZArray<XMLNode>* children = root ? root->getChildren() : nullptr;
    for (int32_t i = 0; children && i < children->count(); ++i) {
        const XMLNode* node = children->objectAtIndex(i);
        if (!node || !node->name || node->name->getUtf8String() != "file")
            continue;
        entries.push_back({listingAttribute(node, "short"), listingAttribute(node, "name"),
                           listingAttribute(node, "type"),
                           node->getLongLongAttribute(ZString::createWithCString("mtime"), 0)});
    }
    // A stable sort keeps the listing's own order for entries that compare equal.
    std::stable_sort(entries.begin(), entries.end(), [](const MapListingEntry& a, const MapListingEntry& b) {
        return mapListingComesFirst(a, b, false);
    });
    return entries;
}

bool mapListingComesFirst(const MapListingEntry& a, const MapListingEntry& b, bool byTime)
{
    if (a.isFolder() != b.isFolder())
        return a.isFolder();
    if (byTime && a.modificationTime != b.modificationTime)
        return a.modificationTime > b.modificationTime;
    // Also decides between equal times. Byte order puts "level10" before "level2" and "B" before
    // "a".
    return a.entryName < b.entryName;
}
