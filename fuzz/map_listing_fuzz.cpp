// Bytes as a level-editor folder listing, in both row orders of the map picker.
#include "game/devtools/MapListing.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// folders first in every order, and each order a strict one over what it sorted
void checkListingOrder(const std::vector<MapListingEntry>& entries, bool byTime)
{
    const auto firstFile = std::find_if(entries.begin(), entries.end(), [](const MapListingEntry& e) { return !e.isFolder(); });
    if (std::any_of(firstFile, entries.end(), [](const MapListingEntry& e) { return e.isFolder(); }))
        std::abort();
    for (size_t i = 1; i < entries.size(); ++i) {
        if (mapListingComesFirst(entries[i], entries[i - 1], byTime))
            std::abort();
    }
    for (const MapListingEntry& entry : entries) {
        if (mapListingComesFirst(entry, entry, byTime))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<MapListingEntry> entries =
        parseMapListing(ZData::createWithBytes(data, static_cast<int32_t>(size)));
    checkListingOrder(entries, false);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const MapListingEntry& a, const MapListingEntry& b) { return mapListingComesFirst(a, b, true); });
    checkListingOrder(entries, true);
    ZAutoreleasePool::drain();
    return 0;
}
