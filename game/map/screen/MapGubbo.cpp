/*
 * Builds the map character and moves it by pairing one movement timeline on the element with the
 * figure's own clips, which are given the same timing. A caller sets the target node and then
 * calls jumpToNextNode; the end of the movement comes back through timelineFinished, which clears
 * the target and tells the delegate. With nowhere to jump the report is made at once, inside the
 * call. Hat choices arrive separately, as purchase state changes, and refill the figure's hat
 * holders.
 */
#include "game/map/screen/MapGubbo.h"

#include "game/economy/InAppProducts.h"
#include "game/effects/AppearanceElement.h"
#include "game/effects/HatParts.h"
#include "game/map/LevelNode.h"
#include "game/map/MapStructure.h"
#include "game/map/screen/LevelElement.h"
#include "game/map/screen/MapTimelines.h"
#include "game/shell/HatEvents.h"
#include "game/store/StoreHelper.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>

namespace {

// Clips 0 to 3 are the phases of a jump and clip 4 is the resting one, so stepping on from phase 3
// ends in idling.
constexpr int32_t kIdle = 4;
constexpr float kSize = 75.0f;
// the phases' lengths when the figure's file is missing
constexpr float kPlainPhases[4] = {0.1f, 0.2f, 0.2f, 0.1f};

struct HatHolder {
    const char* name = nullptr;
    int32_t part = 0;
};
constexpr HatHolder kHatHolders[] = {{"hat_front_top", 2}, {"hat_front", 0}, {"hat_back", 3}};

// Gives null for a null node, for a node that is not a level and for a view of another class, so
// callers test only the result.
LevelElement* levelElementOf(GraphNode* node)
{
    return node && node->getType() == GraphNode::Level ? dynamic_cast<LevelElement*>(node->getView()) : nullptr;
}

} // namespace

MapGubbo* MapGubbo::createOnNode(LevelNode* node)
{
    auto* character = new MapGubbo();
    character->build(node);
    character->autorelease();
    return character;
}

Vector MapGubbo::apexOf(Vector from, Vector to)
{
    // The smaller y is the higher end: from (100, 300) to (200, 240) the apex is (150, 165).
    return Vector{(from.x + to.x) / 2.0f, std::min(from.y, to.y) - kJumpHeight};
}

void MapGubbo::build(LevelNode* node)
{
    BaseElement::init();
    currentNode = node;
    if (LevelElement* element = levelElementOf(node))
        element->startBlinking();
    setFlag(FLAG_TOUCHABLE, false);
    const GraphNode::Position at = node->getPosition();
    setPosition(at.x, at.y);
    width = kSize;
    height = kSize;
    // a whole copy: the hat holders take part in no clip
    animation = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_MAP_GUBBO, true));
    if (animation) {
        animation->setTimelineLoopTypeForClip(kIdle, Timeline::TIMELINE_REPLAY);
        for (int32_t phase = 0; phase < 4; ++phase) {
            // The end of a phase's clip starts the next clip, and the end of clip 3 starts the
            // replaying idle clip.
            if (Timeline* clip = animation->getTimeline(phase))
                clip->addKeyFrame(callAfter(clip->getLength(), [this, phase] { playPhase(phase + 1); }));
        }
        animation->setAnchors(CENTER, CENTER);
        addChild(animation);
        width = std::max(kSize, animation->width);
        animation->playTimeline(kIdle);
    } else {
        RectangleElement* figure = RectangleElement::create();
        figure->setSize(kSize * 0.6f, kSize * 0.6f);
        figure->color = RGBAColor{0.36f, 0.66f, 0.22f, 1.0f};
        figure->setAnchors(CENTER, CENTER);
        addChild(figure);
    }
    appearanceDetector = mok2::visuals::AppearanceElement::create();
    appearanceDetector->setAnchorAndParentAnchor(CENTER);
    appearanceDetector->setSize(kSize, kSize);
    addChild(appearanceDetector);
    appearedSubscription = appearanceDetector->getEventBus().subscribeVoid<mok2::visuals::events::BecameVisible>(
        [](const mok2::visuals::events::BecameVisible&) {
            if (auto bus = NX3::getEventBus())
                bus->post(mok2::hats::events::Shown{});
        });
    // putOnHat restarts the appearance detector without a null check, so it has to come after the
    // detector is made.
    putOnHat(StoreHelper::getSelectedHat());
    PurchaseHelper::addStateChangedDelegate(this);
}

void MapGubbo::dealloc()
{
    // Undoes the registration made at the end of build, before the base class tears the element
    // down.
    PurchaseHelper::removeStateChangedDelegate(this);
    appearedSubscription = {};
    BaseElement::dealloc();
}

// Needs a figure: the clip callbacks and jumpToNextNode call it only when animation is set. The
// running clip is stopped first so that two phases do not overlap.
void MapGubbo::playPhase(int32_t phase)
{
    animation->stopActiveTimelines();
    animation->playTimeline(phase);
}

