/*
 * Shows one part of the chests' flash file at a time and follows the node's state. `build` poses
 * the part that fits the state, `playOpening` runs the closed part's timeline, and its end calls
 * the node's `finishAppearing`. A touch goes to the node first, and the open part replaces the
 * closed one only if the node then reports itself opened. The animation is updateable only while
 * the appearing plays, so at other times it holds its pose.
 */
#include "game/map/screen/ChestElement.h"

#include "game/map/ChestNode.h"
#include "game/map/screen/ChestElementParticles.h"
#include "game/widgets/BaseElementHelper.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

ChestElement* ChestElement::createForNode(ChestNode* node)
{
    auto* element = new ChestElement();
    element->build(node);
    element->autorelease();
    return element;
}

// Each size has a pair of parts, closed then open: size 0 uses 0 and 1, size 2 uses 4 and 5. The
// part number is also the index of its timeline.
int32_t ChestElement::closedPart() const
{
    return 2 * node->getChestSize();
}

void ChestElement::build(ChestNode* chestNode)
{
    BaseElement::init();
    node = chestNode;
    width = kWidth;
    height = kHeight;
    const int32_t state = node->getState();
    showPart(state == ChestNode::Opened ? closedPart() + 1 : closedPart());
    // `showPart` leaves the chest at the start of its fade. An available chest has already
    // appeared, so one update of the full length takes it to the last frame without playing the
    // fade on screen.
    if (chestAnimation && state == ChestNode::Available) {
        // the end of the appearing
        Timeline* appearing = chestAnimation->getTimeline(closedPart());
        chestAnimation->playTimeline(closedPart());
        chestAnimation->update(appearing ? appearing->getLength() : kAppearingSeconds);
        chestAnimation->stopActiveTimelines();
    }
    placeOn(node);
}

void ChestElement::showPart(int32_t part)
{
    if (chestAnimation)
        removeChild(chestAnimation);
    openShown = part == closedPart() + 1;
    chestAnimation = createAnimationParts(FL_MAP_CHESTS, {part});
    if (!chestAnimation) {
        NX3::log(NX3::LogLevel::Warning, "Map", "the chests' element file is not loaded: chest '%1' is not drawn",
                 node->getNumber());
        return;
    }
    chestAnimation->showTimelineStart(part);
    chestAnimation->setAnchors(CENTER, CENTER);
    // Frozen until `playOpening` switches updates on, and not touchable itself, so that touches
    // are handled by this element's `onTouchDown`.
    chestAnimation->updateable = false;
    chestAnimation->setFlag(FLAG_TOUCHABLE, false);
    addChild(chestAnimation);
}

void ChestElement::playOpening()
{
    if (!chestAnimation) {
        // Without artwork no timeline will ever end, so the node is told at once; otherwise it
        // would wait for good.
        node->finishAppearing();
        return;
    }
    burst = ChestElementParticles::create();
    if (burst) {
        addChild(burst);
        // Only marks the burst as waiting; the next `update` fires it.
        burstPending = true;
    }
    if (Timeline* appearing = chestAnimation->getTimeline(closedPart()))
        appearing->delegate = this;
    chestAnimation->updateable = true;
    chestAnimation->playTimeline(closedPart());
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_OPEN_CHEST);
}

void ChestElement::timelineFinished(Timeline* timeline)
{
    if (timeline->element != chestAnimation)
        return;
    chestAnimation->updateable = false;
    node->finishAppearing();
}

void ChestElement::update(float delta)
{
    GraphElement::update(delta);
    if (!burstPending)
        return;
    burstPending = false;
    // The centre is read from the draw position, so that is recalculated first.
    calculateDrawPosition(true);
    burst->delegate = this;
    burst->burstAt(BaseElementHelper::getCenter(this));
}

void ChestElement::particleSystemFinished(ParticlesSystem* system)
{
    if (system != burst)
        return;
    // The delegate and the pointer are cleared so that neither side refers to the other any more.
    // The burst is only marked, since this call comes from the burst itself.
    burst->delegate = nullptr;
    burst->markedForRemoval = true;
    burst = nullptr;
}

void ChestElement::showOpened()
{
    // Replacing an open part that is already shown would bring back a treasure hidden by
    // `hideTreasure`.
    if (!openShown)
        showPart(closedPart() + 1);
}

void ChestElement::hideTreasure()
{
    BaseElement* treasure = chestAnimation ? chestAnimation->getChildWithName(ZString::createWithUtf8("treasure")) : nullptr;
    if (!treasure)
        return;
    treasure->visible = false;
    treasure->updateable = false;
    treasure->setFlag(FLAG_TOUCHABLE, false);
}

bool ChestElement::onTouchDown(const NX::Touch& touch)
{
    if (!visible || !containsPoint(touch.x, touch.y) || node->getState() != ChestNode::Available)
        return false;
    // The node may decline to open, so its state is read again afterwards. The touch is consumed
    // either way; in any state but `Available` it is refused above.
    node->onTouched();
    if (node->getState() == ChestNode::Opened)
        showOpened();
    return true;
}
