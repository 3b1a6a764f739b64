/*
 * Runs a press from touch down to click, coordinating animations, a tap sound and the shared
 * ButtonLock. An accepted touch down takes the lock and clears clicked; touch up then either
 * finishes the press or enters STATE_WAITING until the press timeline reports its end through
 * timelineFinished. finishPress starts the release look and clicks, or waits once more for the
 * release timeline. Several of these paths reach fireClick, and the clicked flag lets one of them
 * through per press. The content must be child 0, because the timeline handling looks it up there.
 */
#include "game/widgets/AnimatedButtonEx.h"

#include "game/widgets/ButtonLock.h"
#include "game/widgets/TapSound.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Timeline.h"

AnimatedButtonEx* AnimatedButtonEx::create(BaseElement* content, BaseElement* extra, int32_t pressedTimeline,
                                           int32_t releasedTimeline, int32_t id)
{
    auto* button = new AnimatedButtonEx();
    button->autorelease();
    return button->initWith(content, extra, pressedTimeline, releasedTimeline, id);
}

AnimatedButtonEx* AnimatedButtonEx::createWithTag(BaseElement* content, BaseElement* extra, int32_t pressedTimeline,
                                                  int32_t idleTimeline, int32_t releasedTimeline, int32_t id)
{
    AnimatedButtonEx* button = create(content, extra, pressedTimeline, releasedTimeline, id);
    button->idleTimeline = idleTimeline;
    return button;
}

AnimatedButtonEx* AnimatedButtonEx::initWith(BaseElement* content, BaseElement* extra, int32_t pressedTimeline,
                                             int32_t releasedTimeline, int32_t id)
{
    initWithId(id);
    content->setFlag(FLAG_TOUCHABLE, false);
    setUpContent(content, extra, pressedTimeline, releasedTimeline);
    playSound = true;
    playReleasedAnimation = true;
    waitForAnimation = false;
    waitForReleaseAnimation = false;
    clicked = true;
    showFirstFrame(pressedTimeline);
    return this;
}

void AnimatedButtonEx::setUpContent(BaseElement* newContent, BaseElement* extra, int32_t pressedTimeline,
                                    int32_t releasedTimeline)
{
    // Must come before setTimelines, which reaches the timelines through the content child.
    addChild(newContent);
    setTimelines(pressedTimeline, releasedTimeline);
    if (!extra)
        return;
    // the extra element rides on the background's animated layer but keeps its own timelines
    extra->independentTimelines = true;
    BaseElement* layer = newContent->getChildWithName(ZString::createWithUtf8("button"));
    (layer ? layer : newContent)->addChild(extra);
}

Timeline* AnimatedButtonEx::contentTimeline(int32_t index)
{
    BaseElement* element = content();
    // Negative indexes mean no timeline and give null, so callers may pass -1 without a test of
    // their own.
    return element && index >= 0 ? element->getTimeline(index) : nullptr;
}

void AnimatedButtonEx::watchTimeline(int32_t index)
{
    if (Timeline* timeline = contentTimeline(index))
        timeline->delegate = this;
}

void AnimatedButtonEx::showFirstFrame(int32_t index)
{
    BaseElement* element = content();
    if (!element || !contentTimeline(index))
        return;
    // Starting and at once stopping the timeline poses the content without animating it; with no
    // such timeline the content is left as it is.
    element->stopActiveTimelines();
    element->playTimeline(index);
    element->stopTimeline(index);
}

void AnimatedButtonEx::setTimelines(int32_t press, int32_t release)
{
    // The old timelines are let go before the new ones are watched. Changing from 0 and 1 to 1 and
    // 2 clears timeline 1 and then watches it again; the other order would leave it unwatched.
    for (int32_t old : {pressTimeline, releaseTimeline}) {
        if (Timeline* timeline = contentTimeline(old))
            timeline->delegate = nullptr;
    }
    AnimatedButton::setTimelines(press, release);
    watchTimeline(press);
    watchTimeline(release);
}

void AnimatedButtonEx::setState(int32_t newState)
{
    const int32_t oldState = state;
    state = newState;
    BaseElement* element = content();
    if (!element)
        return;
    if (newState == STATE_PRESSED && pressTimeline != -1) {
        element->stopActiveTimelines();
        // Coming from STATE_WAITING plays nothing here: finishPress picks the animation itself,
        // and after a wait for the release timeline a replay would start the animation that has
        // just ended.
        element->playTimeline(pressTimeline);
    } else if (newState == STATE_RELEASED && oldState != STATE_WAITING && pressTimeline != -1 &&
               releaseTimeline != -1) {
        element->stopActiveTimelines();
        element->playTimeline(releaseTimeline);
    }
}

