#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZObject.h"
#include "nxkit/ui/BaseElement.h"

/// Told about the gestures of a recogniser.
class GestureDelegate {
public:
    /// A touch has been held for half a second; kind is always 1 (slow).
    virtual void onGestureHeld(int32_t kind) = 0;
    /// A touch ended: its kind, main direction and the zone it ended in (-1 none).
    virtual void onGesture(int32_t kind, int32_t direction, int32_t zoneId) = 0;

protected:
    ~GestureDelegate() = default;
};

/// The state of one touch of a recogniser.
class Gesture : public ZObject {
public:
    enum Kind : int32_t { Undecided = -1, Tap = 0, Slow = 1, Swipe = 2 };
    /// In screen coordinates, where y grows downward.
    enum Direction : int32_t { NoDirection = -1, Up = 0, Down = 1, Left = 2, Right = 3 };

    /// Autoreleased, fresh.
    static Gesture* create();
    Gesture* init() override;
    const char* className() const override { return "Gesture"; }

    /// The direction of a step; diagonal steps count as vertical.
    static int32_t directionOf(float dx, float dy);

    float duration = 0.0f;
    int32_t kind = Undecided;
    /// Travelled in each direction, design units.
    float distance[4] = {};
    int32_t lastDirection = NoDirection;
    /// The last point of the touch inside the recogniser.
    float lastX = 0.0f;
    float lastY = 0.0f;
};

/// A marked part of a recogniser, reported for gestures that end inside it.
class GestureSpecialZone : public BaseElement {
public:
    static GestureSpecialZone* create();
    const char* className() const override { return "GestureSpecialZone"; }

    int32_t zoneId = 0;
};

/// An invisible element that turns each touch inside it into one gesture: a
/// tap, a slow gesture (held half a second or dragged slowly) or a swipe, with
/// its main direction and the special zone where it ended. Touches are not
/// told apart: a new touch down inside starts a new gesture in place of the old.
class GestureRecognizerElement : public BaseElement {
public:
    static constexpr float kHoldSeconds = 0.5f;
    /// Below this total travel a quick touch is a tap.
    static constexpr float kTapTravel = 10.0f;
    /// Units per second from which a quick drag is a swipe.
    static constexpr float kSwipeSpeed = 100.0f;

    /// Autoreleased; the owner sets size, position and delegate.
    static GestureRecognizerElement* create();

    GestureRecognizerElement* init() override;
    void dealloc() override;
    const char* className() const override { return "GestureRecognizerElement"; }
    void update(float delta) override;
    /// Every handler uses the touch, inside or not.
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchCancel(const NX::Touch& touch) override;

    /// Retained, and added as a child so that it is placed inside the recogniser.
    void addSpecialZone(GestureSpecialZone* zone);
    Gesture* getGesture() const { return gesture; }

    /// Not retained.
    GestureDelegate* delegate = nullptr;

private:
    /// The drawn rectangle, half-open, without rotation or scale.
    static bool insideDrawn(const BaseElement* element, float x, float y);
    void endGesture();
    int32_t zoneAt(float x, float y) const;

    /// Retained; null while no touch is down.
    Gesture* gesture = nullptr;
    ZArray<GestureSpecialZone>* specialZones = nullptr;
};
