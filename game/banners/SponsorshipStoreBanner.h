#pragma once

#include "nxkit/ui/BaseElement.h"

/// The store's sponsorship banner. A stand-in until the sponsorship banner system is built: null without a
/// running sponsorship, else an empty element of the banner's place.
class SponsorshipStoreBanner : public BaseElement {
public:
    /// Autoreleased; null when no banner can be made.
    static SponsorshipStoreBanner* create();
    const char* className() const override { return "SponsorshipStoreBanner"; }
};
