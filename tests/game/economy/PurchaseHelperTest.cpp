/*
 * Checks PurchaseHelper's item lists, its counters and item states, and the hat that is put on
 * again, along with small checks of EnergyHelper and InAppHelper. Items are addressed by full
 * product id, and their amounts and marks live in the preferences, so the tests that use them run
 * on the shell fixture, which gives them preferences of their own. The two tests that need only
 * fixed tables do without it.
 */
#include "game/economy/EnergyHelper.h"
#include "game/economy/InAppHelper.h"
#include "game/economy/PurchaseHelper.h"
#include "game/shell/BuildTable.h"
#include "game/shell/PreferenceKeys.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PurchaseHelperTest = ShellPreferencesTest;

// Strips the bundle id so the lists can be compared by short name. An id without the prefix is
// kept and labelled, so it fails the comparison visibly instead of passing as a short name.
std::vector<std::string> names(const std::vector<ZString*>& ids)
{
    const std::string prefix = std::string(buildTable[BT_BUNDLE_ID]) + ".";
    std::vector<std::string> result;
    for (ZString* id : ids) {
        const std::string text = id->getUtf8String();
        // rfind with position 0 looks only at the start of the text, so the prefix does not match
        // further in.
        result.push_back(text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : "unprefixed " + text);
    }
    return result;
}

// The order is part of the contract and is not numeric: hat7 comes after hat9. Gaps in the
// numbers, such as hat6, are intended by these lists.
TEST(PurchaseHelper, CatalogueListsInOrder)
{
    EXPECT_EQ((std::vector<std::string>{"hat1", "hat2", "hat3", "hat4", "hat5", "hat8", "hat9", "hat7"}),
        names(PurchaseHelper::getHatIds()));
    EXPECT_EQ((std::vector<std::string>{"candyskin1", "candyskin2", "candyskin3", "candyskin4", "candyskin5",
                  "candyskin7", "candyskin8", "candyskin9"}),
        names(PurchaseHelper::getCandySkinIds()));
    EXPECT_EQ((std::vector<std::string>{"fingertrace1", "fingertrace2", "fingertrace3", "fingertrace4",
                  "fingertrace7", "fingertrace8", "fingertrace9"}),
        names(PurchaseHelper::getFingerTraceIds()));
}

// The balance and its history are separate counters: 5 bought + 3 earned for free - 2 used = 6.
// The last argument of addAmount chooses between bought and free.
TEST_F(PurchaseHelperTest, CountersOfAddAndSpend)
{
    ZString* balloons = PurchaseHelper::makeItemId("balloons");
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
    // The values are read from the property store next, so the preferences have to be written out
    // to it first.
    prefs->savePreferences();
    const auto store = NX3::PropertyStore::standard();
    EXPECT_EQ(6, store->get(stored).int64Value());
    EXPECT_EQ(5, store->get(stored + "_BOUGHT").int64Value());
    EXPECT_EQ(3, store->get(stored + "_EARNED_FOR_FREE").int64Value());
    EXPECT_EQ(2, store->get(stored + "_USED").int64Value());
    PurchaseHelper::setAmount(balloons, 40);
    EXPECT_EQ(40, PurchaseHelper::getAmount(balloons));
}

// Owned is stored as 1 and Selected as 2. The bought mark is kept apart from that state, so an
// item can be owned without having been bought, and the mark survives a relaunch.
TEST_F(PurchaseHelperTest, StatesAndTheBoughtMark)
{
    ZString* hat = PurchaseHelper::makeItemId("hat4");
    PurchaseHelper::setState(hat, PurchaseHelper::Owned, false);
    EXPECT_EQ(1, PurchaseHelper::getAmount(hat));
    EXPECT_FALSE(PurchaseHelper::isMarkedBought(hat));
    PurchaseHelper::setState(hat, PurchaseHelper::Selected, true);
    EXPECT_EQ(2, PurchaseHelper::getAmount(hat));
    EXPECT_TRUE(PurchaseHelper::isMarkedBought(hat));
    relaunch();
    EXPECT_TRUE(PurchaseHelper::isMarkedBought(hat));
}

// A hat that is already selected wins, and hat1 stays merely owned. Only when no hat is selected
// does the call pick one, here hat1 out of hat1 and hat3.
TEST_F(PurchaseHelperTest, ReapplySelectedHatPrefersTheWornOne)
{
    ZString* hat1 = PurchaseHelper::makeItemId("hat1");
    ZString* hat3 = PurchaseHelper::makeItemId("hat3");
    PurchaseHelper::setState(hat1, PurchaseHelper::Owned, false);
    PurchaseHelper::setState(hat3, PurchaseHelper::Selected, false);
    PurchaseHelper::reapplySelectedHat();
    EXPECT_EQ(1, PurchaseHelper::getAmount(hat1));
    EXPECT_EQ(2, PurchaseHelper::getAmount(hat3));
    PurchaseHelper::setState(hat3, PurchaseHelper::Owned, false);
    PurchaseHelper::reapplySelectedHat();
    EXPECT_EQ(2, PurchaseHelper::getAmount(hat1));
}

// The three energy calls must leave a stored energy of 4 untouched. Without a store backend, a
// request for product data brings none.
TEST_F(PurchaseHelperTest, EnergyAndStoreStandIns)
{
    prefs->setIntForKey(4, ENERGY_CURRENT, false);
    EnergyHelper::resetEnergy(true);
    EnergyHelper::clampEnergy();
    EnergyHelper::update();
    EXPECT_EQ(4, EnergyHelper::getCurrentEnergy());
    InAppHelper::instance()->requestProductsData();
    EXPECT_FALSE(InAppHelper::instance()->isProductsDataReceived());
}

} // namespace

// Only kinds 2, 4 and 5 give three items. Other values give 0, including -1 and 6, so an
// unexpected kind is harmless to pass.
TEST(PurchaseHelper, TheTutorialGivesThreeOfEachPowerUpButHints)
{
    struct Case {
        const char* name;
        int32_t kind;
        int32_t amount;
    };
    const Case kCases[] = {
        {"balloons", 2, 3}, {"teleports", 4, 3}, {"bombs", 5, 3},  {"hints", 3, 0},
        {"coins", 0, 0},    {"kind 1", 1, 0},    {"kind 6", 6, 0}, {"negative", -1, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PurchaseHelper::getTutorialGiftAmount(c.kind), c.amount);
    }
}
