#pragma once

#include <cstdint>

class ScrollableContainer;

/// Notices about a scrollable container's stop points. Not owned: the owner
/// sets it after init and clears it before it goes away.
class ScrollableContainerDelegate {
public:
    virtual ~ScrollableContainerDelegate() = default;
    /// The content sits on the point (reached by an animated move, or placed).
    virtual void scrollReachedPoint(ScrollableContainer* container, int32_t point) = 0;
    /// A new point became the target of an animated move.
    virtual void scrollTargetChanged(ScrollableContainer* container, int32_t point) = 0;
};
