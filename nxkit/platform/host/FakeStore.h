#pragma once

#include "nxkit/platform/host/FakeStoreRecord.h"
#include "nxkit/platform/host/StoreBackend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>

/// A store driven by a JSON catalogue, for tests and runs; no payment is ever taken:
/// {"products": [{"id", "title", "description", "price", "locale", "currency", "symbol", "consumable"}],
///  "outcomes": {"<id>": "purchased" | "failed" | "cancelled" | "deferred"},
///  "purchased": ["<id>", ...]  (bought before this run),
///  "restore": "finished" | "failed" | "cancelled",
///  "promotion": {"<id>": 0 | 1 | 2},
///  "queue": "<file name>",
///  "delay": N  (a payment's outcome waits for N deliveries, 0..600; default 0),
///  "approve": ["<id>", ...]  (with a queue: payments of these products that an earlier run held for
///  approval are approved, and go as purchases to the first observer)}
/// A restore gives back what was bought, before and during the run, except consumables.
/// With a queue, the store keeps in that file of the data folder what it sold (`FakeStoreRecord`): a purchase not
/// finished goes again to the first observer of the next run, and what was bought and finished counts for later
/// restores.
/// Callbacks wait in a queue until `deliver`, as they wait for the main thread.
class JsonValue;

class FakeStore : public NX3::Host::IStoreBackend {
public:
    explicit FakeStore(const std::string& catalogue);

    bool canMakePayments() override { return true; }
    void addObserver(NX3::Host::IStoreObserver* observer) override;
    void removeObserver(NX3::Host::IStoreObserver* observer) override { m_observers.erase(observer); }
    void addPayment(const std::string& productId) override;
    void restoreCompletedTransactions() override;
    void finishTransaction(int64_t transactionId) override;
    void requestProducts(const std::vector<std::string>& productIds, NX3::Host::IStoreObserver* observer) override;
    bool supportsPromotion() override { return true; }
    void fetchPromotionVisibility(const std::string& productId,
        std::function<void(NX3::Host::StorePromotionVisibility, const std::optional<NX3::Host::StoreError>&)> done) override;
    void updatePromotionVisibility(const std::string& productId, NX3::Host::StorePromotionVisibility visibility,
        std::function<void(const std::optional<NX3::Host::StoreError>&)> done) override;

    /// The store's own page starts a payment; true when an observer let it into the queue.
    bool startStorePayment(const std::string& productId);
    /// Offers a transaction again, as a store does at start for one never finished.
    void redeliver(int64_t transactionId, const std::string& productId,
        NX3::Host::StoreTransactionState state = NX3::Host::StoreTransactionState::Purchased);
    /// Runs the queued callbacks, including those they queue.
    void deliver();
    /// Marked "consumable" in the catalogue: never given back by a restore.
    bool isConsumable(const std::string& productId) const { return m_consumables.count(productId) != 0; }

    std::vector<int64_t> finished;
    /// Called with each transaction as it is finished, before it is recorded.
    std::function<void(int64_t transactionId)> onFinish;
    std::vector<std::string> paymentsAdded;

private:
    void queue(std::function<void()> callback) { m_pending.push_back(std::move(callback)); }
    std::function<void()> updating(const std::vector<NX3::Host::StoreTransaction>& transactions);
    void updateAll(const std::vector<NX3::Host::StoreTransaction>& transactions);
    void readAnswerDelay(const JsonValue& delay);
    void keepQueue(const std::string& name);
    /// Moves the held payments of approved products to the unfinished purchases.
    void approveDeferred();
    /// Given back by later restores (unless consumable).
    void rememberPurchase(const std::string& productId);
    void saveRecord();

    std::vector<NX3::Host::StoreProduct> m_products;
    std::map<std::string, std::string> m_outcomes;
    std::set<std::string> m_approved;
    std::vector<std::string> m_purchased;
    std::set<std::string> m_consumables;
    std::string m_restore;
    std::map<std::string, int> m_promotion;
    std::set<NX3::Host::IStoreObserver*> m_observers;
    std::deque<std::function<void()>> m_pending;
    /// Unique in the process and across runs, as a real store's ids are: the economy
    /// remembers the ids it granted.
    int64_t nextTransactionId();
    /// Outcomes of payments, as a real store answers once the player has paid and its server agreed.
    struct DelayedAnswer {
        int32_t deliveries = 0;
        std::function<void()> callback;
    };
    int32_t m_answerDelay = 0;
    std::vector<DelayedAnswer> m_delayed;
    /// Empty when nothing is kept across runs.
    std::string m_recordPath;
    FakeStoreRecord m_record;
    /// The earlier run's unfinished purchases, until the first observer comes.
    std::vector<NX3::Host::StoreTransaction> m_redelivery;
};
