/*
 * Checks the bookkeeping behind shop items: balances, their bought, free and used counters, and
 * the states of wearable items. Every item is addressed by an id from makeItemId, and a wearable's
 * state is kept in the same stored number as a consumable's balance. Changes go out in two ways,
 * to registered delegates and, for boosters, as events on the bus, so tests listen on both as well
 * as reading values back. Where a value has to survive, the test relaunches before reading it.
 */
#include "game/shell/EconomyEvents.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/BuildTable.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/core/EventBus.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using PurchaseHelperTest = ShellPreferencesTest;

std::vector<std::string> names(const std::vector<ZString*>& ids)
{
    const std::string prefix = std::string(buildTable[BT_BUNDLE_ID]) + ".";
    std::vector<std::string> result;
    for (ZString* id : ids) {
        const std::string text = id->getUtf8String();
        // An id that lacks the bundle prefix is kept whole and labelled, so the list comparison
        // fails and shows the offending id.
        result.push_back(text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : "unprefixed " + text);
    }
    return result;
}

TEST(PurchaseHelper, CatalogueListsInOrder)
{
    // The order is part of the contract and does not follow the numbers: hat7 comes last.
    // Ownership flags are matched to these lists by position, so moving an entry would give
    // players a different item.
    EXPECT_EQ((std::vector<std::string>{"hat1", "hat2", "hat3", "hat4", "hat5", "hat8", "hat9", "hat7"}),
        names(PurchaseHelper::getHatIds()));
    EXPECT_EQ((std::vector<std::string>{"candyskin1", "candyskin2", "candyskin3", "candyskin4", "candyskin5",
                  "candyskin7", "candyskin8", "candyskin9"}),
        names(PurchaseHelper::getCandySkinIds()));
    EXPECT_EQ((std::vector<std::string>{"fingertrace1", "fingertrace2", "fingertrace3", "fingertrace4",
                  "fingertrace7", "fingertrace8", "fingertrace9"}),
        names(PurchaseHelper::getFingerTraceIds()));
}

TEST_F(PurchaseHelperTest, CountersOfAddAndSpend)
{
    ZString* balloons = PurchaseHelper::makeItemId("balloons");
    // The last argument picks the counter: true adds to the bought count, false to the one earned
    // for free. The balance takes both, so 5 + 3 - 2 leaves 6.
    PurchaseHelper::addAmount(balloons, 5, 0, true);
    PurchaseHelper::addAmount(balloons, 3, 12, false);
    PurchaseHelper::spendAmount(balloons, 2);
    EXPECT_EQ(6, PurchaseHelper::getAmount(balloons));
    EXPECT_EQ(6, PurchaseHelper::getItemCount(balloons));
    EXPECT_EQ(6, PurchaseHelper::readAmount(balloons));
    EXPECT_EQ(5, PurchaseHelper::getBoughtCount(balloons));
    EXPECT_EQ(3, PurchaseHelper::getEarnedForFreeCount(balloons));
    EXPECT_EQ(2, PurchaseHelper::getUsedCount(balloons));
    const std::string stored = balloons->getUtf8String();
    prefs->savePreferences();
    const auto store = NX3::PropertyStore::standard();
    // The balance is stored under the item's id and each counter under the id plus a suffix.
    // Changing a suffix would cut players off from the counts they have saved.
    EXPECT_EQ(6, store->get(stored).int64Value());
    EXPECT_EQ(5, store->get(stored + "_BOUGHT").int64Value());
    EXPECT_EQ(3, store->get(stored + "_EARNED_FOR_FREE").int64Value());
    EXPECT_EQ(2, store->get(stored + "_USED").int64Value());
    // Replaces the balance outright, where addAmount would have made it 46.
    PurchaseHelper::setAmount(balloons, 40);
    EXPECT_EQ(40, PurchaseHelper::getAmount(balloons));
}

// Counts near the limit of a stored int stop there; before, a grant wrapped the balance negative.
TEST_F(PurchaseHelperTest, CountsStopAtTheLimitsOfAStoredInt)
{
    ZString* coins = PurchaseHelper::makeItemId("coins_free");
    PurchaseHelper::setAmount(coins, INT32_MAX - 1);
    PurchaseHelper::addAmount(coins, 250, 0, false);
    EXPECT_EQ(INT32_MAX, PurchaseHelper::getAmount(coins));
    PurchaseHelper::setAmount(coins, INT32_MIN + 1);
    // Spending does not stop at zero: the balance can go down as far as INT32_MIN.
    PurchaseHelper::spendAmount(coins, 250);
    EXPECT_EQ(INT32_MIN, PurchaseHelper::getAmount(coins));
    // The used counter takes the full 250 although the balance could only drop by 1.
    EXPECT_EQ(250, PurchaseHelper::getUsedCount(coins));
}

