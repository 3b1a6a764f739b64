#pragma once

#include "nxkit/ui/ScrollableContainer.h"

/// A scroll container for long lists of one category: it opens scrolled down
/// to a chosen entry, and a touch stops any animation moving the list.
class CategoryScrollableContainer : public ScrollableContainer {
public:
    /// Count 1, not autoreleased; the caller runs `initWithViewSize`.
    static CategoryScrollableContainer* alloc();

    const char* className() const override { return "CategoryScrollableContainer"; }
    void show() override;
    bool onTouchDown(const NX::Touch& touch) override;

    /// How far down the content is scrolled at the next show; set by the owner.
    float initialScrollOffset = 0.0f;
};
