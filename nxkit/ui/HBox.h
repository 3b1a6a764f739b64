#pragma once

#include "nxkit/ui/LayoutBox.h"

/// Children left to right with a fixed gap, aligned TOP, VCENTER or BOTTOM;
/// the height is fixed at init, the width follows the children.
class HBox : public LayoutBox {
public:
    /// Zero-filled, count 1, not autoreleased; the caller runs `initWithAlign`.
    HBox() : LayoutBox(true) {}

    const char* className() const override { return "HBox"; }
    /// Inside one draw batch when batchDraw is set.
    void draw() override;
    HBox* createFromXml(const XMLNode* node) override;
};