bool AnimatedButtonEx::onTouchDown(const NX::Touch& touch)
{
    BaseElement* element = content();
    // a release still animating keeps its own button from a second press, not the rest of the screen from a touch
    if (element && releaseTimeline != -1 && element->isTimelinePlaying(releaseTimeline))
        return isInTouchArea(true, touch.x, touch.y);
    ButtonLock& lock = ButtonLock::instance();
    if (lock.locked)
        return true;
    if (Button::onTouchDown(touch)) {
        lock.locked = true;
        clicked = false;
        return true;
    }
    // a touch on the button that did not press it is still swallowed
    return isInTouchArea(true, touch.x, touch.y);
}

bool AnimatedButtonEx::onTouchUp(const NX::Touch& touch)
{
    // Calls the base element directly and not Button, since the release and the click are handled
    // below.
    BaseElement::onTouchUp(touch);
    if (!acceptsButtonTouch(touch) || state != STATE_PRESSED)
        return false;
    // the click may make the owner drop the button
    utility::shared<AnimatedButtonEx> hold(this);
    BaseElement* element = content();
    // Read before fireClick, because the click handler may change what the content is playing.
    const bool pressStillPlaying = element && pressTimeline != -1 && element->isTimelinePlaying(pressTimeline);
    if (!isInTouchArea(false, touch.x, touch.y)) {
        // no click: the lock stays until its time runs out
        setState(STATE_RELEASED);
        if (playSound)
            playTapSound();
        return false;
    }
    // With waitForAnimation off, the click happens here and the later fireClick calls of this
    // press do nothing. waitForReleaseAnimation therefore delays the click only when
    // waitForAnimation is set as well.
    if (!waitForAnimation)
        fireClick();
    if (pressStillPlaying)
        setState(STATE_WAITING);
    else
        finishPress();
    if (playSound)
        playTapSound();
    return true;
}

void AnimatedButtonEx::timelineFinished(Timeline* timeline)
{
    utility::shared<AnimatedButtonEx> hold(this);
    // The press timeline ended while the finger was already up, so the release that onTouchUp put
    // off happens now.
    if (state == STATE_WAITING && timeline == contentTimeline(pressTimeline))
        finishPress();
    const bool released = timeline == contentTimeline(releaseTimeline);
    if (waitForReleaseAnimation && state == STATE_WAITING && released) {
        // Clicks while the state is still STATE_WAITING, then returns to released.
        fireClick();
        setState(STATE_RELEASED);
    }
    if (released && idleTimeline != -1 && content())
        content()->playTimeline(idleTimeline);
}

// A scrolling list takes a press back by cancelling it: the lock opens at once, so the player's next tap does not
// wait out the lock's two seconds.
bool AnimatedButtonEx::onTouchCancel(const NX::Touch& touch)
{
    // Read before the base call, which may change the state; a cancel that ended no press must not
    // open a lock another button holds.
    const bool wasPressed = state == STATE_PRESSED;
    const bool handled = Button::onTouchCancel(touch);
    if (wasPressed && handled) {
        ButtonLock& lock = ButtonLock::instance();
        lock.locked = false;
        lock.elapsed = 0.0f;
    }
    return handled;
}

void AnimatedButtonEx::fireClick()
{
    if (clicked)
        return;
    // marked first: a delegate or handler may start another press or drop this button
    clicked = true;
    // The lock opens before the report, so it is already free while the click handler runs.
    ButtonLock& lock = ButtonLock::instance();
    lock.locked = false;
    lock.elapsed = 0.0f;
    reportClick();
}

void AnimatedButtonEx::finishPress()
{
    setState(STATE_RELEASED);
    if (BaseElement* element = content()) {
        // setState may have started the release timeline already, depending on the state it left;
        // stopping first gives the same start from both.
        element->stopActiveTimelines();
        if (playReleasedAnimation && releaseTimeline != -1)
            element->playTimeline(releaseTimeline);
        else
            showFirstFrame(pressTimeline);
    }
    if (waitForReleaseAnimation)
        setState(STATE_WAITING);
    else
        fireClick();
}
