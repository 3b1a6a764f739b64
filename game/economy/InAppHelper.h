#pragma once

#include "game/economy/InAppPurchaseDelegate.h"
#include "nxkit/platform/ios/InAppPurchaseDelegate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class InAppPurchase;

/// A product of the default catalogue.
struct CatalogueProductDef {
    /// Short item name; the store id is the bundle-prefixed item id.
    const char* item = nullptr;
    /// Price text shown until the store sends its own ("$0.99").
    const char* defaultPrice = nullptr;
    /// Coins a coins pack gives; 0 for other products.
    int32_t coins = 0;
};

/// The store bridge: owns the one `InAppPurchase`, asks the store for the default
/// catalogue, grants what is bought or restored and tells the screen that asked.
/// It alone grants a real-money product, once per store transaction, and lets the
/// store forget the payment only once the grant is on disk; the screens only show.
/// Main thread only.
class InAppHelper : public InAppPurchaseDelegate, public IapDefaultParametersDelegate {
public:
    /// Created on first use, over the store backend then in use.
    static InAppHelper* instance();
    /// Drops the bridge; the next `instance` starts over (tests, a new store backend).
    static void destroyInstance();
    ~InAppHelper() override;

    /// The default catalogue's entries and their count.
    static const CatalogueProductDef* getCatalogue(int32_t& count);
    /// Asks the store for every catalogue product's data.
    void requestProductsData();
    /// Whether the store's product data has arrived.
    bool isProductsDataReceived() const { return productsReceived; }

    /// Buys a product; `delegate` waits for that product's outcome (not retained), whatever
    /// other product is bought meanwhile. `offeredCoins` is what the screen showed a coins
    /// pack to give (a sale's count); the catalogue's when 0 or less. A coins pack that would
    /// not fit in the wallet is refused before any payment.
    void purchase(ZString* productId, mok2::InAppPurchaseDelegate* delegate, int32_t offeredCoins = 0);
    /// Asks the store for the completed purchases; `delegate` hears each product given back and the end.
    void restorePurchases(mok2::InAppPurchaseDelegate* delegate);
    /// The delegate of restores, store-started payment runs, product data and promotions.
    mok2::InAppPurchaseDelegate* getPurchaseDelegate() const { return waitingDelegate; }
    void setPurchaseDelegate(mok2::InAppPurchaseDelegate* delegate) { waitingDelegate = delegate; }
    /// A closing screen: no answer reaches it any more; the grants go on without it.
    void forgetDelegate(mok2::InAppPurchaseDelegate* delegate);
    /// Whether an answer would still reach the delegate; with null, whether one would reach any.
    bool isWaiting(const mok2::InAppPurchaseDelegate* delegate = nullptr) const;

    /// What the store sent for the product; null when it sent nothing.
    ProductData* getProductData(ZString* productId);
    /// The catalogue's price text; empty text for a product it lacks.
    static ZString* getDefaultPrice(ZString* productId);
    /// The default price without its currency sign.
    virtual ZString* getDefaultPriceValue(ZString* productId);
    /// Whether the store shows the product among its promoted purchases.
    bool isStorePromotionShown(const std::string& productId) const;

    /// Payments the store started itself are held back from the bridge's start.
    bool hasDeferredExternalPayments();
    /// Makes the delegate the purchase delegate for a run of the held payments, each
    /// added when the delegate's `onStorePaymentRequested` accepts it; the delegate
    /// stays through every outcome. Posts `Events::DeferredExternalPurchasingFinished`
    /// when the last added payment has ended (at once when none was added). The number added.
    int32_t startDeferredPurchases(mok2::InAppPurchaseDelegate* delegate);
    /// Counts one outcome of the run down; the last ends it.
    void finishDeferredPayment();
    bool isDeferredRunActive() const { return deferredRun; }
    /// Asks the store for the product's promotion visibility; the answer comes as `Events::ExternalStateFetched`.
    void fetchStorePromotionVisibility(ZString* productId);
    /// Sets it (1 visible, 2 hidden, else default); the answer comes as `Events::ExternalStateUpdated`.
    void updateStorePromotionVisibility(ZString* productId, int32_t visibility);

