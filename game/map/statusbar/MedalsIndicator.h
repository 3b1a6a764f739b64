#pragma once

#include "nxkit/ui/BaseElement.h"

class Image;
class Text;

/// The medal icon and the player's total medals, read once at creation (map only).
class MedalsIndicator : public BaseElement {
public:
    /// Constructed, initialised and autoreleased.
    static MedalsIndicator* create();

    const char* className() const override { return "MedalsIndicator"; }
    MedalsIndicator* init() override;
    void update(float delta) override;

    Image* icon = nullptr;
    Text* text = nullptr;

protected:
    MedalsIndicator() = default;
};
