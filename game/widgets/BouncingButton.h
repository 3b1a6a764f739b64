#pragma once

#include "game/widgets/AnimatedButtonEx.h"

/// An animated button with a repeating bounce timeline that draws the eye; its click waits for the press
/// animation. A press pauses the bounce, which resumes when the release animation ends.
class BouncingButton : public AnimatedButtonEx {
public:
    /// The bounce is off until `startBouncing`. Autoreleased.
    static BouncingButton* create(BaseElement* content, BaseElement* extra, int32_t pressedTimeline,
                                  int32_t releasedTimeline, int32_t bounceTimeline, int32_t id);

    const char* className() const override { return "BouncingButton"; }
    void timelineFinished(Timeline* timeline) override;

    void startBouncing();
    /// The content is left at the bounce's first frame.
    void stopBouncing();

    int32_t bounceTimeline = -1;
    bool bouncing = false;
    /// Stop after one bounce.
    bool bounceOnce = false;

private:
    BouncingButton() = default;
    void restartBounce();
};
