/*
 * Shows one gate node on the map and plays its opening. build picks an artwork part from the
 * node's state, hangs the medal count on it, registers the element as the node's view and starts
 * the wait of a closed gate. From then on update checks that wait against the clock, and touches
 * go straight to the node. playOpening starts the door, the flash and the sound; the door's end
 * comes back through timelineFinished, which reports it to the node.
 */
#include "game/map/screen/GatesElement.h"

#include "game/map/GatesNode.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

#include <string>
#include <vector>

namespace {

constexpr int32_t kFlashPart = 0;

// The delegate is set before the play starts, so that it is in place whenever the timeline ends.
// If the timeline is missing, only the delegate is skipped.
void startAtTimeline(FlashAnimation* animation, int32_t index, TimelineDelegate* delegate)
{
    if (Timeline* timeline = animation->getTimeline(index))
        timeline->delegate = delegate;
    animation->playTimeline(index);
}

} // namespace

GatesElement* GatesElement::createForNode(GatesNode* node)
{
    auto* element = new GatesElement();
    element->build(node);
    element->autorelease();
    return element;
}

// Part 0 is the flash; after it each art variant takes two parts, closed then open: variant 0 uses
// 1 and 2, variant 1 uses 3 and 4.
int32_t GatesElement::closedPart() const
{
    return 1 + 2 * node->getArtVariant();
}

void GatesElement::build(GatesNode* gatesNode)
{
    BaseElement::init();
    // closedPart reads node, so this must come before the part is chosen.
    node = gatesNode;
    openShown = node->getState() == GatesNode::Open;
    const int32_t part = openShown ? closedPart() + 1 : closedPart();
    gateAnimation = createAnimationParts(FL_MAP_GATES, {part});
    if (gateAnimation) {
        gateAnimation->showTimelineStart(part);
        gateAnimation->setAnchors(CENTER, CENTER);
        gateAnimation->updateable = false;
        gateAnimation->setFlag(FLAG_TOUCHABLE, false);
        addChild(gateAnimation);
        if (openShown)
            labelIndex = 0;
        else
            addMedalLabel();
        labelHolder = BaseElement::createWithSize(gateAnimation->width, gateAnimation->height);
        labelHolder->setAnchors(CENTER, CENTER);
        labelHolder->updateable = false;
        labelHolder->setFlag(FLAG_TOUCHABLE, false);
        addChild(labelHolder);
    } else {
        NX3::log(NX3::LogLevel::Warning, "Map", "the gates' element file is not loaded: gate '%1' is not drawn",
                 node->getNumber());
    }
    width = kWidth;
    height = kHeight;
    // The view is registered first, because a wait of zero makes startCountdown unlock the node at
    // once.
    placeOn(node);
    startCountdown();
}

// Every early return leaves labelIndex at -1, and drawLayer then draws the whole gate in layer 0.
void GatesElement::addMedalLabel()
{
    BaseElement* numbers = gateAnimation->getChildWithName(ZString::createWithUtf8("_numbers"));
    const int32_t medals = node->getRequiredMedals();
    // a gate that medals cannot open asks for none: its door shows no "-1"
    if (!numbers || medals < 0)
        return;
    ZString* count = ZString::createWithStdString(std::to_string(medals));
    medalLabel = Text::createWithFontStringAndWidth(FNT_BIG_FONT, count, CENTER, numbers->width);
    if (!medalLabel)
        return;
    medalLabel->setAnchors(CENTER, CENTER);
    numbers->addChild(medalLabel);
    // Only a direct child can match; a holder nested deeper would leave labelIndex at -1.
    for (int32_t i = 0; i < gateAnimation->childrenCount(); ++i) {
        if (gateAnimation->getChild(i) == numbers)
            labelIndex = i;
    }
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
    // A negative wait means no countdown: countdownDone stays empty and update skips it.
    if (wait < 1)
        return;
    GatesNode* gate = node;
    countdownDone = [gate] {
        if (gate->update(-1))
            ProcessingQueue::instance()->start();
    };
    countdownDelay = static_cast<double>(wait);
    countdownStart = ZNative::getCurrentTime();
}

void GatesElement::update(float delta)
{
    GraphElement::update(delta);
    // frames stop while the program is away and are cut short when slow: the wait follows the clock
    if (countdownDone && countdownDelay != 0.0 && countdownDelay < ZNative::getCurrentTime() - countdownStart) {
        // The callback is moved out and the member cleared before the call, so it runs once and a
        // nested update cannot start it again. A moved-from function need not be empty, hence the
        // explicit null.
        const std::function<void()> done = std::move(countdownDone);
        countdownDone = nullptr;
        done();
    }
}

void GatesElement::drawLayer(int32_t layer)
{
    if (!gateAnimation || labelIndex < 0) {
        if (layer == 0)
            draw();
        return;
    }
    // layer 0 inverts the label's visibility (the gate without its label), layer 1 shows the label alone
    std::vector<bool> shown;
    for (int32_t i = 0; i < gateAnimation->childrenCount(); ++i) {
        BaseElement* child = gateAnimation->getChild(i);
        shown.push_back(child->visible);
        if (i == labelIndex)
            child->visible = layer == 1 || !child->visible;
        else if (layer == 1)
            child->visible = false;
    }
    draw();
    // The visibility flags are changed for this one draw only; the child count must stay the same
    // until they are restored.
    for (int32_t i = 0; i < gateAnimation->childrenCount(); ++i)
        gateAnimation->getChild(i)->visible = shown[static_cast<size_t>(i)];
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
    // Without an animation no timeline would ever end, so the node is told at once.
    if (!gateAnimation) {
        node->finishOpening();
        return;
    }
    if (medalLabel)
        medalLabel->visible = false;
    gateAnimation->updateable = true;
    startAtTimeline(gateAnimation, closedPart(), this);
    // The flash is optional: the node's opening ends with the door's timeline, whether or not the
    // flash was made.
    if (FlashAnimation* flash = createAnimationParts(FL_MAP_GATES, {kFlashPart})) {
        flash->showTimelineStart(kFlashPart);
        flash->setAnchors(CENTER, CENTER);
        labelHolder->updateable = true;
        labelHolder->addChild(flash);
        startAtTimeline(flash, kFlashPart, this);
    }
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_MAP_OPEN_GATES);
}

void GatesElement::timelineFinished(Timeline* timeline)
{
    // Both timelines report here, told apart by their element: the door's ends the opening, the
    // flash's only stops the updates of its holder.
    if (timeline->element == gateAnimation) {
        openShown = true;
        gateAnimation->updateable = false;
        node->finishOpening();
    } else if (timeline->element && timeline->element->parent == labelHolder) {
        labelHolder->updateable = false;
    }
}
