#pragma once

#include <cstdint>

class ProductData;
class ZString;
template <class T>
class ZArray;

/// Receives every outcome of the store bridge, on the main thread.
class InAppPurchaseDelegate {
public:
    virtual ~InAppPurchaseDelegate() = default;
    /// A purchase completed (`restored` false), or a completed one was restored. True finishes
    /// the transaction with the store, so whatever it grants must be on disk by then; false
    /// leaves it unfinished, and the store offers it again at the next start.
    virtual bool purchaseSucceeded(ZString* productId, int64_t transactionId, bool restored) = 0;
    virtual void purchaseCancelled(ZString* productId) = 0;
    virtual void purchaseFailed(ZString* productId, ZString* message) = 0;
    /// The store holds the payment until someone approves it; the approval comes later as a purchase.
    virtual void purchaseDeferred(ZString* productId) = 0;
    /// The list is already the bridge's products.
    virtual void productsLoaded(ZArray<ProductData>* products) = 0;
    virtual void productsRequestFailed(ZString* message) = 0;
    virtual void restoreFinished() = 0;
    virtual void restoreFailed(ZString* message) = 0;
    virtual void restoreCancelled() = 0;
    /// Whether a payment the store started by itself goes ahead.
    virtual bool shouldAddStorePayment(ZString* productId) = 0;
    virtual void storePromotionVisibilityUpdated(ZString* productId, int32_t visibility) = 0;
    /// 0 default, 1 shown, 2 hidden.
    virtual void storePromotionVisibilityFetched(ZString* productId, int32_t visibility) = 0;
    virtual void storePromotionFailed(ZString* productId, ZString* message) = 0;
};

/// The catalogue's own values for products the store describes only in part.
class IapDefaultParametersDelegate {
public:
    virtual ~IapDefaultParametersDelegate() = default;
    virtual int32_t getDefaultAmount(ZString* productId) = 0;
    virtual ZString* getDefaultLocalizedPrice(ZString* productId) = 0;
    virtual ZString* getDefaultPriceString(ZString* productId) = 0;
};