TEST_F(PurchaseHelperTest, StatesAndTheBoughtMark)
{
    ZString* hat = PurchaseHelper::makeItemId("hat4");
    // State and amount are one number: Owned reads back as 1 and Selected as 2. The last argument
    // decides whether the item is also marked as bought.
    PurchaseHelper::setState(hat, PurchaseHelper::Owned, false);
    EXPECT_EQ(1, PurchaseHelper::getAmount(hat));
    EXPECT_FALSE(PurchaseHelper::isMarkedBought(hat));
    PurchaseHelper::setState(hat, PurchaseHelper::Selected, true);
    EXPECT_EQ(2, PurchaseHelper::getAmount(hat));
    EXPECT_TRUE(PurchaseHelper::isMarkedBought(hat));
    // Reading again after a relaunch shows that the mark was stored and not just held in memory.
    relaunch();
    EXPECT_TRUE(PurchaseHelper::isMarkedBought(hat));
}

TEST_F(PurchaseHelperTest, ReapplySelectedHatPrefersTheWornOne)
{
    ZString* hat1 = PurchaseHelper::makeItemId("hat1");
    ZString* hat3 = PurchaseHelper::makeItemId("hat3");
    PurchaseHelper::setState(hat1, PurchaseHelper::Owned, false);
    PurchaseHelper::setState(hat3, PurchaseHelper::Selected, false);
    // A hat that is already Selected wins, and hat1 stays merely owned although it comes first in
    // the catalogue.
    PurchaseHelper::reapplySelectedHat();
    EXPECT_EQ(1, PurchaseHelper::getAmount(hat1));
    EXPECT_EQ(2, PurchaseHelper::getAmount(hat3));
    PurchaseHelper::setState(hat3, PurchaseHelper::Owned, false);
    // With no hat selected, the choice falls on hat1, even though hat3 is owned too.
    PurchaseHelper::reapplySelectedHat();
    EXPECT_EQ(2, PurchaseHelper::getAmount(hat1));
}

// Writes both kinds of change into one log, so that their order relative to each other can be
// compared as well.
struct Heard : PurchaseHelper::PurchaseAmountChangedDelegate, PurchaseHelper::PurchaseStateChangedDelegate {
    void onAmountChanged(ZString* itemId, int32_t amount) override { log.push_back(itemId->getUtf8String() + " " + std::to_string(amount)); }
    void onStateChanged(ZString* itemId, int32_t state) override { log.push_back(itemId->getUtf8String() + " state " + std::to_string(state)); }
    std::vector<std::string> log;
};

TEST_F(PurchaseHelperTest, ListenersHearEveryChangeUntilRemoved)
{
    Heard heard;
    // Registration takes the address of a local object, so both delegates must be removed before
    // heard goes out of scope.
    PurchaseHelper::addAmountChangedDelegate(&heard);
    PurchaseHelper::addStateChangedDelegate(&heard);
    ZString* bombs = PurchaseHelper::makeItemId("bombs");
    ZString* hat2 = PurchaseHelper::makeItemId("hat2");
    const std::string b = bombs->getUtf8String();
    PurchaseHelper::addAmount(bombs, 4, 0, true);
    PurchaseHelper::spendAmount(bombs, 1);
    PurchaseHelper::setAmount(bombs, 9);
    PurchaseHelper::setState(hat2, PurchaseHelper::Owned, true);
    // Listeners are told the new balance and not the difference: adding 4, spending 1 and setting
    // 9 report 4, 3 and 9.
    EXPECT_EQ(heard.log, (std::vector<std::string>{b + " 4", b + " 3", b + " 9", hat2->getUtf8String() + " state 1"}));
    PurchaseHelper::removeAmountChangedDelegate(&heard);
    PurchaseHelper::removeStateChangedDelegate(&heard);
    heard.log.clear();
    PurchaseHelper::addAmount(bombs, 1, 0, true);
    PurchaseHelper::setState(hat2, PurchaseHelper::Selected, false);
    EXPECT_TRUE(heard.log.empty());
}