    /// Hats, candy skins, finger traces and item sets.
    static bool isCustomizationProduct(const ZString* key);
    /// The store icon code of a hat, candy skin or finger trace; −1 for any other key.
    static int32_t getCustomizationIcon(const ZString* key);

    /// Grants a personal offer (its store id, restore only) paid with no screen waiting;
    /// the personal-offer module sets it at start-up and it outlives the bridge.
    static inline std::function<void(ZString* productId, bool restoreOnly)> grantPersonalOffer;

    // InAppPurchaseDelegate
    /// False while the grant is not on disk: the store keeps the transaction for the next start.
    bool purchaseSucceeded(ZString* productId, int64_t transactionId, bool restored) override;
    void purchaseCancelled(ZString* productId) override;
    void purchaseFailed(ZString* productId, ZString* message) override;
    /// Told to the waiting delegate, which stays: the approval may come while it still waits.
    void purchaseDeferred(ZString* productId) override;
    void productsLoaded(ZArray<ProductData>* products) override;
    void productsRequestFailed(ZString* message) override;
    void restoreFinished() override;
    void restoreFailed(ZString* message) override;
    void restoreCancelled() override;
    bool shouldAddStorePayment(ZString* productId) override;
    void storePromotionVisibilityUpdated(ZString* productId, int32_t visibility) override;
    void storePromotionVisibilityFetched(ZString* productId, int32_t visibility) override;
    void storePromotionFailed(ZString* productId, ZString* message) override;

    // IapDefaultParametersDelegate
    int32_t getDefaultAmount(ZString* productId) override;
    ZString* getDefaultLocalizedPrice(ZString* productId) override;
    ZString* getDefaultPriceString(ZString* productId) override;

private:
    InAppHelper();
    /// Grants the product once, counts a purchase, saves and tells the screen that asked; true once the grant is on
    /// disk.
    bool provideContent(ZString* productId, int64_t transactionId, bool restored);
    /// Whether the pack's coins fit in the wallet; a pack that does not is told to the delegate as failed.
    bool coinsFit(ZString* productId, int32_t coins, mok2::InAppPurchaseDelegate* delegate);
    void grantContent(ZString* productId, bool restored);
    /// The coins a pack gives: what its screen offered, else the catalogue's.
    int32_t takeOfferedCoins(ZString* productId);
    bool isConsumable(ZString* productId);
    /// The delegate that hears the end of a restore, forgotten from now on unless a deferred run keeps it.
    mok2::InAppPurchaseDelegate* takeDelegate();
    /// The screen that bought the product, forgotten from now on; a store-started run's delegate when none did.
    mok2::InAppPurchaseDelegate* takePurchaseDelegate(ZString* productId);
    /// The delegate that waits for the product, kept.
    mok2::InAppPurchaseDelegate* purchaseDelegate(ZString* productId) const;
    bool isOwned(ZString* productId) const;
    void endDeferredRunIfDone();

    InAppPurchase* store = nullptr;
    mok2::InAppPurchaseDelegate* waitingDelegate = nullptr;
    bool restoring = false;
    /// A run of store-started payments: how many were added (-1 while adding) and how many ended.
    bool deferredRun = false;
    int32_t deferredAdded = 0;
    int32_t deferredEnded = 0;
    bool productsReceived = false;
    std::map<std::string, int32_t> promotionVisibility;
    /// Coins packs being bought, by store id: the count their screen showed.
    std::map<std::string, int32_t> offeredCoins;
    /// Products being bought, by store id: the screen waiting for each.
    std::map<std::string, mok2::InAppPurchaseDelegate*> buyers;
};
