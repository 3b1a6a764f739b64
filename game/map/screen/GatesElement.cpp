#include "game/map/screen/GatesElement.h"

#include "game/map/GatesNode.h"
#include "game/map/screen/MapTimelines.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"

#include <string>
#include <vector>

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
    const int32_t medals = node->getRequiredMedals();
    if (!open && medals >= 0) {
        ZString* count = ZString::createWithStdString(std::to_string(medals));
        medalLabel = Text::createWithFontAndString(FNT_BIG_FONT, count);
        if (medalLabel) {
            medalLabel->setAnchors(CENTER, CENTER);
            addChild(medalLabel);
        }
    }
    placeOn(node);
    startCountdown();
}

void GatesElement::startCountdown()
{
    if (node->getState() != GatesNode::Closed)
        return;
    const int64_t wait = node->getWaitTime();
    if (wait == 0) {
        node->unlock(GraphNode::Timer);
        return;
    }
    if (wait < 1)
        return;
    GatesNode* gate = node;
    scheduleCallback(
        [gate] {
            if (gate->update(-1))
                ProcessingQueue::instance()->start();
        },
        static_cast<float>(wait), false);
}

void GatesElement::drawLayer(int32_t layer)
{
    if (!medalLabel) {
        if (layer == 0)
            draw();
        return;
    }
    // the label alone in layer 1, the rest without it in layer 0
    const bool labelShown = medalLabel->visible;
    std::vector<bool> shown;
    for (int32_t i = 0; i < childrenCount(); ++i) {
        BaseElement* child = getChild(i);
        shown.push_back(child->visible);
        child->visible = layer == 1 ? child == medalLabel && labelShown : child != medalLabel && child->visible;
    }
    draw();
    for (int32_t i = 0; i < childrenCount(); ++i)
        getChild(i)->visible = shown[static_cast<size_t>(i)];
}

bool GatesElement::onTouchDown(const NX::Touch& touch)
{
    if (!visible || !containsPoint(touch.x, touch.y))
        return false;
    node->onTouched();
    return true;
}

void GatesElement::playOpening()
{
    if (!closedDoor || !openDoor) {
        node->finishOpening();
        return;
    }
    openDoor->visible = true;
    if (medalLabel)
        medalLabel->visible = false;
    const int32_t fade = addFadeOut(closedDoor, kOpeningSeconds, [this] {
        closedDoor->visible = false;
        node->finishOpening();
    });
    closedDoor->playTimeline(fade);
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_MAP_OPEN_GATES);
}
