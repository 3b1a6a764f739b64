/*
 * Repeats a bounce by restarting its timeline each time one ends, for as long as `bouncing` is
 * set. The same end-of-timeline callback also completes a press that was waiting for its
 * animation.
 */
#include "game/widgets/BouncingButton.h"

#include "nxkit/core/Shared.h"

BouncingButton* BouncingButton::create(BaseElement* content, BaseElement* extra, int32_t pressedTimeline,
                                       int32_t releasedTimeline, int32_t bounceTimeline, int32_t id)
{
    BouncingButton* button = createWithThirdTimeline(new BouncingButton(), content, extra, pressedTimeline,
                                                     releasedTimeline, bounceTimeline, id);
    button->bounceTimeline = bounceTimeline;
    button->waitForAnimation = true;
    button->playSound = true;
    button->playReleasedAnimation = true;
    return button;
}

void BouncingButton::restartBounce()
{
    content()->stopActiveTimelines();
    content()->playTimeline(bounceTimeline);
}

void BouncingButton::startBouncing()
{
    bouncing = true;
    if (content())
        restartBounce();
}

void BouncingButton::stopBouncing()
{
    bouncing = false;
    if (content())
        showFirstFrame(bounceTimeline);
}

void BouncingButton::timelineFinished(Timeline*)
{
    // Keeps the button alive until this method returns, even if finishing the press drops the last
    // other reference.
    utility::shared<BouncingButton> hold(this);
    // The waiting press is handled first and returns, so the end of its animation clicks and does
    // not restart the bounce.
    if (state == STATE_WAITING) {
        finishPress();
        return;
    }
    if (!bouncing || !content())
        return;
    if (bounceOnce)
        stopBouncing();
    else
        restartBounce();
}
