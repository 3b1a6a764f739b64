// Bytes as the map's caches copy twice: as they are (the digest check) and signed with the
// map key, so mutations reach the reading, linking and walking of the tree.
#include "SignedFile.h"
#include "game/map/GraphNode.h"
#include "game/map/LevelNode.h"
#include "game/map/MapStructure.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void walk(MapStructure* map)
{
    GraphNode* root = map->getRootNode();
    for (GraphNode* node : map->getAllNodes()) {
        bool wentUp = false;
        const auto path = map->getPathFromNodeToNode(node, root, &wentUp);
        if (root && !path.empty() && (path.front() != node || path.back() != root)) {
            std::fprintf(stderr, "a path that does not join its ends\n");
            std::abort();
        }
        node->isNextLevelUnlocked();
        node->getNextLevelNode();
    }
    int32_t pack = 0;
    int32_t level = 0;
    map->getNextLevel(0, 0, pack, level);
    map->isLastLevel(0, 0);
    map->getNearestGateWaitTime();
}

void loadAsCachesCopy(MapStructure* map, const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    map->reload();
    walk(map);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // TinyXML recurses once per nesting level, and a long chain is walked node by node
    if (size > 32 * 1024)
        return 0;
    MapStructure* map = MapStructure::instance();
    static const std::string path = [] {
        std::filesystem::create_directories(ZNative::getCachesDirectoryString());
        return ZNative::getCachesDirectoryString() + "/" + MapStructure::kFileName;
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    loadAsCachesCopy(map, path, bytes);
    loadAsCachesCopy(map, path, signedFile(map->generatePassword()->getUtf8String(), bytes));
    ZAutoreleasePool::drain(ZAutoreleasePool::shared());
    return 0;
}
