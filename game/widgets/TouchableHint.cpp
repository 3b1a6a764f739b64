/*
 * Turns raw touch coordinates into result codes according to the action. The three tests share
 * state: a down arms touchDown, a swipe's move sets entered, and the up test reads both, so they
 * rely on being called in touch order.
 */
#include "game/widgets/TouchableHint.h"

#include <cmath>

TouchableHint* TouchableHint::alloc()
{
    auto* hint = new TouchableHint();
    hint->autorelease();
    return hint;
}

TouchableHint* TouchableHint::initWith(float radius, Vector position, int32_t newAction)
{
    // The centre is read at each call, so the test follows a hint that moves, while the radius
    // stays as given here.
    hitTest = [this, radius](float x, float y) {
        const Vector centre = getPosition();
        const float dx = x - centre.x;
        const float dy = y - centre.y;
        return std::sqrt(dx * dx + dy * dy) < radius;
    };
    action = newAction;
    entered = false;
    CircleElement::init();
    width = 0.0f;
    height = 0.0f;
    setAnchors(CENTER, CENTER);
    setPosition(position.x, position.y);
    passColorToChildren = false;
    filled = 0;
    return this;
}

int32_t TouchableHint::onTouchDown(float x, float y)
{
    touchDown = true;
    switch (action) {
    case Tap:
        return hitTest(x, y) ? DownSuccess : NoDecision;
    case Swipe:
    case Nothing:
        return NoDecision;
    default:
        return DownFailure;
    }
}

int32_t TouchableHint::onTouchMove(float x, float y)
{
    switch (action) {
    case Tap:
    case Nothing:
        return NoDecision;
    case Swipe:
        if (hitTest(x, y)) {
            entered = true;
            return NoDecision;
        }
        // A swipe succeeds on leaving: with radius 50, moves at distances 80, 30 and 60 give
        // NoDecision, NoDecision, MoveSuccess.
        return entered ? MoveSuccess : NoDecision;
    default:
        return MoveFailure;
    }
}

int32_t TouchableHint::onTouchUp(float x, float y)
{
    const bool wasDown = touchDown;
    touchDown = false;
    // An up with no down before it is no miss, so it yields NoDecision.
    const int32_t missed = wasDown ? UpFailure : NoDecision;
    switch (action) {
    case Tap:
        return hitTest(x, y) ? UpSuccess : missed;
    case Swipe:
        return hitTest(x, y) || entered ? UpSuccess : missed;
    case Nothing:
        return NoDecision;
    default:
        return UpFailure;
    }
}
