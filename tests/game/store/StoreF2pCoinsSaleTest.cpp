/*
 * Checks that scheduling the coins sale stores a start and finish which a catalogue parser built
 * later gives to its sale of that id. The sale is looked up through a new parser, and the fixture
 * moves its clock from before the window to inside it. Once bought, the sale is inactive even
 * while its window is open.
 */
#include "game/store/StoreF2pCoinsSale.h"
#include "game/store/StoreF2pXmlParser.h"
#include "game/widgets/TimerElement.h"
#include "tests/game/TestAssets.h"
#include "tests/game/shell/ShellTestSupport.h"

#include "SignedFile.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kSaleNow = 3'000'000;

/// The sale of id 4 the catalogue holds, read afresh as the next store would.
std::shared_ptr<StoreF2pEnableableSale> storedCoinsSale()
{
    const StoreF2pXmlParser catalogue;
    for (const auto& sale : catalogue.getEnableableSales()) {
        if (sale->getId() == StoreF2pCoinsSale::kSaleId)
            return sale;
    }
    return nullptr;
}

// The bundled catalogue, the user defaults and a clock the test sets.
class StoreF2pCoinsSaleTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        // The clock is a static hook that captures this fixture, so TearDown has to clear it
        // before the object goes.
        TimerElement::clock = [this] { return now; };
    }
    void TearDown() override
    {
        TimerElement::clock = nullptr;
        ShellPreferencesTest::TearDown();
    }

    int64_t now = kSaleNow;
};

TEST_F(StoreF2pCoinsSaleTest, TheReminderOpensTheCatalogueSaleForEveryLaterStore)
{
    TestAssets bundle{new NX::Application(), NX_BUNDLE_DIR};
    ASSERT_NE(storedCoinsSale(), nullptr) << "the sample catalogue sells coins on sale 4";
    EXPECT_FALSE(StoreF2pCoinsSale::isActive()) << "never scheduled";
    // The window opens two days from now and closes after three; the 200000 seconds used below
    // fall between 172800 and 259200.
    StoreF2pCoinsSale::schedule(kSaleNow + 172800, kSaleNow + 259200);
    const auto sale = storedCoinsSale();
    EXPECT_EQ(sale->getStart(), kSaleNow + 172800);
    EXPECT_EQ(sale->getFinish(), kSaleNow + 259200);
    EXPECT_FALSE(StoreF2pCoinsSale::isActive()) << "not before the reminder fires";
    now = kSaleNow + 200000;
    EXPECT_TRUE(StoreF2pCoinsSale::isActive());
    sale->markBought();
    EXPECT_FALSE(StoreF2pCoinsSale::isActive()) << "bought";
}

TEST_F(StoreF2pCoinsSaleTest, ACatalogueWithoutItChangesNothing)
{
    TestAssets assets{new NX::Application()};
    StoreF2pXmlParser keyed;
    assets.write("store.xml", signedFile(keyed.generatePassword()->getUtf8String(),
                                         "<c><enableableSales><s id=\"2\" uniqueId=\"9\" action=\"coins2\"/></enableableSales></c>"));
    // This window contains the current time, so the sale would be active if the catalogue had it.
    // Only id 2 is there.
    StoreF2pCoinsSale::schedule(kSaleNow - 10, kSaleNow + 10);
    EXPECT_FALSE(StoreF2pCoinsSale::isActive());
    EXPECT_EQ(prefs->getLongLongForKey(key("HARDCODE_SALE_4_START"), 0), 0) << "no window stored";
}

} // namespace
