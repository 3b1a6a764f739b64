#pragma once

#include "game/map/screen/MapGubbo.h"

#include <deque>

/// The map screen, told about a walk of the character.
class MapGubboControllerDelegate {
public:
    virtual ~MapGubboControllerDelegate() = default;
    /// A node of the path is reached; the delegate may stop the walk there.
    virtual void onNodeReached(MapGubbo* character, GraphNode* node) = 0;
    /// The character landed at the end of the walk (or had nothing to jump to).
    virtual void onWalkFinished(MapGubbo* character, GraphNode* node) = 0;
};

/// Walks the character along the map path to a node: tells the screen each node on the way
/// (the screen may halt the walk at a chest or a cartoon), then the character jumps straight
/// from where it stands to the end.
class MapGubboController : public MapGubboDelegate {
public:
    explicit MapGubboController(MapGubbo* walker);
    ~MapGubboController() override;
    MapGubboController(const MapGubboController&) = delete;
    MapGubboController& operator=(const MapGubboController&) = delete;

    /// Not owned; may be null.
    void setDelegate(MapGubboControllerDelegate* newDelegate) { delegate = newDelegate; }
    void setTarget(GraphNode* node);
    void moveTo(GraphNode* node);
    void resume();
    /// The walk halts before its next step.
    void stop() { stopped = true; }
    bool isStopped() const { return stopped; }
    MapGubbo* getMapGubbo() const { return character; }
    size_t remainingPath() const { return path.size(); }

    void onJumpStarted(MapGubbo*, GraphNode*) override { }
    void onArrived(MapGubbo* walker, GraphNode* at) override;

private:
    void walk();

    MapGubboControllerDelegate* delegate = nullptr;
    MapGubbo* character = nullptr;
    std::deque<GraphNode*> path;
    bool stopped = true;
};
