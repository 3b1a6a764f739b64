#pragma once

#include "game/widgets/Mok2Popup.h"

#include <memory>

class RoyalBundleSale;

/// The royal bundle offered for real money: a title, the store's bundle card and a close button. A purchase
/// grants the bundle (nothing more when it was bought already), says thanks and hides the popup; a cancel keeps
/// it open; a failure is reported and keeps it open.
class SuperiorBundlePopup : public Mok2Popup {
public:
    static constexpr int32_t kTitleText = 224;

    /// Initialised and autoreleased, not shown.
    static SuperiorBundlePopup* create();
    const char* className() const override { return "SuperiorBundlePopup"; }
    SuperiorBundlePopup* init() override;

    RoyalBundleSale* getSale() const { return sale.get(); }
    BaseElement* getBundleButton() const { return bundleButton; }

protected:
    SuperiorBundlePopup();
    ~SuperiorBundlePopup() override;

private:
    std::unique_ptr<RoyalBundleSale> sale;
    BaseElement* bundleButton = nullptr;
};