float MapGubbo::phaseLength(int32_t phase)
{
    Timeline* clip = animation ? animation->getTimeline(phase) : nullptr;
    // The fallback table has four entries, so the phase must be 0 to 3. Without clips a jump lasts
    // 0.1 + 0.2 + 0.2 + 0.1 = 0.6 seconds.
    return clip ? clip->getLength() : kPlainPhases[phase];
}

void MapGubbo::putOnHat(ZString* hatId)
{
    // A null id gives art 0. The old picture is removed either way, and a holder stays empty when
    // no part is made for it.
    const int64_t art = hatId ? InAppProducts::getProductResourceId(hatId) : 0;
    for (const HatHolder& holder : kHatHolders) {
        BaseElement* place = animation ? animation->getChildWithName(ZString::createWithCString(holder.name)) : nullptr;
        if (!place)
            continue;
        place->removeAllChildren();
        if (BaseElement* picture = createHatPart(art, holder.part))
            place->addChild(picture);
    }
    appearanceDetector->restart();
}

void MapGubbo::onStateChanged(ZString* itemId, int32_t state)
{
    if (state == PurchaseHelper::Selected && StoreHelper::isHatId(itemId))
        putOnHat(itemId);
}

bool MapGubbo::isJumping()
{
    return isTimelinePlaying(kMovement);
}

void MapGubbo::jumpToNextNode()
{
    GraphNode* from = currentNode;
    GraphNode* to = targetNode;
    if (!to || to == from) {
        targetNode = nullptr;
        if (delegate)
            delegate->onArrived(this, from);
        return;
    }
    const size_t pathLength = MapStructure::instance()->getPathFromNodeToNode(from, to).size();
    if (LevelElement* element = levelElementOf(from))
        element->stopBlinking();
    if (getTimeline(kMovement))
        removeTimeline(kMovement);
    // The arc starts from where the element is now, not from the node's place, so the figure does
    // not snap when the two differ.
    const Vector start{x, y};
    const GraphNode::Position end = to->getPosition();
    const Vector apex = apexOf(start, Vector{end.x, end.y});
    // The movement takes its times from the clips, so the figure leaves the ground as clip 1
    // starts and touches down as clip 2 ends.
    const float e = phaseLength(0), f = phaseLength(1), g = phaseLength(2), h = phaseLength(3);
    // Room for five position frames, plus the two callback frames added when the target is a
    // level.
    Timeline* movement = Timeline::createWithMaxKeyFrames(7);
    movement->addKeyFrame(KeyFrame::makePosition(start.x, start.y, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    movement->addKeyFrame(KeyFrame::makePosition(start.x, start.y, KeyFrame::FRAME_TRANSITION_LINEAR, e));
    movement->addKeyFrame(KeyFrame::makePosition(apex.x, apex.y, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, f));
    movement->addKeyFrame(KeyFrame::makePosition(end.x, end.y, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, g));
    movement->addKeyFrame(KeyFrame::makePosition(end.x, end.y, KeyFrame::FRAME_TRANSITION_LINEAR, h));
    if (to->getType() == GraphNode::Level) {
        movement->addKeyFrame(KeyFrame::makeCallbacks(nullptr, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
        // Touch-down is the end of the fall: with the plain lengths 0.1 + 0.2 + 0.2 = 0.5 seconds,
        // which is 0.1 before the movement ends.
        movement->addKeyFrame(callAfter(e + f + g, [to, pathLength] {
            if (LevelElement* element = levelElementOf(to))
                element->startBlinking();
            if (pathLength > 1)
                if (SoundMgr* sounds = SoundMgr::instance())
                    sounds->play(SND_MAP_GUBBO_JUMP_DOWN);
        }));
    }
    movement->delegate = this;
    addTimelineWithIndex(movement, kMovement);
    playTimeline(kMovement);
    if (animation)
        playPhase(0);
    if (pathLength >= 2)
        if (SoundMgr* sounds = SoundMgr::instance())
            sounds->play(SND_MAP_GUBBO_JUMP_UP);
    if (delegate)
        delegate->onJumpStarted(this, from);
    // Set after onJumpStarted, which can still read the old node, but before the landing: a figure
    // hidden in mid-jump is put on the target by show.
    currentNode = to;
}

void MapGubbo::timelineFinished(Timeline* timeline)
{
    if (timeline != getTimeline(kMovement))
        return;
    GraphNode* at = targetNode;
    // cleared before the report: a walk that the report starts keeps the target it sets
    currentNode = targetNode;
    targetNode = nullptr;
    if (delegate)
        delegate->onArrived(this, at);
}

void MapGubbo::show()
{
    if (currentNode) {
        const GraphNode::Position at = currentNode->getPosition();
        setPosition(at.x, at.y);
    }
    BaseElement::show();
}

void MapGubbo::hide()
{
    stopActiveTimelines();
    BaseElement::hide();
}
