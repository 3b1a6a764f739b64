/*
 * Steps a retained character through the map path in one loop, without waiting for frames between
 * nodes; a stop from the delegate ends the loop, and resume carries on with the next node.
 */
#include "game/map/screen/MapGubboController.h"

#include "game/map/MapStructure.h"

MapGubboController::MapGubboController(MapGubbo* walker) : character(walker)
{
    character->retain();
    character->setDelegate(this);
}

MapGubboController::~MapGubboController()
{
    character->setDelegate(nullptr);
    character->release();
}

void MapGubboController::setTarget(GraphNode* node)
{
    character->setTargetNode(node);
    const std::vector<GraphNode*> nodes = MapStructure::instance()->getPathFromNodeToNode(character->getCurrentNode(), node);
    path.assign(nodes.begin(), nodes.end());
}

void MapGubboController::moveTo(GraphNode* node)
{
    setTarget(node);
    stopped = false;
    walk();
}

void MapGubboController::resume()
{
    stopped = false;
    walk();
}

void MapGubboController::walk()
{
    while (!stopped) {
        if (path.empty()) {
            stopped = true;
            return;
        }
        // the last node: the character jumps straight from where it stands to the walk's end
        if (path.size() == 1)
            character->jumpToNextNode();
        GraphNode* front = path.front();
        // For the last node this report follows the start of the jump, not its landing.
        if (delegate)
            delegate->onNodeReached(character, front);
        // Dropped even when the delegate has just stopped the walk, so resume does not report the
        // same node twice.
        if (!path.empty())
            path.pop_front();
    }
}

void MapGubboController::onArrived(MapGubbo* walker, GraphNode* at)
{
    if (delegate)
        delegate->onWalkFinished(walker, at);
    stopped = true;
}
