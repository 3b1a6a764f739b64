/*
 * Exercises the coin wallet through its free functions and compares four traces of each call: the
 * stored amounts, the lifetime counters, the events on the bus and the counts of the coin
 * missions. The fixture subscribes to the spent, lack and gained events and collects them in
 * vectors, which table-driven tests clear for each row. Coins sit under two item ids, free and
 * paid, and the tests cover which one a call touches, in what order, and what happens at zero,
 * below zero and at the 32-bit limit.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/progression/missions/MissionTally.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Spent = std::tuple<int32_t, int32_t, int32_t>;
using Pair = std::pair<int32_t, int32_t>;

// Records the wallet's events and what the coin missions counted.
class CoinsWalletTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        // The order matters: tests read the tally by index, 0 for consumed coins and 1 for
        // collected ones.
        tally = std::make_unique<MissionTally>(std::vector<std::string>{"consume_money", "collect_money"});
        auto bus = NX3::getEventBus();
        subscriptions.push_back(bus->subscribeVoid<Events::CoinsSpent>(
            [this](const Events::CoinsSpent& e) { spent.emplace_back(e.amount, e.spendItem, e.counter); }));
        subscriptions.push_back(bus->subscribeVoid<Events::CoinsLack>(
            [this](const Events::CoinsLack& e) { lacks.emplace_back(e.amount, e.spendItem); }));
        subscriptions.push_back(bus->subscribeVoid<Events::CoinsGained>(
            [this](const Events::CoinsGained& e) { gained.emplace_back(e.amount, e.gainReason, e.coinKind); }));
    }

    void TearDown() override
    {
        // The handlers capture this fixture, so they are dropped before the state they rely on is
        // taken down.
        subscriptions.clear();
        tally.reset();
        ShellPreferencesTest::TearDown();
    }

    static ZString* paid() { return PurchaseHelper::makeItemId("coins"); }
    static ZString* free() { return PurchaseHelper::makeItemId("coins_free"); }

    std::vector<NX3::Subscription> subscriptions;
    // Amount, spend item and counter, where counter 0 is the free coins and 1 the paid ones.
    std::vector<Spent> spent;
    std::vector<Pair> lacks;
    // Borrows the same tuple type for other meanings: amount, gain reason and coin kind.
    std::vector<Spent> gained;
    std::unique_ptr<MissionTally> tally;
};

struct SpendCase {
    const char* name;
    int32_t free;
    int32_t paid;
    int32_t amount;
    bool taken;
    std::vector<Spent> spent;
    std::vector<Pair> lacks;
    int32_t freeAfter;
    int32_t paidAfter;
    // Counts successful calls, not counters touched: one purchase paid from both kinds still adds
    // 1.
    int32_t softPurchases;
    /// What the coin-spending mission counted.
    int64_t consumed;
};

TEST_F(CoinsWalletTest, SpendingTakesFreeCoinsFirst)
{
    // In the first row 50 coins take all 30 free ones and then 20 paid ones, giving two events but
    // one purchase. With a balance of 49 nothing is taken, and the lack event carries the full
    // price of 50, not the missing coin. Spending 0 succeeds and counts as a purchase without an
    // event, while a negative amount fails without even a lack event.
    const SpendCase cases[] = {
        {"30 free + 100 paid, spend 50", 30, 100, 50, true, {{30, 3, 0}, {20, 3, 1}}, {}, 0, 80, 1, 50},
        {"30 free only, spend 30", 30, 0, 30, true, {{30, 3, 0}}, {}, 0, 0, 1, 30},
        {"paid only", 0, 100, 40, true, {{40, 3, 1}}, {}, 0, 60, 1, 40},
        {"balance 49, spend 50", 20, 29, 50, false, {}, {{50, 3}}, 20, 29, 0, 0},
        {"spend 0", 5, 5, 0, true, {}, {}, 5, 5, 1, 0},
        {"spend -5 is refused", 5, 5, -5, false, {}, {}, 5, 5, 0, 0},
    };
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseHelper::setAmount(free(), c.free);
        PurchaseHelper::setAmount(paid(), c.paid);
        // The preference setters take the value first and the key second, the reverse of the
        // getters.
        prefs->setIntForKey(0, NUMBER_OF_SOFT_PURCHASES, false);
        // Emptied after the amounts are set up, so the comparison sees only what spendCoins
        // causes.
        spent.clear();
        lacks.clear();
        tally->clear();
        EXPECT_EQ(c.taken, spendCoins(c.amount, 3));
        EXPECT_EQ(c.spent, spent);
        EXPECT_EQ(c.lacks, lacks);
        EXPECT_EQ(c.freeAfter, PurchaseHelper::getAmount(free()));
        EXPECT_EQ(c.paidAfter, PurchaseHelper::getAmount(paid()));
        EXPECT_EQ(c.softPurchases, prefs->getIntForKey(NUMBER_OF_SOFT_PURCHASES, 0));
        EXPECT_EQ(c.consumed, tally->count(0));
        EXPECT_EQ(0, tally->count(1)) << "spending gains nothing";
    }
}

struct AddCase {
    const char* name;
    int32_t kind;
    bool paid;
};

TEST_F(CoinsWalletTest, OnlyKindOneCreditsPaidCoins)
{
    // Kind 2 is credited to the free coins just like kind 0, yet the event still reports the kind
    // that was passed in.
    const AddCase cases[] = {{"kind 0", 0, false}, {"kind 1", 1, true}, {"kind 2", 2, false}};
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseHelper::setAmount(free(), 0);
        PurchaseHelper::setAmount(paid(), 0);
        gained.clear();
        tally->clear();
        addCoins(25, 7, c.kind);
        EXPECT_EQ(c.paid ? 25 : 0, PurchaseHelper::getAmount(paid()));
        EXPECT_EQ(c.paid ? 0 : 25, PurchaseHelper::getAmount(free()));
        EXPECT_EQ((std::vector<Spent>{{25, 7, c.kind}}), gained);
        EXPECT_EQ(25, tally->count(1)) << "the coin-gaining mission";
        EXPECT_EQ(0, tally->count(0));
    }
    // Setting the amounts to 0 in the loop does not touch these lifetime counters, so they add up
    // over the rows: 25 paid once, 25 free twice. The total without "Free" or "All" in its name
    // covers paid coins only, and 25 + 50 gives the 75.
    EXPECT_EQ(25, PurchaseHelper::getBoughtCount(paid()));
    EXPECT_EQ(50, PurchaseHelper::getEarnedForFreeCount(free()));
    EXPECT_EQ(50, getFreeCoinsGainedTotal());
    EXPECT_EQ(25, getCoinsGainedTotal());
    EXPECT_EQ(75, getAllCoinsGainedTotal());
}

TEST_F(CoinsWalletTest, ANegativeCreditIsRefused)
{
    RecordingLogObserver log;
    addCoins(100, 0, 0);
    // False alone does not prove a refusal, since a credit that no handler claims returns false as
    // well. The unchanged balance, total and event count below are the real evidence.
    EXPECT_FALSE(addCoins(-40, 0, 0));
    EXPECT_FALSE(addCoins(-40, 0, 1));
    EXPECT_EQ(100, getCoinsBalance());
    EXPECT_EQ(100, getFreeCoinsGainedTotal());
    EXPECT_EQ(1u, gained.size());
    EXPECT_TRUE(log.contains("Refused to add -40 coins"));
}

struct LimitCase {
    const char* name;
    int32_t kind;
    int32_t free;
    int32_t paid;
    int32_t freeAfter;
    int32_t paidAfter;
};

// a chest of 250 coins credited to counters a stored file left near the limit
TEST_F(CoinsWalletTest, CountersHoldAtTheirLimit)
{
    // Adding 250 to INT32_MAX - 1 would overflow a signed 32-bit integer, so the counter stops at
    // INT32_MAX. In the last row each counter fits but their sum does not, so the balance has to
    // be held at the limit too.
    const LimitCase cases[] = {
        {"free coins one below the limit", kFreeCoins, INT32_MAX - 1, 0, INT32_MAX, 0},
        {"paid coins one below the limit", kPaidCoins, 0, INT32_MAX - 1, 0, INT32_MAX},
        {"both kinds full", kFreeCoins, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseHelper::setAmount(free(), c.free);
        PurchaseHelper::setAmount(paid(), c.paid);
        // Writes the lifetime counters under their stored keys, the item id plus a suffix, to
        // bring them near the limit without earning the coins.
        prefs->setIntForKey(INT32_MAX - 1, ZString::concat(free(), std::string("_EARNED_FOR_FREE")), false);
        prefs->setIntForKey(INT32_MAX - 1, ZString::concat(paid(), std::string("_BOUGHT")), false);
        addCoins(250, 0, c.kind);
        EXPECT_EQ(c.freeAfter, PurchaseHelper::getAmount(free()));
        EXPECT_EQ(c.paidAfter, PurchaseHelper::getAmount(paid()));
        EXPECT_EQ(INT32_MAX, getCoinsBalance());
        EXPECT_EQ(INT32_MAX, getAllCoinsGainedTotal());
        // a full balance still pays
        EXPECT_TRUE(spendCoins(10, 3));
    }
}

TEST_F(CoinsWalletTest, AHandledCreditIsReported)
{
    // The result of addCoins is the bus's answer: true when a bool subscriber claims the event.
    // The fixture's void subscriptions receive the event but do not count as handling it.
    auto handled = NX3::getEventBus()->subscribeBool<Events::CoinsGained>([](const Events::CoinsGained&) { return true; });
    EXPECT_TRUE(addCoins(1, 0, 0));
    // Assigning an empty subscription drops the handler, so the same call then returns false.
    handled = {};
    EXPECT_FALSE(addCoins(1, 0, 0));
}

TEST_F(CoinsWalletTest, UsedTotalSumsBothCounters)
{
    addCoins(30, 0, 0);
    addCoins(100, 0, 1);
    // Takes the 30 free coins and 20 paid ones; the next call finds no free coins and takes 10
    // paid. Each counter has then used 30, and 130 - 60 leaves 70.
    spendCoins(50, 6);
    spendCoins(10, 7);
    EXPECT_EQ(60, getCoinsUsedTotal());
    EXPECT_EQ(30, PurchaseHelper::getUsedCount(free()));
    EXPECT_EQ(30, PurchaseHelper::getUsedCount(paid()));
    EXPECT_EQ(70, getCoinsBalance());
}

} // namespace
