#pragma once

#include "game/store/screen/StoreF2pButtonListeners.h"
#include "game/store/screen/StoreF2pPurchaseProvider.h"

#include <functional>
#include <memory>

class BaseElement;

/// The royal bundle sold from a popup: its store card, the real-money purchase and the thanks (the store bridge
/// grants it). A failure is reported and nothing changes. Owned by the popup that shows the card.
class RoyalBundleSale : public StoreF2pRoyalBundleButtonListener,
                        public StoreF2pPurchaseProvider<StoreF2pRoyalBundleProduct>::Listener {
public:
    using Provider = StoreF2pPurchaseProvider<StoreF2pRoyalBundleProduct>;

    /// onGranted runs after the thanks; may be empty.
    explicit RoyalBundleSale(std::function<void()> onGranted);

    /// The store card, scaled uniformly to the width; its layout height follows the scale.
    BaseElement* createButton(float width);

    void onRoyalBundleButtonPressed(StoreF2pRoyalBundleButton*, std::shared_ptr<StoreF2pRoyalBundleProduct>) override;
    /// Says thanks for the bundle the bridge has granted.
    void onProductPurchased(Provider*, std::shared_ptr<StoreF2pRoyalBundleProduct>) override;
    void onProductPurchaseCancelled(Provider*, std::shared_ptr<StoreF2pRoyalBundleProduct>) override {}
    void onProductPurchaseFailed(Provider*, std::shared_ptr<StoreF2pRoyalBundleProduct>, ZString* message) override;

    const Provider& getProvider() const { return provider; }

private:
    std::shared_ptr<StoreF2pRoyalBundleProduct> product;
    Provider provider;
    std::function<void()> onGranted;
};
