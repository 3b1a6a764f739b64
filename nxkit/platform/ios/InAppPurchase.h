#pragma once

#include "nxkit/core/ZObject.h"
#include "nxkit/platform/ios/InAppPurchaseDelegate.h"

#include <memory>

class PurchaseObserver;

/// The bridge between the economy and the platform's store (`NX3::Host::storeBackend`
/// at `init`): products, payments, restores, store-started payments and promotion
/// visibility, every outcome reported to `delegate`. Main thread only.
class InAppPurchase : public ZObject {
public:
    InAppPurchase();
    ~InAppPurchase() override;
    InAppPurchase* init() override;
    void dealloc() override;
    const char* className() const override { return "InAppPurchase"; }

    bool canMakePayments();
    void buyProduct(ZString* productId);
    void restorePurchases();
    /// When payments are possible, asks the store for these products (duplicates
    /// collapse); otherwise nothing, and no answer follows.
    void requestProducts(ZArray<ZString>* productIds);
    /// Retains the new list, releases the old one.
    void setProducts(ZArray<ProductData>* list);
    ZArray<ProductData>* getProducts() { return products; }
    /// The first product with that identifier; null for a null identifier or an empty list.
    ProductData* findProduct(ZString* productId);

    bool hasDeferredExternalPayments();
    /// Adds the held store-started payments the delegate accepts; returns how many.
    int32_t processDeferredExternalPayments();
    /// True holds store-started payments back and returns 1; false processes the held ones.
    int32_t setShouldDeferExternalPurchases(bool flag);

    void fetchStorePromotionVisibility(ZString* productId);
    /// 1 show, 2 hide, anything else default.
    void updateStorePromotionVisibility(ZString* productId, int32_t visibility);

    InAppPurchaseDelegate* delegate = nullptr;
    IapDefaultParametersDelegate* defaultsDelegate = nullptr;
    ZArray<ProductData>* products = nullptr;

private:
    /// The product when the store knows it; otherwise reports "Unsupported OS version."
    /// or "Unknown IAP product" and answers null.
    ProductData* promotedProduct(ZString* productId);

    std::unique_ptr<PurchaseObserver> m_observer;
};
