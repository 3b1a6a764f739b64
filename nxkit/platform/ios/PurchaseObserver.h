#pragma once

#include "nxkit/platform/host/StoreBackend.h"

#include <memory>
#include <string>
#include <vector>

class InAppPurchase;
class ZString;

/// Watches the store's payment queue and products requests for one `InAppPurchase`
/// and turns what they say into calls of its delegate. Main thread only.
class PurchaseObserver : public NX3::Host::IStoreObserver {
public:
    /// Null without a bridge. Registers with the store's payment queue.
    static std::unique_ptr<PurchaseObserver> create(InAppPurchase* purchase, std::shared_ptr<NX3::Host::IStoreBackend> store);
    ~PurchaseObserver() override;
    PurchaseObserver(const PurchaseObserver&) = delete;
    PurchaseObserver& operator=(const PurchaseObserver&) = delete;

    void updatedTransactions(const std::vector<NX3::Host::StoreTransaction>& transactions) override;
    void restoreFinished() override;
    void restoreFailed(const std::optional<NX3::Host::StoreError>& error) override;
    bool shouldAddStorePayment(const std::string& productId, const NX3::Host::StoreProduct& product) override;
    void productsReceived(const std::vector<NX3::Host::StoreProduct>& products) override;
    void productsRequestFailed(const std::optional<NX3::Host::StoreError>& error) override;

    /// Adds the held store-started payments the delegate accepts, drops the others; returns how many went ahead.
    int32_t processDeferredExternalPayments();

    NX3::Host::IStoreBackend& store() { return *m_store; }
    bool shouldDeferExternalPurchases = true;
    /// Product identifiers of the store-started payments held back.
    std::vector<std::string> deferredExternalPayments;

private:
    PurchaseObserver(InAppPurchase* purchase, std::shared_ptr<NX3::Host::IStoreBackend> store);
    void completeTransaction(const NX3::Host::StoreTransaction& transaction);
    void restoreTransaction(const NX3::Host::StoreTransaction& transaction);
    /// Tells the delegate; finishes the transaction unless the delegate keeps it for the next start.
    void finishUnlessKept(const NX3::Host::StoreTransaction& transaction, ZString* productId, bool restored);
    void failedTransaction(const NX3::Host::StoreTransaction& transaction);
    void deferredTransaction(const NX3::Host::StoreTransaction& transaction);
    /// The transaction's product identifier; null when it names none.
    static ZString* getProductIdentifier(const NX3::Host::StoreTransaction& transaction);

    InAppPurchase* m_purchase = nullptr;
    std::shared_ptr<NX3::Host::IStoreBackend> m_store;
};
