/*
 * Checks the time window, the bought mark and the amounts of a store sale against a clock fixed at
 * one moment. A sale is running while now lies in its window, and active while it is also not
 * bought. The bought mark goes by unique id and the window of an enableable sale by its id, so
 * separate objects with the same id agree, even after relaunch().
 */
#include "game/store/StoreF2pProducts.h"
#include "game/store/StoreF2pSale.h"
#include "game/widgets/TimerElement.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int64_t kStoreF2pSaleNow = 1'000'000;

class StoreF2pSaleTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        TimerElement::clock = [] { return kStoreF2pSaleNow; };
    }
    void TearDown() override
    {
        TimerElement::clock = nullptr;
        // A global that one test here changes; left set, it would alter hint bonuses elsewhere.
        hintUnitPrice = 0.0;
        ShellPreferencesTest::TearDown();
    }
};

StoreF2pRegularSale saleFrom(int64_t start, int64_t finish, int32_t uniqueId = 1)
{
    SaleDef def;
    def.uniqueId = uniqueId;
    def.count = 9;
    def.cost = 5;
    def.action = "coins1";
    def.start = start;
    def.finish = finish;
    return StoreF2pRegularSale(def);
}

TEST_F(StoreF2pSaleTest, WindowEdges)
{
    struct Case {
        const char* name;
        int64_t start;
        int64_t finish;
        bool running;
    };
    // Start is inclusive and finish exclusive. A finish of -1 lies before now, so such a sale is
    // closed, not endless. Cut to 32 bits, a distance of 2^31 would turn negative and 2^32 would
    // become 0, and both sales would look finished.
    const Case cases[] = {
        {"start now", kStoreF2pSaleNow, kStoreF2pSaleNow + 10, true},
        {"finish now", kStoreF2pSaleNow - 10, kStoreF2pSaleNow, false},
        {"not yet", kStoreF2pSaleNow + 1, kStoreF2pSaleNow + 10, false},
        {"no finish in the file", kStoreF2pSaleNow - 10, -1, false},
        // a far finish is far, not a wrapped 32-bit difference
        {"finish 2^31 - 1 ahead", kStoreF2pSaleNow - 1, kStoreF2pSaleNow + 2147483647LL, true},
        {"finish 2^31 ahead", kStoreF2pSaleNow - 1, kStoreF2pSaleNow + 2147483648LL, true},
        {"finish 2^32 ahead", kStoreF2pSaleNow - 1, kStoreF2pSaleNow + 4294967296LL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.running, saleFrom(c.start, c.finish).isRunning());
    }
}

TEST_F(StoreF2pSaleTest, BoughtEndsEverySaleOfItsUniqueId)
{
    StoreF2pRegularSale first = saleFrom(kStoreF2pSaleNow - 1, kStoreF2pSaleNow + 100, 7);
    StoreF2pRegularSale second = saleFrom(kStoreF2pSaleNow - 1, kStoreF2pSaleNow + 100, 7);
    StoreF2pRegularSale other = saleFrom(kStoreF2pSaleNow - 1, kStoreF2pSaleNow + 100, 8);
    EXPECT_TRUE(first.isActive());
    // The mark belongs to unique id 7, so second ends too, while id 8 is untouched. isRunning()
    // looks only at the window and stays true.
    first.markBought();
    relaunch();
    EXPECT_FALSE(first.isActive());
    EXPECT_TRUE(first.isRunning());
    EXPECT_FALSE(second.isActive());
    EXPECT_TRUE(other.isActive());
    StoreF2pNullSale none;
    EXPECT_EQ(-1, none.getUniqueId());
    EXPECT_TRUE(none.getAction().empty());
}

TEST_F(StoreF2pSaleTest, EnableableSalesShareTheWindowOfTheirIdAcrossRestarts)
{
    StoreF2pEnableableSale closed(4, SaleDef{});
    EXPECT_FALSE(closed.isRunning());
    closed.enable(kStoreF2pSaleNow, kStoreF2pSaleNow + 86400);
    EXPECT_TRUE(closed.isActive());
    relaunch();
    // Built with an empty definition, so its finish can only come from what enable() stored for id
    // 4.
    StoreF2pEnableableSale sameId(4, SaleDef{});
    StoreF2pEnableableSale otherId(5, SaleDef{});
    EXPECT_TRUE(sameId.isRunning());
    EXPECT_EQ(kStoreF2pSaleNow + 86400, sameId.getFinish());
    EXPECT_FALSE(otherId.isRunning());
}

TEST_F(StoreF2pSaleTest, ActualValuesAndHintBonuses)
{
    StoreF2pCoinsProduct::Fields hundred;
    hundred.count = 100;
    StoreF2pCoinsProduct coins(hundred);
    auto sale = std::make_shared<StoreF2pRegularSale>(saleFrom(kStoreF2pSaleNow - 1, kStoreF2pSaleNow + 10));
    coins.setSale(sale);
    EXPECT_EQ(9, coins.getActualCount());
    sale->markBought();
    EXPECT_EQ(100, coins.getActualCount());

    struct Case {
        const char* name;
        const char* action;
        int32_t count;
        int32_t cost;
        double unitPrice;
        int32_t bonus;
    };
    // The bonus is the discount divided by the unit price, rounded down: 5 * 30 - 140 = 10 is less
    // than one hint and gives 0, and 25 * 30 - 550 = 200 gives 6. A unit price of 0 gives no
    // bonus. The stored 2 is used only when the action does not contain hint.
    const Case cases[] = {
        {"10 for 250 at 30", "hints10", 10, 250, 30.0, 1},
        {"5 for 140 at 30", "hints5", 5, 140, 30.0, 0},
        {"no provider yet", "hints10", 10, 250, 0.0, 0},
        {"not hints: the stored bonus", "bombs5", 5, 100, 30.0, 2},
        {"hint anywhere", "superhint", 25, 550, 30.0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreF2pPowerupProduct product({.count = c.count, .cost = c.cost, .action = c.action});
        product.setBonusCount(2);
        hintUnitPrice = c.unitPrice;
        EXPECT_EQ(c.bonus, product.getBonusCount());
    }
}

} // namespace
