#pragma once

#include "game/economy/InAppHelper.h"
#include "game/economy/InAppPurchaseDelegate.h"
#include "game/online/Product.h"
#include "game/shell/PurchaseHelper.h"
#include "game/store/StoreF2pProducts.h"
#include "game/store/StoreF2pSpecialOffersManager.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/PurchaseWaitNotices.h"
#include "nxkit/core/ZString.h"

#include <memory>
#include <string>

/// The store item name a product is bought under.
inline const std::string& storeItemName(const StoreF2pCoinsProduct& product) { return product.getAction(); }
inline const std::string& storeItemName(const StoreF2pRoyalBundleProduct& product) { return product.name; }
inline std::string storeItemName(const mok2::personaloffer::Product& product) { return product.getId(); }

/// The coins the player was shown a product to give (a coins pack's count, its sale's while one runs).
inline int32_t offeredCoins(const StoreF2pCoinsProduct& product) { return product.getActualCount(); }
inline int32_t offeredCoins(const StoreF2pRoyalBundleProduct&) { return 0; }
inline int32_t offeredCoins(const mok2::personaloffer::Product&) { return 0; }

/// One real-money purchase of a store product at a time: shows the busy overlay while the platform store works
/// and hands the outcome, with the product, to its listener. Grants nothing: the bridge has granted and saved
/// the product when the listener hears of it. Main thread only.
/// The back key leaves the wait as cancelled; a deferred payment ends it with a notice. A later answer of the
/// store then finds no delegate and the bridge grants it itself.
template <class T>
class StoreF2pPurchaseProvider : public mok2::InAppPurchaseDelegate, public ProcessingWait {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onProductPurchased(StoreF2pPurchaseProvider* provider, std::shared_ptr<T> product) = 0;
        virtual void onProductPurchaseCancelled(StoreF2pPurchaseProvider* provider, std::shared_ptr<T> product) = 0;
        virtual void onProductPurchaseFailed(StoreF2pPurchaseProvider* provider, std::shared_ptr<T> product,
                                             ZString* message) = 0;
    };

    /// Not owned; may be null.
    explicit StoreF2pPurchaseProvider(Listener* newListener) : listener(newListener) {}
    StoreF2pPurchaseProvider(const StoreF2pPurchaseProvider&) = delete;
    StoreF2pPurchaseProvider& operator=(const StoreF2pPurchaseProvider&) = delete;

    /// A late answer of the platform store then reaches nobody, and no overlay stays behind.
    ~StoreF2pPurchaseProvider() override
    {
        leaveBridge();
        if (busy)
            Mok2ProcessingSupervisor::instance().hide(this);
    }

    /// The bridge may answer inside this call (an owned item, a store that cannot take payments).
    void purchase(std::shared_ptr<T> newProduct)
    {
        Mok2ProcessingSupervisor::instance().show(this);
        busy = true;
        product = std::move(newProduct);
        ZString* productId = PurchaseHelper::makeItemId(storeItemName(*product).c_str());
        InAppHelper::instance()->purchase(productId, this, offeredCoins(*product));
    }

    bool isBusy() const { return busy; }

    void onPurchaseSucceeded(ZString*) override
    {
        finish([this](const std::shared_ptr<T>& bought) { listener->onProductPurchased(this, bought); });
    }
    void onPurchaseCancelled(ZString*) override
    {
        finish([this](const std::shared_ptr<T>& bought) { listener->onProductPurchaseCancelled(this, bought); });
    }
    void onPurchaseFailed(ZString*, ZString* message) override
    {
        finish([this, message](const std::shared_ptr<T>& bought) {
            listener->onProductPurchaseFailed(this, bought, message);
        });
    }
    /// The approval may take days: the screen is not held that long.
    void onPurchaseDeferred(ZString*) override
    {
        leaveBridge();
        finish([](const std::shared_ptr<T>&) {});
        tellPurchaseAwaitsApproval();
    }
    void onRestoreFinished() override {}
    void onRestoreFailed(ZString*) override {}
    void onRestoreCancelled() override {}

    /// The back key under the busy overlay.
    void cancelWait() override
    {
        leaveBridge();
        onPurchaseCancelled(nullptr);
    }

private:
    void leaveBridge() { leavePurchaseBridge(this); }

    template <class Tell>
    void finish(Tell tell)
    {
        if (busy)
            Mok2ProcessingSupervisor::instance().hide(this);
        busy = false;
        const std::shared_ptr<T> bought = product;
        if (listener)
            tell(bought);
        product.reset();
    }

    Listener* listener = nullptr;
    std::shared_ptr<T> product;
    bool busy = false;
};