TEST_F(PurchaseHelperTest, BoostersPostTheirEventsAndMarkTheTargetSale)
{
    std::vector<std::string> events;
    auto bus = NX3::getEventBus();
    auto gained = bus->subscribeVoid<Events::BoostersGained>([&](const Events::BoostersGained& e) {
        events.push_back("gained " + std::to_string(e.type) + " " + std::to_string(e.amount) + " " + std::to_string(e.reason));
    });
    auto spent = bus->subscribeVoid<Events::BoostersSpent>([&](const Events::BoostersSpent& e) {
        events.push_back("spent " + std::to_string(e.type) + " " + std::to_string(e.pack) + " " + std::to_string(e.level));
    });
    // A spent event carries the current pack and level, which is where the "2 7" in the expected
    // text comes from.
    setCurrentPackAndLevel({2, 7});
    struct Case {
        const char* item;
        int32_t type;
        bool targetSale;
    };
    // Type 0 stands for an item that is no booster, so coins post nothing. candyrain posts both
    // events yet leaves the target sale mark unset.
    const Case cases[] = {
        {"candyrain", 1, false}, {"balloons", 2, true}, {"hints", 3, true},
        {"teleports", 4, true}, {"bombs", 5, true}, {"coins", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        events.clear();
        ZString* id = PurchaseHelper::makeItemId(c.item);
        // The third argument is the reason: 14 comes back in the gained event, after the type and
        // the amount of 3.
        PurchaseHelper::addAmount(id, 3, 14, false);
        PurchaseHelper::spendAmount(id, 1);
        const std::string type = std::to_string(c.type);
        EXPECT_EQ(events, c.type ? (std::vector<std::string>{"gained " + type + " 3 14", "spent " + type + " 2 7"})
                                 : std::vector<std::string>{});
        ZString* key = ZString::format(PREFS_TARGETSALE_POWERUP_POPUP_TEMPLATE, id->getUtf8String());
        // Checked after both adding and spending, so this does not tell which of the two sets the
        // mark.
        EXPECT_EQ(c.targetSale, prefs->getBooleanForKey(key, false));
    }
}

TEST_F(PurchaseHelperTest, ResetPurchasesKeepsOnlyTheFirstItemsAndZeroesBoosters)
{
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat1"), PurchaseHelper::Owned, false);
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat5"), PurchaseHelper::Selected, true);
    PurchaseHelper::setState(PurchaseHelper::makeItemId("candyskin8"), PurchaseHelper::Owned, true);
    PurchaseHelper::addAmount(PurchaseHelper::makeItemId("hints"), 6, 0, true);
    PurchaseHelper::addAmount(PurchaseHelper::makeItemId("coins"), 60, 0, true);
    PurchaseHelper::resetPurchases();
    // The relaunch makes the checks below read what the reset stored, not what it left in memory.
    relaunch();
    // hat1 was merely owned before and is now Selected.
    EXPECT_EQ(2, PurchaseHelper::getAmount(PurchaseHelper::makeItemId("hat1")));
    EXPECT_EQ(0, PurchaseHelper::getAmount(PurchaseHelper::makeItemId("hat5")));
    EXPECT_EQ(0, PurchaseHelper::getAmount(PurchaseHelper::makeItemId("candyskin8")));
    // Never touched by this test, yet selected after the reset, like the first hat.
    EXPECT_EQ(2, PurchaseHelper::getAmount(PurchaseHelper::makeItemId("itemset1")));
    EXPECT_EQ(0, PurchaseHelper::getAmount(PurchaseHelper::makeItemId("hints")));
    // Coins are no booster, so the reset leaves their balance of 60 alone, while the 6 hints go to
    // 0.
    EXPECT_EQ(60, PurchaseHelper::getAmount(PurchaseHelper::makeItemId("coins")));
}

} // namespace

TEST(PurchaseHelper, TheTutorialGivesThreeOfEachPowerUpButHints)
{
    struct Case {
        const char* name;
        int32_t kind;
        int32_t amount;
    };
    // The kinds carry the same numbers as the booster types in the events: 2, 4 and 5 give three
    // each. The others, a negative kind included, give 0 and not an error.
    const Case kCases[] = {
        {"balloons", 2, 3}, {"teleports", 4, 3}, {"bombs", 5, 3},  {"hints", 3, 0},
        {"coins", 0, 0},    {"kind 1", 1, 0},    {"kind 6", 6, 0}, {"negative", -1, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PurchaseHelper::getTutorialGiftAmount(c.kind), c.amount);
    }
}

namespace {

TEST_F(PurchaseHelperTest, AnUnlimitedItemShowsTheSignAndIsNeverSpent)
{
    ZString* hints = PurchaseHelper::makeItemId("hints");
    EXPECT_FALSE(PurchaseHelper::isUnlimited(hints));
    // An empty balance is shown as a plus sign and not as "0".
    EXPECT_EQ(PurchaseHelper::getAmountText(hints)->getUtf8String(), "+");
    PurchaseHelper::setAmount(hints, 4);
    EXPECT_EQ(PurchaseHelper::getAmountText(hints)->getUtf8String(), "4");
    // Being unlimited is an item of its own, whose id is the base id plus "_UNLIMITED". The normal
    // balance of 4 is kept underneath.
    PurchaseHelper::setAmount(PurchaseHelper::makeItemId("hints_UNLIMITED"), 1);
    EXPECT_TRUE(PurchaseHelper::isUnlimited(hints));
    EXPECT_EQ(PurchaseHelper::getAmountText(hints)->getUtf8String(), "\u221E");
    int32_t spentEvents = 0;
    auto spent = NX3::getEventBus()->subscribeVoid<Events::BoostersSpent>(
        [&](const Events::BoostersSpent&) { ++spentEvents; });
    // For an unlimited item this call changes nothing: the balance stays at 4, the used count at
    // 0, and no event is posted.
    PurchaseHelper::spendAmount(hints, 1);
    EXPECT_EQ(PurchaseHelper::getItemCount(hints), 4);
    EXPECT_EQ(PurchaseHelper::getUsedCount(hints), 0);
    EXPECT_EQ(spentEvents, 0);
}

} // namespace
