#pragma once

#include "nxkit/ui/ViewTransitionInterface.h"

class RectangleElement;
class ViewTransitionDelegate;

/// A fade through a full-screen coloured rectangle: the from view fades out
/// under it during the first half, the views switch at half time, and the to
/// view fades in during the second half.
class LegacyColorTransition : public ViewTransitionInterface {
public:
    /// Autoreleased and idle; the overlay covers the whole drawable area as laid out now.
    static LegacyColorTransition* create(ViewTransitionDelegate* delegate, bool capDelta, float duration, float r,
                                         float g, float b, float a);

    void dealloc() override;
    const char* className() const override { return "LegacyColorTransition"; }
    /// Starts, or restarts from 0, with the given views.
    void start(View* newFrom, View* newTo) override;
    bool isActive() override { return progress < 1.0f && progress != -1.0f; }
    void update(float delta) override;
    void draw() override;

    /// Each capped update advances by at most this many seconds.
    static constexpr float kMaxStep = 0.032f;

    bool switched = false;
    float elapsed = 0.0f;
    float duration = 0.0f;
    View* from = nullptr;
    View* to = nullptr;
    /// elapsed / duration while running; -1 when idle.
    float progress = -1.0f;
    float previousProgress = 0.0f;
    bool capDelta = false;
    ViewTransitionDelegate* delegate = nullptr;
    /// Retained.
    RectangleElement* overlay = nullptr;

private:
    void switchViews();
    float overlayAlpha() const;
};
