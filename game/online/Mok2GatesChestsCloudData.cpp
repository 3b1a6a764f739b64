/*
 * Syncs the stored states of the map's gates and chests, with the larger state winning. The keys
 * are built from the map's nodes on each call, so merge(), collect() and apply() all work on the
 * nodes the map has at that time, and entries of other nodes are not copied. Cloud values are
 * checked against the range of their node type before they take part.
 */
#include "game/online/Mok2GatesChestsCloudData.h"

#include "game/map/ChestNode.h"
#include "game/map/GatesNode.h"
#include "game/map/MapStructure.h"
#include "game/online/CloudValues.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct NodeKey {
    std::string key;
    // Selects the highest valid state in usableState() and the correction in apply(); false means
    // a chest.
    bool gate = false;
};

/// The cloud's state under the key when it is one the node knows (gates 0 to 2, chests 0 to 3); another value is
/// no progress (another program's, or damage): 0, counted as dropped.
int64_t usableState(ZDictionary* cloud, const NodeKey& node, int32_t& dropped)
{
    const int64_t state = CloudValues::readInt(cloud, node.key);
    const int64_t highest = node.gate ? int64_t{GatesNode::Open} : int64_t{ChestNode::Opened};
    if (state >= 0 && state <= highest)
        return state;
    ++dropped;
    return 0;
}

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
    int32_t dropped = 0;
    for (const NodeKey& node : nodeKeys()) {
        const bool inCloud = CloudValues::has(cloud, node.key);
        if (!inCloud && !CloudValues::has(local, node.key))
            continue;
        // a known key is merged here even when its cloud value is unusable, so that value is never carried along
        const int64_t cloudState = inCloud ? usableState(cloud, node, dropped) : 0;
        // The larger state wins, so progress never goes back. For a gate with 2 here and 7 in the
        // cloud, usableState() returns 0 and counts the 7 as dropped, and 2 stays.
        CloudValues::setInt(merged, node.key, std::max(CloudValues::readInt(local, node.key), cloudState));
    }
    if (dropped > 0)
        NX3::log(NX3::LogLevel::Warning, "Cloud", "%1 gate and chest states of the cloud copy are unknown; ignored", dropped);
    return merged;
}

ZDictionary* Mok2GatesChestsCloudData::collect()
{
    ZDictionary* local = ZDictionary::create();
    for (const NodeKey& node : nodeKeys()) {
        const int32_t state = readPrefsInt(ZString::createWithStdString(node.key));
        // State 0 is left out, so a node untouched on both sides gets no entry in the merge. State
        // 1 is sent as 2, which keeps an unfinished opening from reaching the cloud.
        if (state != 0)
            CloudValues::setInt(local, node.key, state == 1 ? 2 : state);
    }
    return local;
}

void Mok2GatesChestsCloudData::apply(ZDictionary* merged)
{
    for (const NodeKey& node : nodeKeys()) {
        // A node without an entry keeps the state stored on this device.
        if (!CloudValues::has(merged, node.key))
            continue;
        int32_t state = static_cast<int32_t>(CloudValues::readInt(merged, node.key));
        // collect() already turns 1 into 2, but a 1 from the cloud is within the gate's range and
        // beats a local 0 in merge(), so it can still arrive here.
        if (node.gate && state == 1)
            state = 2;
        writePrefsInt(ZString::createWithStdString(node.key), state);
    }
}
