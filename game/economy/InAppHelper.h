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
    const char* item;
    /// Price text shown until the store sends its own ("$0.99").
    const char* defaultPrice;
    /// Coins a coins pack gives; 0 for other products.
    int32_t coins;
};

/// The store bridge: owns the one `InAppPurchase`, asks the store for the default
/// catalogue, grants what is bought or restored and tells the waiting delegate.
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

    /// Buys a product; `delegate` waits for the outcome (not retained).
    void purchase(ZString* productId, mok2::InAppPurchaseDelegate* delegate);
    /// Asks the store for the completed purchases; `delegate` hears each and the end.
    void restorePurchases(mok2::InAppPurchaseDelegate* delegate);
    mok2::InAppPurchaseDelegate* getPurchaseDelegate() const { return waitingDelegate; }
    void setPurchaseDelegate(mok2::InAppPurchaseDelegate* delegate) { waitingDelegate = delegate; }

    /// What the store sent for the product; null when it sent nothing.
    ProductData* getProductData(ZString* productId);
    /// The catalogue's price text; empty text for a product it lacks.
    static ZString* getDefaultPrice(ZString* productId);
    /// The default price without its currency sign.
    virtual ZString* getDefaultPriceValue(ZString* productId);
    /// Whether the store shows the product among its promoted purchases.
    bool isStorePromotionShown(const std::string& productId) const;

    /// Hats, candy skins, finger traces and item sets.
    static bool isCustomizationProduct(const ZString* key);
    /// The store icon code of a hat, candy skin or finger trace; −1 for any other key.
    static int32_t getCustomizationIcon(const ZString* key);

    /// Grants a personal offer (its store id, restore only) paid with no screen waiting;
    /// the personal-offer module sets it at start-up and it outlives the bridge.
    static inline std::function<void(ZString* productId, bool restoreOnly)> grantPersonalOffer;

    // InAppPurchaseDelegate
    void purchaseSucceeded(ZString* productId) override;
    void purchaseCancelled(ZString* productId) override;
    void purchaseFailed(ZString* productId, ZString* message) override;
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
    /// Grants what the bridge knows itself, counts the purchase and tells the waiting delegate.
    void provideContent(ZString* productId, bool restored);
    void grantKnownContent(ZString* productId, bool restored, bool delegateWaits);
    /// The delegate that hears the end of a purchase or restore, forgotten from now on.
    mok2::InAppPurchaseDelegate* takeDelegate();
    bool isOwned(ZString* productId) const;

    InAppPurchase* store = nullptr;
    mok2::InAppPurchaseDelegate* waitingDelegate = nullptr;
    bool restoring = false;
    bool productsReceived = false;
    std::map<std::string, int32_t> promotionVisibility;
};
