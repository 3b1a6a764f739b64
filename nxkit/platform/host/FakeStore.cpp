#include "nxkit/platform/host/FakeStore.h"

#include "nxkit/core/JsonValue.h"
#include "nxkit/core/Log.h"
#include "nxkit/platform/host/AtomicFileWrite.h"

#include <algorithm>
#include <chrono>

using NX3::Host::StoreError;
using NX3::Host::StoreProduct;
using NX3::Host::StorePromotionVisibility;
using NX3::Host::StoreTransaction;
using NX3::Host::StoreTransactionState;

namespace {

const char kFakeStoreTag[] = "FakeStore";
/// Ten seconds of frames.
constexpr int32_t kMaxAnswerDelay = 600;

std::optional<std::string> optionalString(JsonValue& object, const std::string& key)
{
    if (object.objectValue.count(key) == 0)
        return std::nullopt;
    return object[key].stringValue;
}

double number(const JsonValue& value)
{
    switch (value.kind) {
    case JsonValue::KindInt: return value.intValue;
    case JsonValue::KindFloat: return value.floatValue;
    default: return value.doubleValue;
    }
}

} // namespace

FakeStore::FakeStore(const std::string& catalogue)
{
    JsonValue root = JsonValue::parse(catalogue);
    for (JsonValue& entry : root["products"].arrayValue) {
        StoreProduct product;
        product.productId = entry["id"].stringValue;
        product.title = optionalString(entry, "title");
        product.description = optionalString(entry, "description");
        if (entry.objectValue.count("price"))
            product.price = number(entry["price"]);
        product.priceLocale = optionalString(entry, "locale");
        product.currencyCode = entry["currency"].stringValue;
        product.currencySymbol = entry["symbol"].stringValue;
        product.consumable = entry["consumable"].boolValue;
        if (product.consumable)
            m_consumables.insert(product.productId);
        m_products.push_back(product);
    }
    for (auto& [id, outcome] : root["outcomes"].objectValue)
        m_outcomes[id] = outcome.stringValue;
    for (JsonValue& id : root["purchased"].arrayValue)
        m_purchased.push_back(id.stringValue);
    m_restore = root["restore"].stringValue;
    for (auto& [id, visibility] : root["promotion"].objectValue)
        m_promotion[id] = visibility.intValue;
    readAnswerDelay(root["delay"]);
    for (const JsonValue& id : root["approve"].arrayValue)
        m_approved.insert(id.stringValue);
    if (root["queue"].kind == JsonValue::KindString)
        keepQueue(root["queue"].stringValue);
}

void FakeStore::readAnswerDelay(const JsonValue& delay)
{
    if (delay.kind == JsonValue::KindNull)
        return;
    if (delay.kind != JsonValue::KindInt || delay.intValue < 0 || delay.intValue > kMaxAnswerDelay) {
        NX3::log(NX3::LogLevel::Warning, kFakeStoreTag,
                 "The delay is not a whole number of 0..%1; payments are answered at once", kMaxAnswerDelay);
        return;
    }
    m_answerDelay = delay.intValue;
}

void FakeStore::keepQueue(const std::string& name)
{
    m_recordPath = fakeStoreRecordPath(name);
    if (m_recordPath.empty())
        return;
    // a run killed while writing leaves its temporary file
    NX3::Host::removeStaleTemporaries(m_recordPath);
    m_record = readFakeStoreRecord(m_recordPath);
    approveDeferred();
    // a purchase counts for restores once finished; until then it is delivered again
    std::map<std::string, int> finishedPurchases;
    for (const std::string& id : m_record.bought)
        ++finishedPurchases[id];
    for (const FakeStoreRecord::Unfinished& entry : m_record.unfinished) {
        --finishedPurchases[entry.productId];
        m_redelivery.push_back({entry.transaction, entry.productId, StoreTransactionState::Purchased, std::nullopt});
    }
    for (const auto& [id, count] : finishedPurchases) {
        if (count > 0)
            rememberPurchase(id);
    }
}

void FakeStore::approveDeferred()
{
    auto& held = m_record.deferred;
    const auto approved = std::stable_partition(
        held.begin(), held.end(), [this](const FakeStoreRecord::Unfinished& entry) { return m_approved.count(entry.productId) == 0; });
    if (approved == held.end())
        return;
    for (auto entry = approved; entry != held.end(); ++entry) {
        m_record.unfinished.push_back(*entry);
        m_record.bought.push_back(entry->productId);
    }
    const std::vector<FakeStoreRecord::Unfinished> told(approved, held.end());
    held.erase(approved, held.end());
    saveRecord();
    // on record first, as a sale is
    for (const FakeStoreRecord::Unfinished& entry : told)
        NX3::log(NX3::LogLevel::Info, kFakeStoreTag, "Transaction %1 of %2 approved", entry.transaction, entry.productId);
}

void FakeStore::rememberPurchase(const std::string& productId)
{
    if (std::find(m_purchased.begin(), m_purchased.end(), productId) == m_purchased.end())
        m_purchased.push_back(productId);
}

void FakeStore::saveRecord()
{
    if (!m_recordPath.empty())
        writeFakeStoreRecord(m_recordPath, m_record);
}

void FakeStore::addObserver(NX3::Host::IStoreObserver* observer)
{
    m_observers.insert(observer);
    if (m_redelivery.empty())
        return;
    NX3::log(NX3::LogLevel::Info, kFakeStoreTag, "%1 unfinished transactions of an earlier run delivered again",
             m_redelivery.size());
    updateAll(m_redelivery);
    m_redelivery.clear();
}

