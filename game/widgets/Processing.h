#pragma once

#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/TimelineDelegate.h"

/// Told of a tap on a dimming layer.
class ProcessingDelegate {
public:
    virtual void processingTapped() = 0;

protected:
    ~ProcessingDelegate() = default;
};

/// A dimming layer over the whole screen that takes every touch: timeline 0 darkens it to black at 0.7 from its
/// first frame, timeline 1 fades it out over 0.2 s. Subclasses decide what the end of the fade does.
class Processing : public RectangleElement, public TimelineDelegate {
public:
    enum : int32_t { TIMELINE_SHOW = 0, TIMELINE_HIDE = 1 };
    static constexpr float kDimAlpha = 0.7f;

    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;

    /// Named "processing", attached to the whole screen's left and top edges and size; delegate may be null.
    virtual Processing* initWith(ProcessingDelegate* newDelegate);
    void fadeIn();
    void fadeOut();

    /// Not owned.
    ProcessingDelegate* delegate = nullptr;

protected:
    Processing() = default;
};
