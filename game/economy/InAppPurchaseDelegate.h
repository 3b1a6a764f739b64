#pragma once

#include <cstdint>

class ZString;

namespace mok2 {

/// What a screen selling a product hears from `InAppHelper`.
class InAppPurchaseDelegate {
public:
    virtual ~InAppPurchaseDelegate() = default;
    /// Bought, or given back by a restore (once per restored product).
    virtual void onPurchaseSucceeded(ZString* productId) = 0;
    virtual void onPurchaseCancelled(ZString* productId) = 0;
    virtual void onPurchaseFailed(ZString* productId, ZString* message) = 0;
    virtual void onProductsLoaded() {}
    virtual void onProductsRequestFailed(ZString* /*message*/) {}
    virtual void onRestoreFinished() = 0;
    virtual void onRestoreFailed(ZString* message) = 0;
    /// The player cancelled the restore.
    virtual void onRestoreCancelled() = 0;
    virtual void onTransactionRestored(ZString* /*transactionId*/, ZString* /*receipt*/) {}
    virtual void onPurchaseDeferred(ZString* /*productId*/) {}
    /// Whether a payment the store started by itself may go ahead now.
    virtual bool onStorePaymentRequested(ZString* /*productId*/) { return false; }
    virtual void onPromotionVisibilityChanged(ZString* /*productId*/, int32_t /*visibility*/) {}
    virtual void onPromotionFailed(ZString* /*productId*/, ZString* /*message*/) {}
};

} // namespace mok2
