#pragma once

#include "nxkit/ui/BaseElement.h"

/// The store's banner of the running sponsorship: the campaign's "store_banner.png" in the
/// store art's banner button. Shown, it reports the impression; pressed, it opens the
/// sponsor's link and reports the press.
class SponsorshipStoreBanner : public BaseElement {
public:
    /// Store place code of the sponsorship events.
    static constexpr int32_t kStorePlace = 2;

    /// A new autoreleased banner when the campaign has its store images, else null.
    static SponsorshipStoreBanner* createIfAvailable();

    SponsorshipStoreBanner* init() override;
    const char* className() const override { return "SponsorshipStoreBanner"; }

private:
    void pressed();
};
