#pragma once

#include "game/map/HeldElement.h"
#include "game/map/NodeView.h"
#include "game/map/ProcessingQueue.h"
#include "nxkit/core/SmallBlockCache.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LevelNode;
class XMLNode;

/// A place on the level map: a level, a gate, a chest, a cartoon or a plain path point.
/// The map structure owns every node; parent and children are plain links into it.
class GraphNode : public ProcessingQueueElement {
public:
    enum Type : int32_t { Level = 1, Point = 2, Chest = 3, Gates = 4, Cartoon = 5 };
    enum UnlockMethod : int32_t { Money = 0, Medal = 1, Timer = 2, Ad = 3, Progress = 4 };
    enum LineKind : int32_t { MainLine = 0, SideBranch = 1 };

    struct Position {
        float x = 0.0f;
        float y = 0.0f;
    };

    /// The node for a "level", "gates", "chest", "point" or "cartoon" element; null for any
    /// other tag.
    static std::unique_ptr<GraphNode> createWithXML(XMLNode* element);

    ~GraphNode() override;

    // a map makes and drops its nodes by the dozen on every load
    static void* operator new(std::size_t size) { return NX3::SmallBlockCache::allocate(size); }
    static void operator delete(void* p, std::size_t size) { NX3::SmallBlockCache::release(p, size); }

    /// Reads "id" and the position (stored doubled).
    virtual void initWithXML(XMLNode* element);
    /// Passes the request to every child, in order.
    virtual void unlock(UnlockMethod method);
    /// The first child's answer; false without children.
    virtual bool isNextLevelUnlocked();
    /// The first child's answer; null without children.
    virtual LevelNode* getNextLevelNode();
    /// Forgets the stored state; nothing for nodes without one.
    virtual void resetState() { }
    /// Nodes without an opening of their own are never queued.
    void process(ProcessingQueue*) override { }

    int32_t getType() const { return type; }
    const std::string& getId() const { return id; }
    GraphNode* getParent() const { return parent; }
    GraphNode* getFirstChild() const { return children.empty() ? nullptr : children.front(); }
    using Children = std::vector<GraphNode*, NX3::SmallBlockCache::Allocator<GraphNode*>>;
    const Children& getChildren() const { return children; }
    void addChild(GraphNode* child);
    /// Whether the node lies above this one in the tree.
    bool hasAncestor(const GraphNode* node) const;

    /// The place in the map element: the stored position moved down by the layout's top margin.
    Position getPosition() const;

    /// The node's element, made and retained on the first call by the maker the map screen installs for the node's
    /// class; null while there is none.
    BaseElement* createElement();
    /// Lets go of the element and of its view; the next request makes a new one.
    void releaseElement();

    /// The map screen's element of the node, not owned; null while no map is shown.
    NodeView* getView() const { return view; }
    void setView(NodeView* newView) { view = newView; }

    int32_t getLineKind() const { return lineKind; }
    int32_t getIndex() const { return index; }
    void setLineKind(int32_t kind) { lineKind = kind; }
    void setIndex(int32_t value) { index = value; }

protected:
    explicit GraphNode(int32_t nodeType) : type(nodeType) { }

    /// A new autoreleased element for the node; null without a maker.
    virtual BaseElement* makeElement() = 0;
    /// What a class's installed maker makes of the node; null while none is installed.
    template <class Node>
    static BaseElement* makeWith(const std::function<BaseElement*(Node*)>& maker, Node* node)
    {
        return maker ? maker(node) : nullptr;
    }

    /// The number after the first "_" of the id; the whole id (logged) when there is none.
    std::string numberFromId() const;

    /// The node states live in the preferences; without preferences they read as the fallback.
    static int32_t readState(const std::string& key, int32_t fallback);
    static void writeState(const std::string& key, int32_t value, bool save);
    static void removeState(const std::string& key);

private:
    int32_t type = 0;
    std::string id;
    int32_t lineKind = -1;
    int32_t index = -1;
    GraphNode* parent = nullptr;
    NodeView* view = nullptr;
    HeldElement element;
    Children children;
    float x = 0.0f;
    float y = 0.0f;
};

/// A plain path point: hands unlock requests and next-level questions on.
class PointNode : public GraphNode {
public:
    PointNode() : GraphNode(Point) { }

    static inline std::function<BaseElement*(PointNode*)> elementMaker;

protected:
    BaseElement* makeElement() override { return makeWith(elementMaker, this); }
};
