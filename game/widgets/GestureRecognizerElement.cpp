/*
 * Turns the touches on an element into a single classified gesture. A touch down inside starts a
 * `Gesture`, moves add their length to one of four direction sums, `update` adds the frame time,
 * and a touch up or cancel classifies the result, reports it and drops it. Time comes from
 * `update` alone, so holds and speeds depend on the element being updated while the touch is down.
 * A null `gesture` means no touch is being followed, and the later steps then do nothing.
 */
#include "game/widgets/GestureRecognizerElement.h"

#include "nxkit/ui/Touch.h"

#include <cmath>

Gesture* Gesture::create()
{
    auto* gesture = new Gesture();
    gesture->init();
    gesture->autorelease();
    return gesture;
}

Gesture* Gesture::init()
{
    ZObject::init();
    duration = 0.0f;
    kind = Undecided;
    for (float& d : distance)
        d = 0.0f;
    lastDirection = NoDirection;
    lastX = 0.0f;
    lastY = 0.0f;
    return this;
}

// The vertical tests come first and accept equality, so (5, 5) is Down and (5, -5) is Up, while
// (5, 4) is Right. A step of (0, 0) fails all four tests and gives NoDirection.
int32_t Gesture::directionOf(float dx, float dy)
{
    if (dy > 0.0f && dy >= std::abs(dx))
        return Down;
    if (dy < 0.0f && dy <= -std::abs(dx))
        return Up;
    if (dx > 0.0f && dx >= std::abs(dy))
        return Right;
    if (dx < 0.0f && dx <= -std::abs(dy))
        return Left;
    return NoDirection;
}

GestureSpecialZone* GestureSpecialZone::create()
{
    auto* zone = new GestureSpecialZone();
    zone->init();
    zone->autorelease();
    return zone;
}

GestureRecognizerElement* GestureRecognizerElement::create()
{
    auto* recognizer = new GestureRecognizerElement();
    recognizer->init();
    recognizer->autorelease();
    return recognizer;
}

GestureRecognizerElement* GestureRecognizerElement::init()
{
    BaseElement::init();
    specialZones = (new ZArray<GestureSpecialZone>())->initWithCapacity(10);
    return this;
}

void GestureRecognizerElement::dealloc()
{
    zReleaseAndSet(specialZones, static_cast<ZArray<GestureSpecialZone>*>(nullptr));
    zReleaseAndSet(gesture, static_cast<Gesture*>(nullptr));
    BaseElement::dealloc();
}

// The array serves the lookup in `zoneAt`, while being a child gives the zone the drawn position
// that this lookup compares with.
void GestureRecognizerElement::addSpecialZone(GestureSpecialZone* zone)
{
    specialZones->addObject(zone);
    addChild(zone);
}

// The right and bottom edges are excluded, so zones side by side never both claim a point: one at
// 100 with width 50 ends just before 150, where its neighbour begins.
bool GestureRecognizerElement::insideDrawn(const BaseElement* element, float x, float y)
{
    return x >= element->drawX && x < element->drawX + element->width && y >= element->drawY &&
           y < element->drawY + element->height;
}

void GestureRecognizerElement::update(float delta)
{
    BaseElement::update(delta);
    if (!gesture)
        return;
    const float old = gesture->duration;
    gesture->duration += delta;
    // strictly below on the way in, or a frame ending exactly on the mark
    // would announce the hold again on the next one
    if (old < kHoldSeconds && gesture->duration >= kHoldSeconds) {
        // Fixes the result early: `endGesture` keeps a kind that is already decided, so a fast
        // drag after the hold still ends as Slow.
        gesture->kind = Gesture::Slow;
        if (delegate)
            delegate->onGestureHeld(Gesture::Slow);
    }
}

bool GestureRecognizerElement::onTouchDown(const NX::Touch& touch)
{
    if (insideDrawn(this, touch.x, touch.y)) {
        Gesture* fresh = Gesture::create();
        // `create` returns an autoreleased object, so the recogniser takes its own hold before
        // swapping it in. A gesture still running is dropped here without a report.
        fresh->retain();
        zReleaseAndSet(gesture, fresh);
        gesture->lastX = touch.x;
        gesture->lastY = touch.y;
    }
    return true;
}

bool GestureRecognizerElement::onTouchMove(const NX::Touch& touch)
{
    // Points outside leave the last point untouched. A touch that leaves at x 95 and comes back at
    // x 60 on the same height therefore counts as one step of 35 to the left.
    if (!gesture || !insideDrawn(this, touch.x, touch.y))
        return true;
    const float dx = touch.x - gesture->lastX;
    const float dy = touch.y - gesture->lastY;
    gesture->lastX = touch.x;
    gesture->lastY = touch.y;
    gesture->lastDirection = Gesture::directionOf(dx, dy);
    // NoDirection is -1 and must not be used as an index. The full length goes to the one main
    // direction: a step of (3, 4) adds 5 to Down.
    if (gesture->lastDirection != Gesture::NoDirection)
        gesture->distance[gesture->lastDirection] += std::sqrt(dx * dx + dy * dy);
    return true;
}

bool GestureRecognizerElement::onTouchUp(const NX::Touch&)
{
    endGesture();
    return true;
}

// A cancelled touch is reported to the delegate just like a lifted one.
bool GestureRecognizerElement::onTouchCancel(const NX::Touch&)
{
    endGesture();
    return true;
}

// Zones are tried in the order they were added, so the first wins where two overlap.
int32_t GestureRecognizerElement::zoneAt(float x, float y) const
{
    for (int32_t i = 0; i < specialZones->count(); ++i) {
        const GestureSpecialZone* zone = specialZones->objectAtIndex(i);
        if (zone && insideDrawn(zone, x, y))
            return zone->zoneId;
    }
    return -1;
}

void GestureRecognizerElement::endGesture()
{
    if (!gesture)
        return;
    if (delegate) {
        float total = 0.0f;
        int32_t direction = Gesture::NoDirection;
        float longest = 0.0f;
        for (int32_t d = 0; d < 4; ++d) {
            total += gesture->distance[d];
            // Strictly greater, so equal sums keep the earlier direction, and a touch that never
            // moved reports NoDirection. A tap with a little travel still carries a direction.
            if (gesture->distance[d] > longest) {
                longest = gesture->distance[d];
                direction = d;
            }
        }
        int32_t kind = gesture->kind;
        // Travel is the sum of all steps, so going back and forth adds up. 30 units in 0.2 s make
        // 150 per second, a Swipe; in 0.4 s they make 75, a Slow gesture. Under 10 units it is a
        // Tap, and no speed is computed.
        if (kind == Gesture::Undecided) {
            if (gesture->duration >= kHoldSeconds)
                kind = Gesture::Slow;
            else if (total < kTapTravel)
                kind = Gesture::Tap;
            else
                kind = total / gesture->duration >= kSwipeSpeed ? Gesture::Swipe : Gesture::Slow;
        }
        delegate->onGesture(kind, direction, zoneAt(gesture->lastX, gesture->lastY));
    }
    // Released after the report, so `getGesture` still returns the gesture during the delegate's
    // call.
    zReleaseAndSet(gesture, static_cast<Gesture*>(nullptr));
}
