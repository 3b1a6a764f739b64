/*
 * Builds map nodes from XML elements and gives the node classes their shared behaviour: tree
 * links, position, a lazily made element and saved state. createWithXML returns a node with id and
 * position but no links; its caller adds those with addChild. Unlock requests and next-level
 * questions travel down the tree through virtual calls until a class with its own answer, such as
 * LevelNode, takes them.
 */
#include "game/map/GraphNode.h"

#include "game/map/MapValues.h"

#include "game/map/CartoonNode.h"
#include "game/map/ChestNode.h"
#include "game/map/GatesNode.h"
#include "game/map/LevelNode.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <cstring>

std::unique_ptr<GraphNode> GraphNode::createWithXML(XMLNode* element)
{
    static ZString* const kLevel = ZString::newWithUtf8("level");
    static ZString* const kGates = ZString::newWithUtf8("gates");
    static ZString* const kChest = ZString::newWithUtf8("chest");
    static ZString* const kPoint = ZString::newWithUtf8("point");
    static ZString* const kCartoon = ZString::newWithUtf8("cartoon");
    const ZString* tag = element->name;
    std::unique_ptr<GraphNode> node;
    if (!tag)
        return node;
    if (tag->isEqualToString(kLevel))
        node = std::make_unique<LevelNode>();
    else if (tag->isEqualToString(kGates))
        node = std::make_unique<GatesNode>();
    else if (tag->isEqualToString(kChest))
        node = std::make_unique<ChestNode>();
    else if (tag->isEqualToString(kPoint))
        node = std::make_unique<PointNode>();
    else if (tag->isEqualToString(kCartoon))
        node = std::make_unique<CartoonNode>();
    // Called after construction because a virtual call from the base constructor would not reach
    // the derived class's reading.
    if (node)
        node->initWithXML(element);
    return node;
}

GraphNode::~GraphNode()
{
    // The queue keeps plain pointers to nodes, so a node has to leave it before its memory goes.
    ProcessingQueue::instance()->forget(this);
}

BaseElement* GraphNode::createElement()
{
    return element.getOrMake([this] { return makeElement(); });
}

void GraphNode::releaseElement()
{
    view = nullptr;
    element.release();
}

void GraphNode::initWithXML(XMLNode* element)
{
    // made once: every node of every load asks for them
    static ZString* const kX = ZString::newWithUtf8("x");
    static ZString* const kY = ZString::newWithUtf8("y");
    static ZString* const kId = ZString::newWithUtf8("id");
    // The bounds are given for the stored number, before doubling: 150 in the file becomes 300
    // here.
    x = 2.0f * mapFloat(element, kX, 0.0f, -kMaxMapCoordinate, kMaxMapCoordinate);
    y = 2.0f * mapFloat(element, kY, 0.0f, -kMaxMapCoordinate, kMaxMapCoordinate);
    // The present id is the default, so a new node without the attribute keeps an empty id, which
    // MapStructure checks for.
    id = element->getUtf8Attribute(kId, id);
}

// LevelNode's override does not pass the request on, so it goes no further than the first level on
// each branch.
void GraphNode::unlock(UnlockMethod method)
{
    for (GraphNode* child : children)
        child->unlock(method);
}

bool GraphNode::isNextLevelUnlocked()
{
    GraphNode* first = getFirstChild();
    return first && first->isNextLevelUnlocked();
}

LevelNode* GraphNode::getNextLevelNode()
{
    GraphNode* first = getFirstChild();
    return first ? first->getNextLevelNode() : nullptr;
}

// Nothing is checked here: the caller makes sure that the child has no parent yet and that the
// link closes no ring.
void GraphNode::addChild(GraphNode* child)
{
    children.push_back(child);
    child->parent = this;
}

bool GraphNode::hasAncestor(const GraphNode* node) const
{
    // The walk starts at the parent, so a node is not its own ancestor.
    for (const GraphNode* above = parent; above; above = above->parent) {
        if (above == node)
            return true;
    }
    return false;
}

GraphNode::Position GraphNode::getPosition() const
{
    return {x, y + ScreenSizeMgr::getRectDifference(0, 2).top};
}

std::string GraphNode::numberFromId() const
{
    // "gates_12" gives "12", and "a_b_c" gives "b_c", since only the first underscore splits.
    const size_t underscore = id.find('_');
    if (underscore == std::string::npos) {
        NX3::log(NX3::LogLevel::Warning, "MapStructure", "node id '%1' has no '_': its whole text is its number", id);
        return id;
    }
    return id.substr(underscore + 1);
}

int32_t GraphNode::readState(const std::string& key, int32_t fallback)
{
    Preferences* preferences = Preferences::instance;
    return preferences ? preferences->getIntForKey(ZString::createWithStdString(key), fallback) : fallback;
}

// Without preferences the write is dropped silently, and later reads give their fallback.
void GraphNode::writeState(const std::string& key, int32_t value, bool save)
{
    if (Preferences* preferences = Preferences::instance)
        preferences->setIntForKey(value, ZString::createWithStdString(key), save);
}

void GraphNode::removeState(const std::string& key)
{
    if (Preferences* preferences = Preferences::instance)
        preferences->removeKey(ZString::createWithStdString(key), false);
}
