#pragma once

#include "nxkit/ui/ScrollableContainer.h"

#include <cstdint>

/// The more-games list's scroll container: a drag decides its direction first. Once it has gone more than 20 units
/// one way and twice as far as the other, a vertical drag scrolls the list and a horizontal one is handed to the
/// pages beside the list (its entries then get a touch-up outside themselves, so nothing is pressed). A tap
/// decides nothing and reaches the entry under it.
class MoreGamesScrollableContainer : public ScrollableContainer {
public:
    enum GestureState : int32_t { Idle = 0, Deciding = 1, Vertical = 2, Horizontal = 3 };
    static constexpr float kDecisionDistance = 20.0f;

    /// Constructed, count 1, not autoreleased; the caller runs `initWithViewSize`.
    static MoreGamesScrollableContainer* alloc() { return new MoreGamesScrollableContainer(); }
    const char* className() const override { return "MoreGamesScrollableContainer"; }

    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;

    int32_t getGestureState() const { return gestureState; }

    /// Receives the touch-down of a horizontal swipe; not retained, may be null.
    BaseElement* horizontalTarget = nullptr;

protected:
    MoreGamesScrollableContainer() = default;

private:
    void decide(const NX::Touch& touch);

    int32_t gestureState = Idle;
    NX::Touch downTouch;
};
