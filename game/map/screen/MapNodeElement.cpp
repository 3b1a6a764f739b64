/*
 * Centres a view on its node and registers it there, and grows the element to fit the pictures
 * added.
 */
#include "game/map/screen/MapNodeElement.h"

#include "game/map/GraphNode.h"
#include "game/map/screen/MapTimelines.h"

#include <algorithm>

void MapNodeElement::placeOn(GraphNode* node)
{
    const GraphNode::Position at = node->getPosition();
    setAnchors(CENTER, LEFT | TOP);
    setPosition(at.x, at.y);
    node->setView(this);
}

BaseElement* MapNodeElement::addPicture(ResourceId quad)
{
    BaseElement* picture = createCentredImage(quad);
    if (!picture)
        return nullptr;
    // Each side grows on its own: 60 by 50, then a picture of 40 by 90, gives 60 by 90.
    width = std::max(width, picture->width);
    height = std::max(height, picture->height);
    addChild(picture);
    return picture;
}
