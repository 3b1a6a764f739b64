// Bytes as both map lists, through every list query of the map loader.
#include "game/shell/ZMapLoader.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"

#include <cstdint>

namespace {

// Gives the loader the same bytes for the full list, the sorted list and any map file, whatever
// the name or folder asked for. It keeps a plain pointer to them, so the pool is drained only
// after the last query.
class FixedLists : public ZMapLoader::Location {
public:
    void setFolder(ZString*) override {}
    bool isLocal() override { return true; }
    ZData* loadAllMapsList() override { return bytes; }
    ZData* loadSortedList() override { return bytes; }
    ZData* loadMapFile(ZString*) override { return bytes; }
    ZData* bytes = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* lists = new FixedLists();
    lists->init();
    lists->bytes = ZData::createWithBytes(data, static_cast<int32_t>(size));
    ZMapLoader* loader = ZMapLoader::create(ZString::createWithCString("mok2"), nullptr);
    loader->setLocation(lists);
    lists->release();
    loader->getGroupCount();
    loader->getAllMaps();
    // Groups and indexes start below zero and run past short lists. 2147483647 is the largest
    // int32_t, so adding one to it anywhere in a query would overflow.
    for (int32_t group : {-1, 0, 1, 2, 100, 2147483647}) {
        loader->getMapCount(group);
        for (int32_t index : {-1, 0, 1, 5})
            loader->getMapName(group, index);
        loader->loadMap(group, 0);
        loader->loadNextMap();
    }
    ZAutoreleasePool::drain();
    return 0;
}
