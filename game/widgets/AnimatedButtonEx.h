#pragma once

#include "nxkit/ui/AnimatedButton.h"
#include "nxkit/ui/TimelineDelegate.h"

/// The product's button: plays its content's pressed and released timelines, clicks once per press (at the touch
/// up, or after the press or release animation), plays a tap sound and refuses a press while another animated
/// button holds the `ButtonLock`. States: 0 normal, 1 pressed, 2 waiting for an animation to end.
class AnimatedButtonEx : public AnimatedButton, public TimelineDelegate {
public:
    enum : int32_t { STATE_WAITING = 2 };

    /// content is a copy of an animated background; extra (may be null) is added to its "button" layer, so it moves
    /// with it. Autoreleased.
    static AnimatedButtonEx* create(BaseElement* content, BaseElement* extra, int32_t pressedTimeline,
                                    int32_t releasedTimeline, int32_t id);
    /// `create`, then idleTimeline plays after every release animation.
    static AnimatedButtonEx* createWithTag(BaseElement* content, BaseElement* extra, int32_t pressedTimeline,
                                           int32_t idleTimeline, int32_t releasedTimeline, int32_t id);

    const char* className() const override { return "AnimatedButtonEx"; }
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    /// `Button`'s cancel; a cancelled press never clicks, so it opens the `ButtonLock` for the other buttons.
    bool onTouchCancel(const NX::Touch& touch) override;
    void setState(int32_t newState) override;
    /// The button becomes the delegate of the content's new timelines instead of the old ones.
    void setTimelines(int32_t press, int32_t release) override;
    void timelineFinished(Timeline* timeline) override;

    virtual AnimatedButtonEx* initWith(BaseElement* content, BaseElement* extra, int32_t pressedTimeline,
                                       int32_t releasedTimeline, int32_t id);

    bool playSound = false;
    bool playReleasedAnimation = false;
    bool waitForAnimation = false;
    bool waitForReleaseAnimation = false;
    int32_t idleTimeline = -1;
    /// The current press has clicked; set before any press so nothing fires early.
    bool clicked = true;

protected:
    AnimatedButtonEx() = default;
    BaseElement* content() { return getChild(0); }
    Timeline* contentTimeline(int32_t index);
    /// Content first, then the extra element in the content's "button" layer, then the timelines.
    void setUpContent(BaseElement* content, BaseElement* extra, int32_t pressedTimeline, int32_t releasedTimeline);
    void watchTimeline(int32_t index);
    /// The set-up of the buttons with a third timeline of their own (ready, bounce), which the button also watches;
    /// the flags stay as they are. Returns the button, autoreleased.
    template <class T>
    static T* createWithThirdTimeline(T* button, BaseElement* content, BaseElement* extra, int32_t pressedTimeline,
                                      int32_t releasedTimeline, int32_t thirdTimeline, int32_t id)
    {
        button->autorelease();
        button->initWithId(id);
        button->setUpContent(content, extra, pressedTimeline, releasedTimeline);
        button->watchTimeline(thirdTimeline);
        return button;
    }
    /// The content shows the first frame of the timeline.
    void showFirstFrame(int32_t index);
    void fireClick();
    void finishPress();
};
