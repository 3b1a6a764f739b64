#pragma once

#include "nxkit/ui/LayoutBox.h"

/// Children top to bottom with a fixed gap, aligned LEFT, HCENTER or RIGHT;
/// the width is fixed at init, the height follows the children.
class VBox : public LayoutBox {
public:
    /// Constructed and autoreleased; the caller runs `initWithAlign`.
    static VBox* alloc();

    const char* className() const override { return "VBox"; }
    VBox* createFromXml(const XMLNode* node) override;

protected:
    VBox() : LayoutBox(false) {}
};
