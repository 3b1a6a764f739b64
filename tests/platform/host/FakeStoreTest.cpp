#include "nxkit/platform/host/FakeStore.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using NX3::Host::StoreTransaction;
using NX3::Host::StoreTransactionState;

namespace {

class RecordingStoreObserver : public NX3::Host::IStoreObserver {
public:
    void updatedTransactions(const std::vector<StoreTransaction>& transactions) override
    {
        received.insert(received.end(), transactions.begin(), transactions.end());
    }
    void restoreFinished() override {}
    void restoreFailed(const std::optional<NX3::Host::StoreError>&) override {}
    bool shouldAddStorePayment(const std::string&, const NX3::Host::StoreProduct&) override { return true; }
    void productsReceived(const std::vector<NX3::Host::StoreProduct>&) override {}
    void productsRequestFailed(const std::optional<NX3::Host::StoreError>&) override {}

    /// What arrived in that state, as "<product>#<id>".
    std::vector<std::string> inState(StoreTransactionState state) const
    {
        std::vector<std::string> found;
        for (const StoreTransaction& transaction : received) {
            if (transaction.state == state)
                found.push_back(transaction.productId + "#" + std::to_string(transaction.id));
        }
        return found;
    }

    std::vector<StoreTransaction> received;
};

/// One run of a program over the data folder: a store over the catalogue and the observer it has from the start.
struct FakeStoreRun {
    explicit FakeStoreRun(const std::string& catalogue) : store(catalogue)
    {
        store.addObserver(&observer);
        store.deliver();
    }
    ~FakeStoreRun() { store.removeObserver(&observer); }

    /// Buys the product; the id of its purchased transaction (0 when it was not purchased).
    int64_t buy(const std::string& productId)
    {
        observer.received.clear();
        store.addPayment(productId);
        store.deliver();
        for (const StoreTransaction& transaction : observer.received) {
            if (transaction.state == StoreTransactionState::Purchased)
                return transaction.id;
        }
        return 0;
    }

    FakeStore store;
    RecordingStoreObserver observer;
};

class FakeStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        queueName = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json";
        std::filesystem::remove(queuePath());
    }

    std::string queuePath() const { return NX3::applicationDataFolder() + "/" + queueName; }

    std::string catalogue() const
    {
        return R"({"products": [{"id": "coins1", "consumable": true}, {"id": "hat2"}], "restore": "finished",
                   "queue": ")" + queueName + R"("})";
    }

    std::string queueName;
};

// A purchase the program never finished (it was killed first) goes again to the first observer of every next run,
// with its own id, until it is finished; a later observer of the same run does not hear it a second time, and ids
// are never given twice across runs.
TEST_F(FakeStoreTest, AnUnfinishedPurchaseComesBackInEachNextRunUntilFinished)
{
    int64_t coins = 0;
    int64_t hat = 0;
    {
        FakeStoreRun first(catalogue());
        coins = first.buy("coins1");
        hat = first.buy("hat2");
        ASSERT_GT(coins, 0);
        ASSERT_GT(hat, 0);
        first.store.finishTransaction(hat);
    }
    const std::vector<std::string> again = {"coins1#" + std::to_string(coins)};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("a run that leaves it unfinished, " + std::to_string(run));
        FakeStoreRun next(catalogue());
        EXPECT_EQ(next.observer.inState(StoreTransactionState::Purchased), again);
        RecordingStoreObserver later;
        next.store.addObserver(&later);
        next.store.deliver();
        EXPECT_TRUE(later.received.empty());
        next.store.removeObserver(&later);
    }
    int64_t newer = 0;
    {
        FakeStoreRun finishing(catalogue());
        ASSERT_EQ(finishing.observer.inState(StoreTransactionState::Purchased), again);
        finishing.store.finishTransaction(coins);
        newer = finishing.buy("coins1");
        finishing.store.finishTransaction(newer);
    }
    EXPECT_GT(newer, std::max(coins, hat)) << "a new purchase has an id of its own";
    FakeStoreRun last(catalogue());
    EXPECT_TRUE(last.observer.received.empty()) << "every purchase finished";
}

