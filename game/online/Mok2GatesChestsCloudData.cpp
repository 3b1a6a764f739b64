#include "game/online/Mok2GatesChestsCloudData.h"

#include "game/map/ChestNode.h"
#include "game/map/GatesNode.h"
#include "game/map/MapStructure.h"
#include "game/online/CloudValues.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct NodeKey {
    std::string key;
    bool gate = false;
};

std::vector<NodeKey> nodeKeys()
{
    std::vector<NodeKey> keys;
    for (GraphNode* node : MapStructure::instance()->getAllNodes()) {
        if (node->getType() == GraphNode::Gates)
            keys.push_back({"MAP_GATES_STATE_" + static_cast<GatesNode*>(node)->getNumber(), true});
        else if (node->getType() == GraphNode::Chest)
            keys.push_back({"MAP_CHEST_STATE_" + static_cast<ChestNode*>(node)->getNumber(), false});
    }
    return keys;
}

} // namespace

ZDictionary* Mok2GatesChestsCloudData::merge(ZDictionary* local, ZDictionary* cloud)
{
    ZDictionary* merged = ZDictionary::create();
    for (const NodeKey& node : nodeKeys()) {
        if (CloudValues::has(local, node.key) || CloudValues::has(cloud, node.key)) {
            CloudValues::setInt(merged, node.key,
                std::max(CloudValues::readInt(local, node.key), CloudValues::readInt(cloud, node.key)));
        }
    }
    return merged;
}

ZDictionary* Mok2GatesChestsCloudData::collect()
{
    ZDictionary* local = ZDictionary::create();
    for (const NodeKey& node : nodeKeys()) {
        const int32_t state = readPrefsInt(ZString::createWithStdString(node.key));
        if (state != 0)
            CloudValues::setInt(local, node.key, state == 1 ? 2 : state);
    }
    return local;
}

void Mok2GatesChestsCloudData::apply(ZDictionary* merged)
{
    for (const NodeKey& node : nodeKeys()) {
        if (!CloudValues::has(merged, node.key))
            continue;
        int32_t state = static_cast<int32_t>(CloudValues::readInt(merged, node.key));
        if (node.gate && state == 1)
            state = 2;
        writePrefsInt(ZString::createWithStdString(node.key), state);
    }
}
