#pragma once

#include "nxkit/core/Vector.h"
#include "nxkit/ui/CircleElement.h"

#include <functional>

/// A spot the player should tap or swipe through. Its owner feeds every touch
/// to the three tests and reacts to the code: a success removes the hint, a
/// failure gives feedback, 0 leaves the touch to whatever else takes it.
/// The circle itself is not drawn; the subclasses add the animation.
class TouchableHint : public CircleElement {
public:
    enum Action : int32_t { Tap = 0, Swipe = 1, Nothing = 2 };
    /// Results of the tests.
    enum Result : int32_t {
        NoDecision = 0,
        UpSuccess = 1,
        MoveSuccess = 2,
        DownSuccess = 3,
        UpFailure = 4,
        MoveFailure = 5,
        DownFailure = 6,
    };

    using HitTest = std::function<bool(float x, float y)>;

    /// Autoreleased, before `initWith`.
    static TouchableHint* alloc();

    const char* className() const override { return "TouchableHint"; }
    /// Any action other than Tap, Swipe or Nothing makes every test fail.
    virtual TouchableHint* initWith(float radius, Vector position, int32_t action);

    // Called by the owner from its own handlers, in the hint's coordinates.
    using BaseElement::onTouchDown;
    using BaseElement::onTouchMove;
    using BaseElement::onTouchUp;
    int32_t onTouchDown(float x, float y);
    int32_t onTouchMove(float x, float y);
    int32_t onTouchUp(float x, float y);

    static bool isSuccess(int32_t code) { return code >= UpSuccess && code <= DownSuccess; }
    static bool isFailure(int32_t code) { return code >= UpFailure && code <= DownFailure; }

    int32_t action = Tap;
    /// A moving touch of a swipe has been inside; never cleared.
    bool entered = false;
    /// A touch went down since the last up test.
    bool touchDown = false;
    /// A creator may put its own test here after `initWith`.
    HitTest hitTest;
};
