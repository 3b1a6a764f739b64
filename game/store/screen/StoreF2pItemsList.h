#pragma once

#include "nxkit/ui/BaseElement.h"

#include <vector>

class CategoryScrollableContainer;

/// The scrolling column of a store screen: the elements over a shaded background between two edges.
class StoreF2pItemsList : public BaseElement {
public:
    const char* className() const override { return "StoreF2pItemsList"; }
    /// The elements are retained by the column; the gap above the first is top + spacing.
    StoreF2pItemsList* initWith(const std::vector<BaseElement*>& elements, float width, float height, float spacing,
                                float top, float bottom);
    void dealloc() override;
    /// Applied, clamped to the scroll range, the next time the list shows.
    void setInitialScrollOffset(float offset);
    CategoryScrollableContainer* getContainer() const { return container; }
    BaseElement* getColumn() const { return column; }

private:
    CategoryScrollableContainer* container = nullptr;
    BaseElement* column = nullptr;
};