// What was bought in earlier runs and finished is given back by a restore, consumables excepted; a purchase still
// unfinished is delivered again instead, purchases that failed or were cancelled are not given back, and a restore's
// ids are not given again by a later run.
TEST_F(FakeStoreTest, FinishedPurchasesOfEarlierRunsAreRestored)
{
    const std::string failing = R"({"products": [{"id": "coins1", "consumable": true}],
                                   "outcomes": {"hat2": "failed", "hat3": "cancelled"}, "restore": "finished",
                                   "queue": ")" + queueName + R"("})";
    int64_t unfinishedHat = 0;
    {
        FakeStoreRun first(catalogue());
        first.store.finishTransaction(first.buy("coins1"));
        first.store.finishTransaction(first.buy("hat2"));
        unfinishedHat = first.buy("hat5");
    }
    {
        FakeStoreRun second(failing);
        EXPECT_EQ(second.observer.inState(StoreTransactionState::Purchased),
                  std::vector<std::string>{"hat5#" + std::to_string(unfinishedHat)});
        EXPECT_EQ(second.buy("hat3"), 0);
        second.store.restoreCompletedTransactions();
        second.store.deliver();
        const std::vector<std::string> restored = second.observer.inState(StoreTransactionState::Restored);
        ASSERT_EQ(restored.size(), 1u);
        EXPECT_EQ(restored[0].substr(0, 5), "hat2#");
        second.store.finishTransaction(unfinishedHat);
    }
    int64_t restoredId = 0;
    {
        FakeStoreRun third(catalogue());
        third.store.restoreCompletedTransactions();
        third.store.deliver();
        const std::vector<std::string> restored = third.observer.inState(StoreTransactionState::Restored);
        ASSERT_EQ(restored.size(), 2u);
        EXPECT_EQ(restored[0].substr(0, 5) + restored[1].substr(0, 5), "hat2#hat5#");
        restoredId = third.observer.received.back().id;
    }
    FakeStoreRun fourth(catalogue());
    EXPECT_GT(fourth.buy("coins1"), restoredId);
}

// With a delay, a payment's outcome waits that many deliveries (frames of a run), as a real store's answer waits for
// the player and its server; the purchase is owed from the payment on, so a run that ends before the answer gets it
// in the next run. A delay that is not a whole number of 0..600 is logged and the store answers at once.
TEST_F(FakeStoreTest, ADelayedAnswerIsOwedFromThePaymentOn)
{
    const std::string delayed = R"({"products": [], "delay": 3, "queue": ")" + queueName + R"("})";
    {
        FakeStoreRun run(delayed);
        run.store.addPayment("hat2");
        for (int delivery = 1; delivery <= 3; ++delivery) {
            SCOPED_TRACE(delivery);
            run.store.deliver();
            const bool answered = !run.observer.inState(StoreTransactionState::Purchased).empty();
            EXPECT_EQ(answered, delivery == 3);
            EXPECT_EQ(run.observer.inState(StoreTransactionState::Purchasing).size(), 1u);
        }
        run.store.finishTransaction(run.observer.received.back().id);
        run.store.addPayment("hat3");
        run.store.deliver();
    }
    FakeStoreRun next(catalogue());
    const std::vector<std::string> owed = next.observer.inState(StoreTransactionState::Purchased);
    ASSERT_EQ(owed.size(), 1u) << "the payment the run did not live to hear of";
    EXPECT_EQ(owed[0].substr(0, 5), "hat3#");

    for (const char* bad : {"-1", "601", "\"5\"", "2.5"}) {
        SCOPED_TRACE(bad);
        RecordingLogObserver log;
        FakeStoreRun run(std::string(R"({"products": [], "delay": )") + bad + "}");
        EXPECT_TRUE(log.contains("The delay is not a whole number of 0..600"));
        EXPECT_GT(run.buy("hat2"), 0) << "answered at the first delivery";
    }
}

// A queue file that is missing or damaged is an empty queue, with a line in the log saying so; the store then
// works and writes a sound file over it.
TEST_F(FakeStoreTest, AMissingOrDamagedQueueIsEmpty)
{
    struct Case {
        const char* name = nullptr;
        std::optional<std::string> file;
        const char* logged = nullptr;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "No queue at"},
        {"not JSON", std::string("{\"next\": 3, \"unfinished\": [{\"transa"), "is damaged"},
        {"a list", std::string("[1, 2]"), "is damaged"},
        {"no next id", std::string(R"({"unfinished": [], "bought": []})"), "is damaged"},
        {"a next id of 0", std::string(R"({"next": 0, "unfinished": [], "bought": []})"), "is damaged"},
        {"a negative transaction",
         std::string(R"({"next": 4, "unfinished": [{"transaction": -3, "product": "coins1"}], "bought": []})"),
         "is damaged"},
        {"a transaction past the range",
         std::string(R"({"next": 4, "unfinished": [{"transaction": 2000000000, "product": "coins1"}], "bought": []})"),
         "is damaged"},
        {"a transaction without product",
         std::string(R"({"next": 4, "unfinished": [{"transaction": 3, "product": ""}], "bought": []})"), "is damaged"},
        {"a bought entry not text", std::string(R"({"next": 4, "unfinished": [], "bought": ["hat2", 7]})"),
         "is damaged"},
        {"no bought list", std::string(R"({"next": 4, "unfinished": []})"), "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(queuePath());
        if (c.file) {
            ASSERT_TRUE(NX3::Host::writeFileAtomically(queuePath(), *c.file));
        }
        int64_t bought = 0;
        {
            RecordingLogObserver log;
            FakeStoreRun run(catalogue());
            EXPECT_TRUE(log.contains(c.logged)) << log.lines().size();
            EXPECT_TRUE(run.observer.received.empty());
            run.store.restoreCompletedTransactions();
            run.store.deliver();
            EXPECT_TRUE(run.observer.inState(StoreTransactionState::Restored).empty()) << "nothing was bought";
            bought = run.buy("hat2");
        }
        FakeStoreRun next(catalogue());
        EXPECT_EQ(next.observer.inState(StoreTransactionState::Purchased),
                  std::vector<std::string>{"hat2#" + std::to_string(bought)});
    }
}

