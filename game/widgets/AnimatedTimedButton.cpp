/*
 * A button that must be held for a set time before letting go counts as a press. Touch down starts
 * the countdown, update runs it down and plays the ready timeline once, and touch up reports to
 * the delegate if the countdown is over and the finger is still on the button. It replaces the
 * parent's touch down and touch up, so neither ButtonLock nor the clicked flag takes part.
 */
#include "game/widgets/AnimatedTimedButton.h"

#include "nxkit/core/Shared.h"
#include "nxkit/ui/ButtonDelegate.h"

AnimatedTimedButton* AnimatedTimedButton::create(BaseElement* content, BaseElement* extra, int32_t pressedTimeline,
                                                 int32_t releasedTimeline, int32_t readyTimeline, int32_t id)
{
    AnimatedTimedButton* button = createWithThirdTimeline(new AnimatedTimedButton(), content, extra, pressedTimeline,
                                                          releasedTimeline, readyTimeline, id);
    button->readyTimeline = readyTimeline;
    return button;
}

void AnimatedTimedButton::update(float delta)
{
    BaseElement::update(delta);
    if (holdRemaining <= 0.0f || state != STATE_PRESSED)
        return;
    holdRemaining -= delta;
    // With a hold of 1.0 and frames of 0.4 the rest goes 0.6, 0.2, -0.2, so the ready timeline
    // starts on the third frame.
    if (holdRemaining <= 0.0f && !readyShown && content()) {
        content()->stopActiveTimelines();
        content()->playTimeline(readyTimeline);
        readyShown = true;
    }
}

bool AnimatedTimedButton::onTouchDown(const NX::Touch& touch)
{
    BaseElement::onTouchDown(touch);
    if (state != STATE_RELEASED || !isInTouchArea(true, touch.x, touch.y))
        return false;
    setState(STATE_PRESSED);
    holdRemaining = holdDuration;
    readyShown = false;
    return true;
}

bool AnimatedTimedButton::onTouchUp(const NX::Touch& touch)
{
    BaseElement::onTouchUp(touch);
    if (state != STATE_PRESSED)
        return false;
    // Keeps the button alive in case the delegate drops it, as members are still used after the
    // call.
    utility::shared<AnimatedTimedButton> hold(this);
    setState(STATE_RELEASED);
    readyShown = false;
    bool handled = false;
    if (isInTouchArea(false, touch.x, touch.y) && holdRemaining <= 0.0f) {
        if (delegate)
            delegate->onButtonPressed(buttonId);
        if (content() && contentTimeline(readyTimeline))
            content()->stopTimeline(readyTimeline);
        handled = true;
    }
    // Ends the countdown on early releases too; the next touch down sets it afresh.
    holdRemaining = -1.0f;
    return handled;
}
