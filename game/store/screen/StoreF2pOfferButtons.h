/*
 * Declares the two offer cards that fill a whole row of the special offers list. Each is made with
 * new, set up by initWith, and then acts as the delegate of its own inner button. A press travels
 * from that button through onButtonPressed to the listener, together with the product the card was
 * built from.
 */
#pragma once

#include "game/store/screen/StoreF2pButtonListeners.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <memory>

/// The royal bundle's big card: picture, title, description and store price.
class StoreF2pRoyalBundleButton : public BaseElement, public ButtonDelegate {
public:
    const char* className() const override { return "StoreF2pRoyalBundleButton"; }
    // The product must not be null, as its price and texts are read at once; the listener may be.
    StoreF2pRoyalBundleButton* initWith(std::shared_ptr<StoreF2pRoyalBundleProduct> product,
                                        StoreF2pRoyalBundleButtonListener* listener);
    void onButtonPressed(int32_t buttonId) override;

private:
    // Not owned, so it has to outlive the card or at least the last press on it.
    StoreF2pRoyalBundleButtonListener* listener = nullptr;
    std::shared_ptr<StoreF2pRoyalBundleProduct> product;
};

/// A sponsor's free gift; reports its showing and its presses for the running campaign.
class StoreF2pSponsorshipButton : public BaseElement, public ButtonDelegate {
public:
    // The place number sent with both the shown and the pressed event, so the two can be matched.
    static constexpr int32_t kStorePlace = 3;

    const char* className() const override { return "StoreF2pSponsorshipButton"; }
    StoreF2pSponsorshipButton* initWith(std::shared_ptr<StoreF2pSponsorshipProduct> product,
                                        StoreF2pSponsorshipButtonListener* listener);
    void onButtonPressed(int32_t buttonId) override;

private:
    StoreF2pSponsorshipButtonListener* listener = nullptr;
    // Kept after the build because a press reads the campaign id from it again.
    std::shared_ptr<StoreF2pSponsorshipProduct> product;
};
