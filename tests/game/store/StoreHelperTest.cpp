/*
 * Checks the store's helper functions on their own, with no store screen open. The plain tests
 * hand values straight to the helpers, while the one on selected items uses a fixture, writes
 * purchase states through PurchaseHelper and reads the outcome back through StoreHelper. Expected
 * codes and names are literals, so a change to a helper's tables has to be made here too.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/store/StoreHelper.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

namespace {

using StoreHelperTest = ShellPreferencesTest;

ZString* item(const char* name)
{
    return PurchaseHelper::makeItemId(name);
}

TEST(StoreHelper, ItemIdsAndProductsByKind)
{
    EXPECT_TRUE(StoreHelper::isHatId(item("hatred")));
    EXPECT_TRUE(StoreHelper::isCandySkinId(item("candyskin_new")));
    EXPECT_TRUE(StoreHelper::isFingertraceId(item("fingertrace9")));
    EXPECT_FALSE(StoreHelper::isHatId(item("")));
    EXPECT_FALSE(StoreHelper::isHatId(item("coins1")));
    // The spend item is looked up from a product and the item key from the bare action, so a row
    // checks two separate lookups. The candyrain3 row gives 8, the same as bombs5, but an empty
    // key, so the spend item alone can't tell the two apart.
    struct Case {
        const char* action;
        int32_t spendItem;
        bool hasKey;
    };
    const Case cases[] = {{"hints10", 6, true}, {"bombs5", 8, true}, {"teleports5", 9, true}, {"balloons15", 7, true},
                          {"candyrain3", 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const StoreF2pPowerupProduct product({.action = c.action});
        EXPECT_EQ(c.spendItem, StoreHelper::getPowerupSpendItem(product));
        EXPECT_EQ(c.hasKey, !StoreHelper::getPowerupItemKey(c.action)->isEmpty());
    }
}

TEST_F(StoreHelperTest, SelectedItemsAndTheHatCode)
{
    // Owned replaces whatever state a hat had, so none is selected and the next two checks see the
    // defaults: code 4 and hat1.
    for (ZString* hat : PurchaseHelper::getHatIds())
        PurchaseHelper::setState(hat, PurchaseHelper::Owned, false);
    EXPECT_EQ(4, StoreHelper::getSelectedHatCode());
    EXPECT_TRUE(StoreHelper::getSelectedHat()->isEqualToString(item("hat1")));
    PurchaseHelper::setState(item("hatred"), PurchaseHelper::Selected, false);
    EXPECT_EQ(9, StoreHelper::getSelectedHatCode()) << "the red hat counts only in the code table";
    EXPECT_TRUE(StoreHelper::getSelectedHat()->isEqualToString(item("hat1")));
    PurchaseHelper::setState(item("hat8"), PurchaseHelper::Selected, false);
    EXPECT_TRUE(StoreHelper::getSelectedHat()->isEqualToString(item("hat8")));
    EXPECT_TRUE(StoreHelper::getSelectedCandySkin()->isEqualToString(item("candyskin1")));
}

TEST(StoreHelper, CoinsPackForAShortfall)
{
    std::vector<std::shared_ptr<StoreF2pCoinsProduct>> packs;
    EXPECT_EQ(nullptr, StoreHelper::findCoinsProductFor(packs, 10));
    // Packs go in by rising count. 100 is met exactly by the first, 101 needs the 500 pack, and
    // 99999 is beyond them all.
    for (int32_t count : {100, 500, 2000}) {
        StoreF2pCoinsProduct::Fields pack;
        pack.count = count;
        packs.push_back(std::make_shared<StoreF2pCoinsProduct>(pack));
    }
    EXPECT_EQ(packs[0], StoreHelper::findCoinsProductFor(packs, 100));
    EXPECT_EQ(packs[1], StoreHelper::findCoinsProductFor(packs, 101));
    EXPECT_EQ(packs[2], StoreHelper::findCoinsProductFor(packs, 99999)) << "the last when none is big enough";
}

} // namespace

TEST(StoreHelper, SpecialOfferPicturesNameTheResolutionBeforeTheirLastFullStop)
{
    struct Row {
        const char* image;
        int32_t resolutionClass;
        const char* file;
    };
    // Classes 2 and 3 share one resolution. In a.b.png the split is at the second full stop,
    // giving a.b, _1536x2048 and .png; a name with no full stop comes back unchanged.
    const Row rows[] = {
        {"offer.png", 2, "offer_640x960.png"},    {"offer.png", 4, "offer_1200x1600.png"},
        {"offer.png", 5, "offer_1536x2048.png"},  {"offer.png", 3, "offer_640x960.png"},
        {"a.b.png", 5, "a.b_1536x2048.png"},      {"offer", 5, "offer"},
        {"", 4, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(StoreHelper::getSpecialOfferImageFileName(row.image, row.resolutionClass), row.file)
            << row.image << " at class " << row.resolutionClass;
}
