// Map files grown past the map's bounds (GrownInput.h), signed with the map key and read as the caches copy:
// the map built from one must hold no more objects than its bound, no node more children than a list may
// name, and every gate and position within its range.
#include "GrownInput.h"
#include "SignedFile.h"
#include "game/map/GatesNode.h"
#include "game/map/GraphNode.h"
#include "game/map/MapStructure.h"
#include "game/map/MapValues.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void checkGate(const GatesNode& gate)
{
    require(gate.getCost() >= -1 && gate.getCost() <= kMaxGateCost, "a gate's cost out of range");
    require(gate.getTimeoutSeconds() >= 0 && gate.getTimeoutSeconds() <= kMaxGateMinutes * 60, "a gate's wait out of range");
    require(gate.getArtVariant() >= 0 && gate.getArtVariant() <= kMaxGateArtVariant, "a gate's art out of range");
}

void checkBounds(const MapStructure& map)
{
    const auto nodes = map.getAllNodes();
    require(nodes.size() <= static_cast<size_t>(kMaxMapObjects), "more nodes than the bound");
    require(map.getSoloObjects().size() <= static_cast<size_t>(kMaxMapObjects), "more objects than the bound");
    require(map.getMapWidth() >= 0.0f && map.getMapWidth() <= 2.0f * kMaxMapCoordinate, "a width out of range");
    for (const GraphNode* node : nodes) {
        require(node->getChildren().size() <= static_cast<size_t>(kMaxMapChildren), "a child list past its bound");
        require(std::fabs(node->getPosition().x) <= 2.0f * kMaxMapCoordinate, "a position out of range");
        if (node->getType() == GraphNode::Gates)
            checkGate(*static_cast<const GatesNode*>(node));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // far past the object bound (a node takes a dozen bytes), well within the XML size bound
    const auto input = growInput(data, size, 1 << 20);
    if (!input)
        return 0;
    MapStructure* map = MapStructure::instance();
    static const std::string path = [] {
        std::filesystem::create_directories(ZNative::getCachesDirectoryString());
        return ZNative::getCachesDirectoryString() + "/" + MapStructure::kFileName;
    }();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << signedFile(map->generatePassword()->getUtf8String(), input->grown);
    map->reload();
    checkBounds(*map);
    ZAutoreleasePool::drain(ZAutoreleasePool::shared());
    return 0;
}