void FakeStore::finishTransaction(int64_t transactionId)
{
    if (onFinish)
        onFinish(transactionId);
    finished.push_back(transactionId);
    auto& unfinished = m_record.unfinished;
    const auto found = std::find_if(unfinished.begin(), unfinished.end(), [transactionId](const auto& entry) {
        return entry.transaction == transactionId;
    });
    if (found == unfinished.end())
        return;
    unfinished.erase(found);
    saveRecord();
    NX3::log(NX3::LogLevel::Info, kFakeStoreTag, "Transaction %1 finished", transactionId);
}

std::function<void()> FakeStore::updating(const std::vector<StoreTransaction>& transactions)
{
    return [this, transactions] {
        for (NX3::Host::IStoreObserver* observer : m_observers)
            observer->updatedTransactions(transactions);
    };
}

void FakeStore::updateAll(const std::vector<StoreTransaction>& transactions)
{
    queue(updating(transactions));
}

void FakeStore::addPayment(const std::string& productId)
{
    paymentsAdded.push_back(productId);
    StoreTransaction transaction;
    transaction.id = nextTransactionId();
    transaction.productId = productId;
    updateAll({transaction});
    const std::string outcome = m_outcomes.count(productId) ? m_outcomes[productId] : "purchased";
    if (outcome == "purchased") {
        transaction.state = StoreTransactionState::Purchased;
        rememberPurchase(productId);
        // kept before anyone hears of it, as a real store has charged before it answers
        m_record.unfinished.push_back({transaction.id, productId});
        m_record.bought.push_back(productId);
    } else if (outcome == "cancelled") {
        transaction.state = StoreTransactionState::Failed;
        transaction.error = StoreError {StoreError::kPaymentCancelled, "Payment cancelled"};
    } else if (outcome == "failed") {
        transaction.state = StoreTransactionState::Failed;
        transaction.error = StoreError {5, "Card declined"};
    } else {
        transaction.state = StoreTransactionState::Deferred;
        m_record.deferred.push_back({transaction.id, productId});
    }
    saveRecord();
    // on record before the line, so a logged sale is always one the next run knows
    if (transaction.state == StoreTransactionState::Purchased)
        NX3::log(NX3::LogLevel::Info, kFakeStoreTag, "Transaction %1 of %2 purchased", transaction.id, productId);
    if (m_answerDelay > 0)
        m_delayed.push_back({m_answerDelay, updating({transaction})});
    else
        updateAll({transaction});
}

void FakeStore::redeliver(int64_t transactionId, const std::string& productId, StoreTransactionState state)
{
    updateAll({{transactionId, productId, state, std::nullopt}});
}

int64_t FakeStore::nextTransactionId()
{
    // a kept record numbers across runs itself; without one the clock keeps later runs' ids new
    if (!m_recordPath.empty())
        return m_record.nextTransaction++;
    static int64_t next = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    return next++;
}

void FakeStore::restoreCompletedTransactions()
{
    std::vector<StoreTransaction> restored;
    for (const std::string& id : m_purchased) {
        if (!isConsumable(id))
            restored.push_back({nextTransactionId(), id, StoreTransactionState::Restored, std::nullopt});
    }
    // a later run must not give these ids again
    saveRecord();
    if (m_restore == "finished" && !restored.empty())
        updateAll(restored);
    queue([this] {
        for (NX3::Host::IStoreObserver* observer : m_observers) {
            if (m_restore == "cancelled")
                observer->restoreFailed(StoreError {StoreError::kPaymentCancelled, "Cancelled"});
            else if (m_restore == "failed")
                observer->restoreFailed(StoreError {7, "No network"});
            else
                observer->restoreFinished();
        }
    });
}

void FakeStore::requestProducts(const std::vector<std::string>& productIds, NX3::Host::IStoreObserver* observer)
{
    std::vector<StoreProduct> found;
    for (const StoreProduct& product : m_products) {
        for (const std::string& id : productIds) {
            if (product.productId == id || (product.productId.empty() && id == "no-id"))
                found.push_back(product);
        }
    }
    queue([observer, found] { observer->productsReceived(found); });
}

void FakeStore::fetchPromotionVisibility(const std::string& productId,
    std::function<void(StorePromotionVisibility, const std::optional<StoreError>&)> done)
{
    const int visibility = m_promotion.count(productId) ? m_promotion[productId] : -1;
    queue([visibility, done] {
        if (visibility < 0)
            done(StorePromotionVisibility::Default, StoreError {1, "Not promoted"});
        else
            done(static_cast<StorePromotionVisibility>(visibility), std::nullopt);
    });
}

void FakeStore::updatePromotionVisibility(const std::string& productId, StorePromotionVisibility visibility,
    std::function<void(const std::optional<StoreError>&)> done)
{
    m_promotion[productId] = static_cast<int>(visibility);
    queue([done] { done(std::nullopt); });
}

bool FakeStore::startStorePayment(const std::string& productId)
{
    StoreProduct product;
    product.productId = productId;
    bool added = false;
    for (NX3::Host::IStoreObserver* observer : m_observers)
        added = observer->shouldAddStorePayment(productId, product) || added;
    if (added)
        addPayment(productId);
    return added;
}

void FakeStore::deliver()
{
    for (auto answer = m_delayed.begin(); answer != m_delayed.end();) {
        if (--answer->deliveries > 0) {
            ++answer;
            continue;
        }
        queue(std::move(answer->callback));
        answer = m_delayed.erase(answer);
    }
    while (!m_pending.empty()) {
        std::function<void()> next = std::move(m_pending.front());
        m_pending.pop_front();
        next();
    }
}
