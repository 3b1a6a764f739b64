#pragma once

#include "nxkit/ui/Button.h"

/// A button of one child (child 0) that plays one of its timelines when
/// pressed and another when released, instead of swapping two children.
class AnimatedButton : public Button {
public:
    /// Constructed, count 1, not initialised.
    static AnimatedButton* alloc();
    /// Autoreleased, initialised with the id, the element added, the timelines set.
    static AnimatedButton* createWithElement(BaseElement* element, int32_t pressTimeline, int32_t releaseTimeline,
                                             int32_t id);

    const char* className() const override { return "AnimatedButton"; }
    /// Sets the rest pose: the press timeline's first keyframe.
    void show() override;
    /// Stops the child's timelines and returns to the rest pose, released.
    void hide() override;
    /// Whatever the index, the button takes the child's size.
    void addChildWithIndex(BaseElement* child, int32_t index) override;
    AnimatedButton* initWithId(int32_t id) override;
    /// Plays the press timeline for 1, the release timeline for 0.
    void setState(int32_t newState) override;

    virtual void setTimelines(int32_t press, int32_t release);

    /// Timeline indices of child 0; −1 for none.
    int32_t pressTimeline = -1;
    int32_t releaseTimeline = -1;

private:
    /// Plays the press timeline and stops it at once, applying its first keyframe.
    void applyRestPose(BaseElement* element);
    bool anyTimelinePlaying(BaseElement* element);
};
