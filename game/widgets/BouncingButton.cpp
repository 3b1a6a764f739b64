#include "game/widgets/BouncingButton.h"

#include "nxkit/core/Shared.h"

BouncingButton* BouncingButton::create(BaseElement* content, BaseElement* extra, int32_t pressedTimeline,
                                       int32_t releasedTimeline, int32_t bounceTimeline, int32_t id)
{
    auto* button = new BouncingButton();
    button->autorelease();
    button->initWithId(id);
    button->bounceTimeline = bounceTimeline;
    button->setUpContent(content, extra, pressedTimeline, releasedTimeline);
    button->watchTimeline(bounceTimeline);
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
    utility::shared<BouncingButton> hold(this);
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
