#pragma once

#include "nxkit/core/Vector.h"
#include "nxkit/ui/CircleElement.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <functional>

class BaseElement;
class HintParticles;

/// A spot the player should tap or swipe through, judging each touch the
/// owner feeds it. Result codes: 0 no decision; 1, 2, 3 success from the up,
/// move and down tests; 4, 5, 6 failure from the same. The circle itself is
/// not drawn. Stand-in with the touch hints' interface until the widgets land.
class TouchableHint : public CircleElement {
public:
    enum Action : int32_t { TAP = 0, SWIPE = 1, NONE = 2 };

    static bool isSuccess(int32_t code) { return code >= 1 && code <= 3; }
    static bool isFailure(int32_t code) { return code >= 4 && code <= 6; }

    const char* className() const override { return "TouchableHint"; }
    /// hitTest becomes the radius test around the position.
    virtual TouchableHint* initWith(float radius, const Vector& position, Action action);

    int32_t onTouchDown(float x, float y);
    int32_t onTouchMove(float x, float y);
    int32_t onTouchUp(float x, float y);

    Action action = TAP;
    bool entered = false;
    bool touchDown = false;
    std::function<bool(float, float)> hitTest;
};

/// The animated hand of a tutorial: rests 0.5 s, then loops its tap.
class FingerTouchableHint : public TouchableHint {
public:
    static FingerTouchableHint* alloc();
    const char* className() const override { return "FingerTouchableHint"; }
    TouchableHint* initWith(float radius, const Vector& position, Action action) override;
    void update(float delta) override;
    void createFinger();

    BaseElement* animation = nullptr;
    float startDelay = -1.0f;
};

/// The firefly of a replayed solution: a tap hint glows in place, a swipe hint
/// flies along the swipe's direction.
class FireflyTouchableHint : public TouchableHint, public TimelineDelegate {
public:
    static FireflyTouchableHint* alloc();
    const char* className() const override { return "FireflyTouchableHint"; }
    /// angle in radians.
    FireflyTouchableHint* initWith(Action action, float radius, const Vector& position, float angle);
    using TouchableHint::initWith;
    void createFirefly(float angle);
    void timelineFinished(Timeline* timeline) override;

    BaseElement* animation = nullptr;
    HintParticles* particles = nullptr;
};
