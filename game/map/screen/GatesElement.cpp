#include "game/map/screen/GatesElement.h"

#include "game/map/GatesNode.h"
#include "game/map/screen/MapTimelines.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"

GatesElement* GatesElement::createForNode(GatesNode* node)
{
    auto* element = new GatesElement();
    element->build(node);
    element->autorelease();
    return element;
}

void GatesElement::build(GatesNode* gatesNode)
{
    BaseElement::init();
    node = gatesNode;
    const bool second = node->getArtVariant() % 2 == 1;
    openDoor = addPicture(second ? IMG_MAP_ASSETS_door_open_02 : IMG_MAP_ASSETS_door_open_01);
    closedDoor = addPicture(second ? IMG_MAP_ASSETS_door_closed_02 : IMG_MAP_ASSETS_door_closed_01);
    const bool open = node->getState() == GatesNode::Open;
    if (openDoor)
        openDoor->visible = open;
    if (closedDoor)
        closedDoor->visible = !open;
    placeOn(node);
}

void GatesElement::playOpening()
{
    if (!closedDoor || !openDoor) {
        node->finishOpening();
        return;
    }
    openDoor->visible = true;
    const int32_t fade = addFadeOut(closedDoor, kOpeningSeconds, [this] {
        closedDoor->visible = false;
        node->finishOpening();
    });
    closedDoor->playTimeline(fade);
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_MAP_OPEN_GATES);
}
