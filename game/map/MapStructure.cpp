/*
 * Loads the level map from the caches or the bundle, builds its node tree and answers questions
 * about levels, gates and paths. hashedLoader reports to xmlLoaded, and a rejected copy moves
 * loadStage on to the next source. An accepted copy first becomes nodes, then links between them,
 * and the indices, connection lines and level numbers are worked out from the tree. The nodes list
 * owns the nodes; nodesById, rootNode, lastLevelNode and the tree links are plain pointers into
 * it, so they are all dropped together.
 */
#include "game/map/MapStructure.h"

#include "game/map/CartoonNode.h"
#include "game/map/GatesNode.h"
#include "game/map/GraphNode.h"
#include "game/map/LevelNode.h"
#include "game/map/MapValues.h"
#include "game/map/MapKey.h"
#include "game/map/ProcessingQueue.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

#include <algorithm>
#include <deque>

namespace {

constexpr char kMapStructureTag[] = "MapStructure";

/// The pieces between commas, at most kMaxMapChildren of them (true in cut when there were more); an
/// empty last piece is none ("a," is one piece, "," one empty one).
template <class Pieces>
Pieces splitAtCommas(const std::string& text, bool& cut)
{
    Pieces pieces;
    size_t start = 0;
    cut = false;
    while (start < text.size()) {
        // Text is still left at this point, so exactly kMaxMapChildren pieces end with cut false
        // and only a further one sets it.
        if (pieces.size() == static_cast<size_t>(kMaxMapChildren)) {
            cut = true;
            break;
        }
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        // An empty piece in the middle is kept: "1-2,,1-3" gives three pieces, the second empty.
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

// Pack -1 marks a point without a pack colour: a node that is no level, a level whose id gave no
// pack, or a pack index above 6. The log adds 1 to show the pack as ids write it, so index 7 is
// reported as 8. The position includes the layout's top margin at the time of the call.
ConnectionPoint connectionPoint(const GraphNode* node)
{
    const GraphNode::Position position = node->getPosition();
    int32_t pack = node->getType() == GraphNode::Level ? static_cast<const LevelNode*>(node)->getPack() : -1;
    // lines have colours for the seven packs only; a downloaded map may name more
    if (pack > 6) {
        NX3::log(NX3::LogLevel::Warning, kMapStructureTag, "level '%1' lies in pack %2, which lines do not colour", node->getId(), pack + 1);
        pack = -1;
    }
    return {position.x, position.y, std::max(pack, -1)};
}

/// Objects of every layer: counted before anything is built.
int32_t objectCount(XMLNode* root)
{
    int32_t count = 0;
    ZArray<XMLNode>* layers = root->getChildren();
    for (int32_t i = 0; i < layers->count(); ++i)
        count += layers->objectAtIndex(i)->getChildren()->count();
    return count;
}

// The node and its ancestors up to the root, the node first.
std::vector<GraphNode*> lineToRoot(GraphNode* node)
{
    std::vector<GraphNode*> line;
    // The walk ends because linkTree refuses links that would close a ring.
    for (GraphNode* above = node; above; above = above->getParent())
        line.push_back(above);
    return line;
}

} // namespace

MapStructure* MapStructure::instance()
{
    // The constructor loads the map while this static is still being initialised, so nothing it
    // reaches may call instance() again.
    static MapStructure structure;
    return &structure;
}

MapStructure::MapStructure()
{
    // the queue is made first so that it outlives the nodes, which leave it when destroyed
    ProcessingQueue::instance();
    // Password generator and delegate are both set before reload(), since the load asks the one
    // and reports to the other.
    hashedLoader = (new HashedXMLDomLoader())->initWithPasswordGenerator(this);
    hashedLoader->xmlDelegate = this;
    reload();
    ProgressMap::install(this);
}

MapStructure::~MapStructure()
{
    // Another map may have been installed since; only this one's own registration is taken back.
    if (ProgressMap::installed() == this)
        ProgressMap::install(nullptr);
    clear();
    hashedLoader->release();
}

// Drops the map data but leaves loadStage and loadedOnce alone, so it can run at the start of a
// reload and again in xmlLoaded before the new nodes are read. Node pointers handed out earlier
// dangle afterwards.
void MapStructure::clear()
{
    nodes.clear();
    nodesById.clear();
    connections.clear();
    soloObjects.clear();
    rootNode = nullptr;
    lastLevelNode = nullptr;
    mapWidth = 0.0f;
}

int32_t MapStructure::firstLoadStage()
{
    // a developer who has not asked for the served copy works on the bundle's map while online
    if (isDebugEnabled() && !readPrefsBool(FETCH_MAP) && ZNative::isInternetReachable())
        return FromBundle;
    return FromCaches;
}

void MapStructure::reload()
{
    clear();
    // a developer reload reads the map again, not only a first load, from the copy the developer menu now names
    loadStage = firstLoadStage();
    // Set before the load and kept when it fails, so ensureLoaded does not read the files again at
    // every question.
    loadedOnce = true;
    loadMapFile();
}

void MapStructure::ensureLoaded()
{
    if (!loadedOnce)
        reload();
}

// Starts the load for the present stage, and the result arrives in xmlLoaded. A stage other than
// FromCaches and FromBundle starts nothing, which ends the attempts once the sources are used up.
void MapStructure::loadMapFile()
{
    if (loadStage == FromCaches) {
        ZString* cached = ZString::createWithStdString(ZNative::getCachesDirectoryString() + "/" + kFileName);
        // no copy until the data files first bring one: the bundle's map is the normal case then
        if (!ZNative::fileExists(cached)) {
            NX3::log(NX3::LogLevel::Debug, kMapStructureTag, "no cached map copy yet; the bundle's map is read");
            // A missing cached copy switches the stage here and not through xmlLoaded, so the
            // normal case leaves no warning.
            loadStage = FromBundle;
            loadMapFile();
            return;
        }
        hashedLoader->loadFile(cached);
    } else if (loadStage == FromBundle) {
        hashedLoader->loadBundleFile(ZString::createWithStdString(std::string("maps/") + kFileName));
    }
}

ZString* MapStructure::generatePassword()
{
    return ZString::createWithUtf8(kMapKey);
}

void MapStructure::xmlLoaded(XMLNode* root, ZString* source, bool success)
{
    const std::string name = source ? source->getUtf8String() : std::string();
    if (!success || !root) {
        NX3::log(NX3::LogLevel::Warning, kMapStructureTag, "map copy '%1' is missing, unsigned or not XML", name);
        loadStage += 1;
        loadMapFile();
        return;
    }
    // The count covers every object of every layer, whatever its tag. A copy with exactly
    // kMaxMapObjects is still read.
    if (const int32_t count = objectCount(root); count > kMaxMapObjects) {
        NX3::log(NX3::LogLevel::Warning, kMapStructureTag, "map copy '%1' names %2 objects, more than %3; not read", name,
            count, kMaxMapObjects);
        loadStage += 1;
        loadMapFile();
        return;
    }
    // The order of these steps matters. A node may name children that come later in the file, so
    // linking waits until all objects are read. The steps after it walk the links from rootNode,
    // and createConnections needs the line kinds that createMetadataForGraphNodes sets.
    clear();
    readObjects(root);
    linkTree();
    if (rootNode) {
        createMetadataForGraphNodes();
        createConnections();
        findLastLevelNode();
        numberLevels();
    } else {
        NX3::log(NX3::LogLevel::Warning, kMapStructureTag, "the map has no level 1-1: no tree is built");
    }
    // Runs without a tree too, because gates are found in the node list and not through links.
    // Passing true also starts the queue, so openings queued so far can play.
    updateGates(true);
    loadStage = Done;
}

void MapStructure::readObjects(XMLNode* root)
{
    static ZString* const width = ZString::newWithUtf8("width");
    static ZString* const children = ZString::newWithUtf8("children");
    static ZString* const id = ZString::newWithUtf8("id");
    static ZString* const map = ZString::newWithUtf8("map");
    ZArray<XMLNode>* layers = root->getChildren();
    for (int32_t i = 0; i < layers->count(); ++i) {
        ZArray<XMLNode>* objects = layers->objectAtIndex(i)->getChildren();
        for (int32_t j = 0; j < objects->count(); ++j) {
            XMLNode* object = objects->objectAtIndex(j);
            if (object->name && object->name->isEqualToString(map)) {
                // Doubled like the node positions, so width and coordinates share one scale. If
                // several map objects appear, the last one counts.
                mapWidth = 2.0f * mapFloat(object, width, 0.0f, 0.0f, kMaxMapCoordinate);
                continue;
            }
            // graph nodes first: nearly every object is one, and the two sets of tags do not meet
            if (std::unique_ptr<GraphNode> node = GraphNode::createWithXML(object)) {
                // a node reads its id, so only an empty one needs the second look whether there was any
                if (node->getId().empty() && !object->hasAttribute(id)) {
                    NX3::log(NX3::LogLevel::Warning, kMapStructureTag, "a '%1' without id is skipped", object->name->getUtf8String());
                    continue;
                }
                bool cut = false;
                // The ids stay text until linkTree; a missing attribute gives an empty list.
                ChildIds childIds = splitAtCommas<ChildIds>(object->getUtf8Attribute(children, ""), cut);
                if (cut)
                    NX3::log(NX3::LogLevel::Warning, kMapStructureTag, "'%1' names more than %2 children; the rest are dropped",
                        node->getId(), kMaxMapChildren);
                addNode(std::move(node), std::move(childIds));
                continue;
            }
            // An object that neither factory accepts is skipped without a log entry.
            if (std::unique_ptr<SoloObject> solo = SoloObject::createSoloObject(object))
                soloObjects.push_back(std::move(solo));
        }
    }
}

void MapStructure::addNode(std::unique_ptr<GraphNode> node, ChildIds childIds)
{
    // ids are read before the node may change its own (gates, chests and cartoons keep their number)
    const auto [slot, added] = nodesById.try_emplace(node->getId(), node.get());
    // try_emplace leaves an existing slot untouched, so the linear search runs only for an id that
    // was already there.
    const int existing = added ? -1 : findEntry(node->getId());
    if (existing >= 0) {
        NX3::log(NX3::LogLevel::Warning, kMapStructureTag, "id '%1' is used twice: the earlier node leaves the map", node->getId());
        // The root pointer must go before its node is erased. A later level 1-1 takes the place
        // again below.
        if (nodes[existing].node.get() == rootNode)
            rootNode = nullptr;
        nodes.erase(nodes.begin() + existing);
    }
    if (node->getType() == GraphNode::Level) {
        auto* level = static_cast<LevelNode*>(node.get());
        // The indices are 0-based, so this is the level whose id reads "1-1".
        if (level->getPack() == 0 && level->getLevel() == 0)
            rootNode = level;
    }
    // For a repeated id the slot still holds the erased node's address until this line replaces
    // it.
    slot->second = node.get();
    // Members in braces are initialised from left to right, so the id is copied before the node is
    // moved away. The entry keeps the id as the file wrote it, even if the node later changes its
    // own.
    nodes.push_back({node->getId(), std::move(node), std::move(childIds)});
}

// Turns child ids into links and keeps the result a set of trees: at most one parent for a node,
// none for the root, and no rings. The first link wins: if 1-2 and 1-3 both name 1-4, the one
// earlier in the file gets it and the other link is logged and dropped. The walks further down
// have no ring check of their own and rely on this.
void MapStructure::linkTree()
{
    // document order, so a map naming a node twice links it the same way on every run
    for (Entry& entry : nodes) {
        GraphNode* parent = entry.node.get();
        for (const std::string& childId : entry.childIds) {
            GraphNode* child = getNode(childId);
            // An id that no node bears is passed over without a log entry.
            if (!child)
                continue;
            // a node without children of its own is nobody's ancestor: only one with them needs the walk up
            if (child->getParent() || child == rootNode || child == parent
                || (!child->getChildren().empty() && parent->hasAncestor(child))) {
                NX3::log(NX3::LogLevel::Warning, kMapStructureTag, "link '%1' -> '%2' dropped: the node already has its place",
                    entry.id, childId);
                continue;
            }
            // Order counts: the first child linked carries the line on, and the later ones begin
            // side branches.
            parent->addChild(child);
        }
    }
}

int MapStructure::findEntry(const std::string& id) const
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

GraphNode* MapStructure::getNode(const std::string& id) const
{
    const auto found = nodesById.find(id);
    return found == nodesById.end() ? nullptr : found->second;
}

std::vector<GraphNode*> MapStructure::getAllNodes() const
{
    std::vector<GraphNode*> all;
    all.reserve(nodes.size());
    for (const Entry& entry : nodes)
        all.push_back(entry.node.get());
    return all;
}

GraphNode* MapStructure::getRootNode() const
{
    return rootNode;
}

void MapStructure::createMetadataForGraphNodes()
{
    // counters per node type (1 to 5) and line kind
    int32_t counters[6][2] = {};
    std::vector<std::pair<GraphNode*, int32_t>> stack{{rootNode, GraphNode::MainLine}};
    while (!stack.empty()) {
        const auto [node, kind] = stack.back();
        // The pair was copied out above, so popping it leaves node and kind valid.
        stack.pop_back();
        node->setLineKind(kind);
        // Path points are not counted and keep index -1.
        if (node->getType() != GraphNode::Point)
            node->setIndex(counters[node->getType()][kind]++);
        // side branches first, in order, then the line goes on
        const GraphNode::Children& children = node->getChildren();
        // Without this check, size() - 1 below would wrap around to a huge unsigned number.
        if (children.empty())
            continue;
        // The stack returns the newest entry first. Children A, B, C are pushed as A, C, B and
        // visited as B, C, A. A inherits the kind, while B and C become side branches, and so does
        // everything below them.
        stack.emplace_back(children.front(), kind);
        for (size_t i = children.size() - 1; i >= 1; --i)
            stack.emplace_back(children[i], GraphNode::SideBranch);
    }
}

// Numbers the levels from 1, each node before its descendants and the last child's subtree first.
// With children A, B, C the levels under C come first, then B's, and A's last. Levels that the
// root does not reach keep 0.
void MapStructure::numberLevels()
{
    int32_t ordinal = 1;
    std::vector<GraphNode*> stack{rootNode};
    while (!stack.empty()) {
        GraphNode* node = stack.back();
        stack.pop_back();
        if (node->getType() == GraphNode::Level)
            static_cast<LevelNode*>(node)->setOrdinal(ordinal++);
        // the last child is walked first
        for (GraphNode* child : node->getChildren())
            stack.push_back(child);
    }
}

// Follows first children only, so a level on a side branch is never the last one. Other nodes
// after the final level do not change the result.
void MapStructure::findLastLevelNode()
{
    lastLevelNode = nullptr;
    for (GraphNode* node = rootNode; node; node = node->getFirstChild()) {
        if (node->getType() == GraphNode::Level)
            lastLevelNode = static_cast<LevelNode*>(node);
    }
}

// Cuts the tree into runs that begin at the root or a fork and end at the next fork or a leaf,
// each becoming one line. Afterwards side branches stand before main lines, with the order inside
// each group kept.
void MapStructure::createConnections()
{
    // every node of the tree is one of the map's: visits are counted by its place among them, in address order
    std::vector<GraphNode*> byAddress = getAllNodes();
    // Sorting allows the binary search in visitsOf, which expects a node that is in this list.
    std::sort(byAddress.begin(), byAddress.end());
    std::vector<int32_t> visits(byAddress.size(), -1);
    const auto visitsOf = [&byAddress, &visits](GraphNode* node) -> int32_t& {
        return visits[std::lower_bound(byAddress.begin(), byAddress.end(), node) - byAddress.begin()];
    };
    std::deque<GraphNode*> queue{rootNode};
    while (!queue.empty()) {
        GraphNode* start = queue.front();
        queue.pop_front();
        std::vector<ConnectionPoint> points{connectionPoint(start)};
        GraphNode* current = start;
        while (true) {
            int32_t& visited = visitsOf(current);
            visited += 1;
            // The counter starts at -1 and so names the next child to follow, from 0. A leaf has 0
            // >= 0 and ends the run.
            if (visited >= static_cast<int32_t>(current->getChildren().size()))
                break;
            current = current->getChildren()[visited];
            points.push_back(connectionPoint(current));
            if (current->getChildren().size() >= 2) {
                // A fork is queued once for each child, and its counter picks a new child each
                // time: with two children it is taken out twice and follows child 0, then child 1.
                queue.insert(queue.end(), current->getChildren().size(), current);
                break;
            }
        }
        // A root without children gives a single point, which makes no line.
        if (points.size() < 2)
            continue;
        ConnectionLine line;
        // The end of the run decides, because a side branch may start at a fork on the main line.
        line.sideBranch = current->getLineKind() == GraphNode::SideBranch;
        if (!line.sideBranch) {
            // the neighbours on the main line bend the curve smoothly
            for (GraphNode* above = start->getParent(); above && line.pointsBefore < 2; above = above->getParent()) {
                // Going upwards, each ancestor is put in front, so the points stay in order from
                // root to leaf. For a run from 1-3 whose parents are 1-2 and 1-1, the list begins
                // 1-1, 1-2, 1-3 and pointsBefore is 2.
                points.insert(points.begin(), connectionPoint(above));
                ++line.pointsBefore;
            }
            for (GraphNode* below = current->getFirstChild(); below && line.pointsAfter < 2; below = below->getFirstChild()) {
                points.push_back(connectionPoint(below));
                ++line.pointsAfter;
            }
        }
        line.points = std::move(points);
        connections.push_back(std::move(line));
    }
    (void)std::stable_partition(connections.begin(), connections.end(), [](const ConnectionLine& line) { return line.sideBranch; });
}

void MapStructure::releaseElements()
{
    for (Entry& entry : nodes)
        entry.node->releaseElement();
    for (const std::unique_ptr<SoloObject>& object : soloObjects)
        object->releaseElement();
}

LevelNode* MapStructure::getLevelNode(int32_t pack, int32_t level)
{
    ensureLoaded();
    // Ids count from 1, so pack 0, level 4 is looked up as "1-5". The type is checked because
    // another kind of node could bear such an id.
    GraphNode* node = getNode(std::to_string(pack + 1) + "-" + std::to_string(level + 1));
    return node && node->getType() == GraphNode::Level ? static_cast<LevelNode*>(node) : nullptr;
}

LevelNode* MapStructure::getCurrentLevelNode()
{
    const LevelRef current = getCurrentPackAndLevel();
    return getLevelNode(current.pack, current.level);
}

CartoonNode* MapStructure::getCartoonNode(int32_t number) const
{
    // nodesById is keyed by the id in the file, so this works even if the node has changed its own
    // id since.
    GraphNode* node = getNode("cartoon_" + std::to_string(number));
    return node && node->getType() == GraphNode::Cartoon ? static_cast<CartoonNode*>(node) : nullptr;
}

bool MapStructure::isFirstGateOpen() const
{
    GraphNode* node = getNode("gates_1");
    return node && node->getType() == GraphNode::Gates && static_cast<GatesNode*>(node)->getState() == GatesNode::Open;
}

// Gives the shortest wait of at least 1, or -1 when no gate is waiting: waits of 0, 90 and 40 give
// 40.
int64_t MapStructure::getNearestGateWaitTime() const
{
    int64_t nearest = -1;
    for (const Entry& entry : nodes) {
        if (entry.node->getType() != GraphNode::Gates)
            continue;
        const int64_t wait = static_cast<GatesNode*>(entry.node.get())->getWaitTime();
        if (wait >= 1 && (nearest == -1 || wait < nearest))
            nearest = wait;
    }
    return nearest;
}

void MapStructure::onLevelCompleted(int32_t pack, int32_t level)
{
    ensureLoaded();
    // The qualified call runs the base version, which hands the request to the children.
    // LevelNode's own unlock would act on the finished level instead.
    if (LevelNode* node = getLevelNode(pack, level))
        node->GraphNode::unlock(GraphNode::Progress);
    // Passing false leaves the queue unstarted, so new openings wait in it until something else
    // starts it.
    updateGates(false);
    // Level states are written without saving as they change; this one call stores them together.
    if (Preferences::instance)
        Preferences::instance->savePreferences();
}

// The question goes to the first child because a level answers for itself, while other nodes may
// pass it further down.
bool MapStructure::isNextLevelUnlocked(int32_t pack, int32_t level)
{
    LevelNode* node = getLevelNode(pack, level);
    GraphNode* next = node ? node->getFirstChild() : nullptr;
    return next && next->isNextLevelUnlocked();
}

bool MapStructure::getNextLevel(int32_t pack, int32_t level, int32_t& outPack, int32_t& outLevel)
{
    LevelNode* node = getLevelNode(pack, level);
    GraphNode* next = node ? node->getFirstChild() : nullptr;
    LevelNode* nextLevel = next ? next->getNextLevelNode() : nullptr;
    // Both outputs are written even when there is no next level, and are then -1.
    outPack = nextLevel ? nextLevel->getPack() : -1;
    outLevel = nextLevel ? nextLevel->getLevel() : -1;
    return nextLevel != nullptr;
}

bool MapStructure::isLastLevel(int32_t pack, int32_t level)
{
    return getLevelNode(pack, level) == lastLevelNode;
}

int32_t MapStructure::getLevelOrdinal(int32_t pack, int32_t level)
{
    const LevelNode* node = getLevelNode(pack, level);
    return node ? node->getOrdinal() : 0;
}

// Level 1-1 is set open when its node reads its XML, so after a reset its open state returns with
// the next load.
void MapStructure::resetNodeStates()
{
    for (Entry& entry : nodes)
        entry.node->resetState();
}

void MapStructure::updateGates(bool start)
{
    // -1: the total, a read of every level's record, is summed only by a gate that gets as far as asking
    for (Entry& entry : nodes) {
        if (entry.node->getType() == GraphNode::Gates)
            static_cast<GatesNode*>(entry.node.get())->update(-1);
    }
    if (start)
        ProcessingQueue::instance()->start();
}

std::vector<GraphNode*> MapStructure::getPathFromNodeToNode(GraphNode* from, GraphNode* to, bool* wentUp) const
{
    // Cleared first, so the flag has a value on the empty returns too.
    if (wentUp)
        *wentUp = false;
    if (!from || !to)
        return {};
    // in a tree the path runs up to the nearest common ancestor, then down
    const std::vector<GraphNode*> fromLine = lineToRoot(from);
    std::vector<GraphNode*> toLine = lineToRoot(to);
    for (size_t up = 0; up < fromLine.size(); ++up) {
        const auto meeting = std::find(toLine.begin(), toLine.end(), fromLine[up]);
        if (meeting == toLine.end())
            continue;
        // The part from the start stops short of the meeting node, which the second part adds
        // once. With 1-3 and 1-4 both under 1-2, the way from 1-3 to 1-4 is 1-3, then 1-2, 1-4,
        // and wentUp is true. If the start is an ancestor of the target or the target itself, up
        // is 0 and this part is empty.
        std::vector<GraphNode*> path(fromLine.begin(), fromLine.begin() + static_cast<std::ptrdiff_t>(up));
        path.insert(path.end(), std::make_reverse_iterator(meeting + 1), toLine.rend());
        if (wentUp)
            *wentUp = up > 0;
        return path;
    }
    // Reached when the two nodes share no ancestor, as with a node that was never linked to the
    // tree.
    return {};
}
