#pragma once

#include "nxkit/ui/BaseElement.h"

/// The video screen's full-screen background: the channel's plain picture, with the featured playlist's sponsored
/// picture over it once that has arrived. Never waits for the picture.
class FeaturedBackground : public BaseElement {
public:
    /// Autoreleased; null when the element cannot be made.
    static FeaturedBackground* create();

    const char* className() const override { return "FeaturedBackground"; }
    void dealloc() override;
    BaseElement* init() override;

    /// 0: the plain background only; 1: the sponsored picture too when it is there. true when it is now shown.
    bool setMode(int32_t mode);

    // Read by tests.
    /// Retained.
    BaseElement* defaultBackground = nullptr;
    /// Retained; null while none is shown.
    BaseElement* sponsorPicture = nullptr;
};
