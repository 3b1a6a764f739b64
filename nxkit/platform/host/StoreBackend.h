#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace NX3::Host {

/// One product as the store describes it.
struct StoreProduct {
    std::string productId;
    std::optional<std::string> title;
    std::optional<std::string> description;
    /// Absent when the store gives no price.
    std::optional<double> price;
    /// ICU locale of the price ("en_US", "de_DE"); absent when the store gives none.
    std::optional<std::string> priceLocale;
    /// ISO 4217 code of the price.
    std::string currencyCode;
    /// The symbol the store shows for the currency ("$", "руб."); empty means the locale's own.
    std::string currencySymbol;
    /// Bought again and again (coins); a restore never gives it back.
    bool consumable = false;
};

/// An error the store reports; code 2 means the player cancelled.
struct StoreError {
    static constexpr int32_t kPaymentCancelled = 2;
    int32_t code = 0;
    std::string description;
};

enum class StoreTransactionState { Purchasing, Purchased, Failed, Restored, Deferred };

struct StoreTransaction {
    int64_t id = 0;
    /// Empty when the payment names no product.
    std::string productId;
    StoreTransactionState state = StoreTransactionState::Purchasing;
    std::optional<StoreError> error;
};

/// What the payment queue and a products request tell their observer.
class IStoreObserver {
public:
    virtual ~IStoreObserver() = default;
    virtual void updatedTransactions(const std::vector<StoreTransaction>& transactions) = 0;
    virtual void restoreFinished() = 0;
    virtual void restoreFailed(const std::optional<StoreError>& error) = 0;
    /// A payment the store started by itself; true adds it to the queue now.
    virtual bool shouldAddStorePayment(const std::string& productId, const StoreProduct& product) = 0;
    virtual void productsReceived(const std::vector<StoreProduct>& products) = 0;
    virtual void productsRequestFailed(const std::optional<StoreError>& error) = 0;
};

/// Store promotion visibility, as the store keeps it.
enum class StorePromotionVisibility { Default = 0, Shown = 1, Hidden = 2 };

/// The platform's store. Every callback arrives later than the call that caused it, on the main thread.
class IStoreBackend {
public:
    virtual ~IStoreBackend() = default;
    virtual bool canMakePayments() = 0;
    virtual void addObserver(IStoreObserver* observer) = 0;
    virtual void removeObserver(IStoreObserver* observer) = 0;
    virtual void addPayment(const std::string& productId) = 0;
    virtual void restoreCompletedTransactions() = 0;
    /// The queue offers a finished transaction no more.
    virtual void finishTransaction(int64_t transactionId) = 0;
    /// The answer goes to `observer`'s products operations.
    virtual void requestProducts(const std::vector<std::string>& productIds, IStoreObserver* observer) = 0;
    /// Whether the store has promotion visibility at all.
    virtual bool supportsPromotion() = 0;
    virtual void fetchPromotionVisibility(const std::string& productId,
        std::function<void(StorePromotionVisibility, const std::optional<StoreError>&)> done) = 0;
    virtual void updatePromotionVisibility(const std::string& productId, StorePromotionVisibility visibility,
        std::function<void(const std::optional<StoreError>&)> done) = 0;
};

/// No store on this platform: no payments, no products, no callbacks.
class NullStoreBackend : public IStoreBackend {
public:
    bool canMakePayments() override { return false; }
    void addObserver(IStoreObserver*) override {}
    void removeObserver(IStoreObserver*) override {}
    void addPayment(const std::string& productId) override;
    void restoreCompletedTransactions() override;
    void finishTransaction(int64_t) override {}
    void requestProducts(const std::vector<std::string>&, IStoreObserver*) override {}
    bool supportsPromotion() override { return false; }
    void fetchPromotionVisibility(const std::string&,
        std::function<void(StorePromotionVisibility, const std::optional<StoreError>&)>) override {}
    void updatePromotionVisibility(const std::string&, StorePromotionVisibility,
        std::function<void(const std::optional<StoreError>&)>) override {}
};

/// The store in use: a `NullStoreBackend` unless one is set.
std::shared_ptr<IStoreBackend> storeBackend();
/// Tests put a fake store here; null restores the empty one.
void setStoreBackend(std::shared_ptr<IStoreBackend> backend);

} // namespace NX3::Host
