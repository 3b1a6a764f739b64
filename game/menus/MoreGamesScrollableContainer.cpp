/*
 * Sorts each drag into a vertical scroll or a horizontal swipe before acting on it. A touch-down
 * starts the `Deciding` state, moves go through `decide` until one direction wins, and that choice
 * holds until the touch-up resets it. A horizontal gesture is refused from then on, so the base
 * container sees no more of it.
 */
#include "game/menus/MoreGamesScrollableContainer.h"

#include <cmath>

bool MoreGamesScrollableContainer::onTouchDown(const NX::Touch& touch)
{
    switch (gestureState) {
    case Idle:
        ScrollableContainer::onTouchDown(touch);
        downTouch = touch;
        gestureState = Deciding;
        return true;
    case Deciding:
        return true;
    case Vertical:
        return ScrollableContainer::onTouchDown(touch);
    default:
        return false;
    }
}

bool MoreGamesScrollableContainer::onTouchMove(const NX::Touch& touch)
{
    switch (gestureState) {
    case Idle:
        // A move with no touch-down before it starts the gesture at its own point.
        return onTouchDown(touch);
    case Deciding:
        decide(touch);
        return true;
    case Vertical:
        return ScrollableContainer::onTouchMove(touch);
    default:
        return false;
    }
}

bool MoreGamesScrollableContainer::onTouchUp(const NX::Touch& touch)
{
    const int32_t state = gestureState;
    gestureState = Idle;
    if (state == Deciding || state == Vertical)
        return ScrollableContainer::onTouchUp(touch);
    return false;
}

void MoreGamesScrollableContainer::decide(const NX::Touch& touch)
{
    const float dx = std::fabs(touch.x - downTouch.x);
    const float dy = std::fabs(touch.y - downTouch.y);
    // Distance alone is not enough: 24 across and 10 down is horizontal, while 24 across and 15
    // down stays undecided.
    if (dx > kDecisionDistance && dx > 2.0f * dy) {
        gestureState = Horizontal;
        if (horizontalTarget) {
            // The pages start from the first touch point, so the distance already dragged is not
            // lost to them.
            NX::Touch handed = downTouch;
            handed.id = 0;
            horizontalTarget->onTouchDown(handed);
        }
        // the entry under the finger lets go outside itself: it is not pressed
        NX::Touch away;
        away.id = -1;
        away.x = -1.0f;
        away.y = -1.0f;
        if (content)
            content->onTouchUp(away);
        // No touch-up will reach the base class for this gesture, so its touch state is cleared
        // here.
        delayedDownTimer = 0.0f;
        touchState = 0;
        return;
    }
    if (dy > kDecisionDistance && dy > 2.0f * dx) {
        gestureState = Vertical;
        // Scrolling starts again from the first point; the deciding move itself is not passed on.
        ScrollableContainer::onTouchDown(downTouch);
    }
}
