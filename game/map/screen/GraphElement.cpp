/*
 * Centres map elements on their node's position and, where asked, registers them as the node's
 * view; pictures added to an element can only enlarge it.
 */
#include "game/map/screen/GraphElement.h"

#include "game/map/GraphNode.h"
#include "game/map/screen/MapTimelines.h"

#include <algorithm>

GraphElement* GraphElement::createOn(GraphNode* node)
{
    auto* element = new GraphElement();
    element->autorelease();
    element->init();
    // a point has no opening to play: it is no view of its node
    element->centreOn(node);
    return element;
}

void GraphElement::placeOn(GraphNode* node)
{
    centreOn(node);
    node->setView(this);
}

void GraphElement::centreOn(GraphNode* node)
{
    const GraphNode::Position at = node->getPosition();
    setAnchors(CENTER, LEFT | TOP);
    setPosition(at.x, at.y);
}

BaseElement* GraphElement::addPicture(ResourceId quad)
{
    BaseElement* picture = createCentredImage(quad);
    if (!picture)
        return nullptr;
    // Each side grows on its own: a 100 by 50 element given an 80 by 60 picture becomes 100 by 60.
    width = std::max(width, picture->width);
    height = std::max(height, picture->height);
    addChild(picture);
    return picture;
}
