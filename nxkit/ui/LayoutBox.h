#pragma once

#include "nxkit/ui/BaseElement.h"

class XMLNode;

/// What `HBox` and `VBox` share: children lined up along one axis with a
/// fixed gap, each placed as it is added, the box sized to the line.
class LayoutBox : public BaseElement {
public:
    /// Placed at the current extent, whatever the index.
    void addChildWithIndex(BaseElement* child, int32_t index) override;
    /// Lays out again when relayoutOnRemove is set.
    void removeChildWithIndex(int32_t index) override;
    /// The next child starts at 0; the box keeps its size.
    void removeAllChildren() override;

    /// The fixed dimension is the cross axis: height of a row, width of a column.
    virtual LayoutBox* initWithAlign(int32_t newAlign, float newGap, float size);
    /// Places every live child again from 0.
    virtual void layout();
    /// A new autoreleased box of the same kind from "offset", "align" and "width".
    virtual LayoutBox* createFromXml(const XMLNode* node) = 0;

    /// Cross-axis alignment flags; others leave the children's anchors alone.
    int32_t align = 0;
    float gap = 0.0f;
    /// Where the next child goes along the main axis.
    float extent = 0.0f;
    bool relayoutOnRemove = false;
    /// A row draws its children inside one draw batch.
    bool batchDraw = false;

protected:
    explicit LayoutBox(bool isRow) : horizontal(isRow) {}
    /// Reads the XML attributes and initialises the new box with them.
    static LayoutBox* initFromXml(LayoutBox* box, const XMLNode* node);

private:
    void place(BaseElement* child);
    const bool horizontal;
};
