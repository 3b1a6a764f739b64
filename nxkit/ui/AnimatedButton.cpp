/*
 * Drives a button's look through two timelines of its child 0. A state change stops the opposite
 * timeline and plays the matching one, while show and hide put the child into the pose of the
 * press timeline's start. An index of -1 switches the timeline concerned off.
 */
#include "nxkit/ui/AnimatedButton.h"

#include "nxkit/ui/Timeline.h"

AnimatedButton* AnimatedButton::alloc()
{
    return new AnimatedButton();
}

AnimatedButton* AnimatedButton::createWithElement(BaseElement* element, int32_t pressTimeline,
                                                  int32_t releaseTimeline, int32_t id)
{
    AnimatedButton* button = alloc();
    button->autorelease();
    // The order matters: initWithId resets both indices to -1, so adding the element sets the
    // released state without playing anything, and the real indices come last.
    button->initWithId(id);
    button->addChild(element);
    button->setTimelines(pressTimeline, releaseTimeline);
    return button;
}

AnimatedButton* AnimatedButton::initWithId(int32_t id)
{
    if (!Button::initWithId(id))
        return nullptr;
    pressTimeline = -1;
    releaseTimeline = -1;
    return this;
}

void AnimatedButton::setTimelines(int32_t press, int32_t release)
{
    pressTimeline = press;
    releaseTimeline = release;
}

void AnimatedButton::addChildWithIndex(BaseElement* child, int32_t index)
{
    if (!child)
        return;
    BaseElement::addChildWithIndex(child, index);
    child->parentAnchor = LEFT | TOP;
    setSize(child->width, child->height);
    setState(STATE_RELEASED);
}

void AnimatedButton::setState(int32_t newState)
{
    // Stored before the child is looked up, so the state changes even when there is nothing to
    // animate.
    state = newState;
    BaseElement* element = getChild(0);
    if (!element)
        return;
    if (newState == STATE_PRESSED && pressTimeline != -1) {
        // The opposite timeline is stopped first, so the two do not animate the same element at
        // once.
        if (releaseTimeline != -1 && element->isTimelinePlaying(releaseTimeline))
            element->stopTimeline(releaseTimeline);
        element->playTimeline(pressTimeline);
    } else if (newState == STATE_RELEASED && releaseTimeline != -1) {
        if (pressTimeline != -1 && element->isTimelinePlaying(pressTimeline))
            element->stopTimeline(pressTimeline);
        element->playTimeline(releaseTimeline);
    }
}

bool AnimatedButton::anyTimelinePlaying(BaseElement* element)
{
    ZArray<Timeline>* active = element->getActiveTimelines();
    for (int32_t i = 0; i <= active->lastIndex; ++i) {
        Timeline* timeline = active->items[i];
        // An active timeline need not be playing, so its state is checked as well.
        if (timeline && timeline->state == Timeline::TIMELINE_PLAYING)
            return true;
    }
    return false;
}

void AnimatedButton::applyRestPose(BaseElement* element)
{
    element->playTimeline(pressTimeline);
    element->stopTimeline(pressTimeline);
}

void AnimatedButton::show()
{
    BaseElement::show();
    BaseElement* element = getChild(0);
    // A child that is already animating is left alone; the rest pose would cut into it.
    if (pressTimeline == -1 || !element || anyTimelinePlaying(element))
        return;
    applyRestPose(element);
}

void AnimatedButton::hide()
{
    BaseElement::hide();
    if (BaseElement* element = getChild(0)) {
        element->stopActiveTimelines();
        if (pressTimeline != -1)
            applyRestPose(element);
    }
    // Assigned directly, because setState would play the release timeline on a hidden button.
    state = STATE_RELEASED;
}