// A queue name that is not a plain file name of the data folder keeps nothing anywhere, with a line in the log.
TEST_F(FakeStoreTest, AQueueNameOutsideTheDataFolderKeepsNothing)
{
    const char* names[] = {"", "../outside.json", "deeper/queue.json", "..", "two words.json"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string named = R"({"products": [], "queue": ")" + std::string(name) + R"("})";
        {
            RecordingLogObserver log;
            FakeStoreRun run(named);
            EXPECT_TRUE(log.contains("is not a plain file name"));
            EXPECT_GT(run.buy("hat2"), 0) << "the store still sells";
        }
        EXPECT_FALSE(std::filesystem::exists(NX3::applicationDataFolder() + "/../outside.json"));
        EXPECT_FALSE(std::filesystem::exists(NX3::applicationDataFolder() + "/deeper"));
        FakeStoreRun next(named);
        EXPECT_TRUE(next.observer.received.empty());
    }
}

} // namespace

namespace {

// A payment held for approval stays held across runs until a run's catalogue approves its product: that run's first
// observer gets it as a purchase with the id it was held under, unfinished until the program finishes it.
TEST_F(FakeStoreTest, AHeldPaymentIsApprovedByALaterRunsCatalogue)
{
    const std::string holding = R"({"products": [{"id": "coins1", "consumable": true}, {"id": "hat2"}],
        "outcomes": {"coins1": "deferred", "hat2": "deferred"}, "queue": ")" + queueName + R"("})";
    const auto approving = [this](const char* products) {
        return R"({"products": [{"id": "coins1", "consumable": true}, {"id": "hat2"}], "approve": )"
            + std::string(products) + R"(, "queue": ")" + queueName + R"("})";
    };
    {
        FakeStoreRun first(holding);
        for (const char* product : {"coins1", "hat2", "coins1"})
            EXPECT_EQ(first.buy(product), 0) << product << " is held, not purchased";
    }
    {
        FakeStoreRun unapproved(approving("[]"));
        EXPECT_TRUE(unapproved.observer.received.empty()) << "held, not approved";
    }
    RecordingLogObserver log;
    int64_t approvedHat = 0;
    {
        FakeStoreRun approved(approving(R"(["hat2"])"));
        const std::vector<std::string> hats = approved.observer.inState(StoreTransactionState::Purchased);
        ASSERT_EQ(hats.size(), 1u);
        EXPECT_EQ(hats[0].rfind("hat2#", 0), 0u);
        approvedHat = std::stoll(hats[0].substr(5));
        EXPECT_EQ(log.count("Transaction " + std::to_string(approvedHat) + " of hat2 approved"), 1u);
    }
    {
        FakeStoreRun again(approving(R"(["hat2", "coins1"])"));
        std::vector<std::string> purchased = again.observer.inState(StoreTransactionState::Purchased);
        std::sort(purchased.begin(), purchased.end());
        ASSERT_EQ(purchased.size(), 3u) << "the hat still unfinished, both coins payments approved";
        EXPECT_EQ(purchased[2], "hat2#" + std::to_string(approvedHat));
        for (const std::string& entry : purchased)
            again.store.finishTransaction(std::stoll(entry.substr(entry.find('#') + 1)));
    }
    FakeStoreRun last(approving(R"(["hat2", "coins1"])"));
    EXPECT_TRUE(last.observer.received.empty()) << "every approved purchase finished";
}

// A sale is on the store's record before its line is logged: a kill right after the line leaves a sale the next run
// still delivers, and its transaction id is never given again.
TEST_F(FakeStoreTest, ASaleIsOnRecordWhenItsLineIsLogged)
{
    struct RecordReader : NX3::ILogMessagesObserver {
        explicit RecordReader(std::string path) : path(std::move(path)) { NX3::Log::instance().addObserver(this); }
        ~RecordReader() override { NX3::Log::instance().removeObserver(this); }
        void onMessage(NX3::LogLevel, const std::string&, const std::string& message) override
        {
            if (message.find(" purchased") == std::string::npos)
                return;
            std::ifstream in(path);
            recordAtTheLine.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::string path;
        std::vector<std::string> recordAtTheLine;
    };
    RecordReader reader(queuePath());
    FakeStoreRun run(catalogue());
    const int64_t coins = run.buy("coins1");
    ASSERT_GT(coins, 0);
    ASSERT_EQ(reader.recordAtTheLine.size(), 1u);
    EXPECT_NE(reader.recordAtTheLine[0].find(std::to_string(coins)), std::string::npos)
        << "the record when the sale was logged: " << reader.recordAtTheLine[0];
}

} // namespace
