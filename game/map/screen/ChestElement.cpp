#include "game/map/screen/ChestElement.h"

#include "game/map/ChestNode.h"
#include "game/map/screen/ChestElementParticles.h"
#include "game/map/screen/MapTimelines.h"
#include "game/widgets/BaseElementHelper.h"
#include "nxkit/app/SoundMgr.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Timeline.h"

namespace {

struct ChestLook {
    ResourceId closed;
    ResourceId open;
};

ChestLook lookOf(int32_t size)
{
    switch (size) {
    case ChestNode::Big:
        return {IMG_MAP_ASSETS_big_chest_closed, IMG_MAP_ASSETS_big_chest_open};
    case ChestNode::Medium:
        return {IMG_MAP_ASSETS_me_chest_closed, IMG_MAP_ASSETS_me_chest_open};
    default:
        return {IMG_MAP_ASSETS_sm_chest_closed, IMG_MAP_ASSETS_sm_chest_open};
    }
}

} // namespace

ChestElement* ChestElement::createForNode(ChestNode* node)
{
    auto* element = new ChestElement();
    element->build(node);
    element->autorelease();
    return element;
}

void ChestElement::build(ChestNode* chestNode)
{
    BaseElement::init();
    node = chestNode;
    const ChestLook look = lookOf(node->getChestSize());
    closedChest = addPicture(look.closed);
    openChest = addPicture(look.open);
    const int32_t state = node->getState();
    if (closedChest)
        closedChest->visible = state == ChestNode::Available;
    if (openChest)
        openChest->visible = state == ChestNode::Opened;
    placeOn(node);
}

void ChestElement::playOpening()
{
    if (!closedChest) {
        node->finishAppearing();
        return;
    }
    closedChest->visible = true;
    burst = ChestElementParticles::create();
    if (burst) {
        addChild(burst);
        burstPending = true;
    }
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_OPEN_CHEST);
    addMapTimeline(closedChest,
                   {KeyFrame::makeColor(1, 1, 1, 0, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f),
                    KeyFrame::makeColor(1, 1, 1, 1, KeyFrame::FRAME_TRANSITION_EASE_OUT, kAppearingSeconds),
                    KeyFrame::makeCallbacks(nullptr, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f),
                    callAfter(kAppearingSeconds, [this] { node->finishAppearing(); })},
                   Timeline::TIMELINE_NO_LOOP);
    closedChest->playTimeline(closedChest->timelinesCount() - 1);
}

void ChestElement::update(float delta)
{
    MapNodeElement::update(delta);
    if (!burstPending)
        return;
    burstPending = false;
    calculateDrawPosition(true);
    burst->delegate = this;
    burst->burstAt(BaseElementHelper::getCenter(this));
}

void ChestElement::particleSystemFinished(ParticlesSystem* system)
{
    if (system != burst)
        return;
    burst->delegate = nullptr;
    burst->markedForRemoval = true;
    burst = nullptr;
}

void ChestElement::showOpened()
{
    if (closedChest)
        closedChest->visible = false;
    if (openChest)
        openChest->visible = true;
}

bool ChestElement::onTouchDown(const NX::Touch& touch)
{
    if (!visible || !containsPoint(touch.x, touch.y) || node->getState() != ChestNode::Available)
        return false;
    node->onTouched();
    if (node->getState() == ChestNode::Opened)
        showOpened();
    return true;
}
