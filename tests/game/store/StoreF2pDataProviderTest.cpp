/*
 * Runs the store's default data provider over small catalogues built as XML strings and checks
 * what it lists, counts and reports. parserOf() turns a string into a parser, the provider builds
 * its lists from that parser, and a Heard listener logs the callbacks in order. Time comes from
 * TimerElement::clock, which reads the fixture's now, while ticks are passed in by hand. Owned
 * items, the sponsorship, the personal offer and hintUnitPrice live outside the provider, so what
 * one test sets can reach the next provider unless it is reset.
 */
#include "game/banners/SponsorshipManager.h"
#include "game/shell/PurchaseHelper.h"
#include "game/economy/RoyalBundle.h"
#include "game/store/RunningPersonalOffer.h"
#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/StoreF2pXmlParser.h"
#include "game/widgets/TimerElement.h"
#include "game/widgets/UpdateTickProvider.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int64_t kNow = 2'000'000;

// Sales are logged by action and count changes by value, so one comparison checks both which
// callbacks came and their order.
struct Heard : StoreF2pDataProviderListener {
    void onSaleStarted(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSale> sale) override { log.push_back("started " + sale->getAction()); }
    void onSaleFinished(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSale> sale) override { log.push_back("finished " + sale->getAction()); }
    void onSpecialOfferBought(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSponsorshipProduct>) override { log.push_back("offer"); }
    void onRoyalBundleBought(StoreF2pDataProvider*, std::shared_ptr<StoreF2pRoyalBundleProduct>) override { log.push_back("bundle"); }
    void onSpecialOffersCountChanged(StoreF2pDataProvider*, int32_t count) override { log.push_back("count " + std::to_string(count)); }
    std::vector<std::string> log;
};

// A provider over a catalogue the test writes, under a clock it sets.
class StoreF2pDataProviderTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        TimerElement::clock = [this] { return now; };
        // Ticks add up in a static that outlives each manager; starting from zero makes the frame
        // count of the once-a-second check repeatable.
        StoreF2pSpecialOffersManager::tickAccumulator = 0.0f;
        hintUnitPrice = 0.0;
    }
    void TearDown() override
    {
        TimerElement::clock = nullptr;
        hintUnitPrice = 0.0;
        if (document)
            document->release();
        ShellPreferencesTest::TearDown();
    }

    std::shared_ptr<StoreF2pXmlParser> parserOf(const std::string& xml)
    {
        auto parser = std::make_shared<StoreF2pXmlParser>();
        // The fixture owns one document at a time: the previous one is released before it is
        // replaced, and TearDown releases the last.
        if (document)
            document->release();
        document = new XMLDocument();
        document->init();
        EXPECT_TRUE(document->parseData(ZData::createWithBytes(reinterpret_cast<const uint8_t*>(xml.data()), static_cast<int32_t>(xml.size()))));
        parser->read(document->root);
        return parser;
    }

    // The fixed part holds two coins packs, an enableable sale on coins2 and two hats; the
    // arguments fill in the regular sales and the hint packs. A sale is tied to its product by the
    // action text, so coins1 and hat3 can go on sale while an action such as nothing matches no
    // product.
    static std::string catalogue(const std::string& sales, const std::string& hints)
    {
        return "<c><sales>" + sales + "</sales>"
            "<enableableSales><s id=\"2\" uniqueId=\"50\" action=\"coins2\" count=\"999\"/></enableableSales>"
            "<category type=\"0\"><p action=\"coins1\" count=\"100\"/><p action=\"coins2\" count=\"300\"/></category>"
            "<category type=\"3\">" + hints + "</category>"
            "<category type=\"4\"><sub subtype=\"4\"><p action=\"hat2\" cost=\"150\"/><p action=\"hat3\" cost=\"150\"/></sub></category></c>";
    }

    // The count of 7 differs from that of both coins packs, so a test can tell a sale's amount
    // from the pack's own: coins1 gives 7 instead of 100.
    static std::string sale(const char* action, int32_t uniqueId, int64_t start, int64_t finish)
    {
        return "<s action=\"" + std::string(action) + "\" uniqueId=\"" + std::to_string(uniqueId) + "\" count=\"7\" cost=\"40\" timestampStart=\""
            + std::to_string(start) + "\" timestampFinish=\"" + std::to_string(finish) + "\"/>";
    }

    int64_t now = kNow;
    XMLDocument* document = nullptr;
};

TEST_F(StoreF2pDataProviderTest, ASaleOnACoinsPackUntilItIsBought)
{
    StoreF2pDefaultDataProvider provider(parserOf(catalogue(sale("coins1", 1, kNow - 5, kNow + 100), "")));
    ASSERT_EQ(1u, provider.getCoinsProductsOnSale().size());
    const auto pack = provider.getCoinsProducts()[0];
    EXPECT_EQ(7, pack->getActualCount());
    EXPECT_EQ(2, provider.getSpecialOffersCount()) << "the sale and the royal bundle";
    Heard heard;
    provider.addListener(&heard);
    // Buying ends the sale at once, without waiting for a tick. The pack goes back from 7 to 100,
    // and the count drops from 2 to 1 as only the royal bundle is left.
    provider.markSaleBought(pack);
    EXPECT_EQ(100, pack->getActualCount());
    EXPECT_TRUE(provider.getCoinsProductsOnSale().empty());
    EXPECT_EQ(heard.log, (std::vector<std::string>{"finished coins1", "count 1"}));
    heard.log.clear();
    provider.markSaleBought(pack);
    EXPECT_TRUE(heard.log.empty()) << "an inactive sale is left alone";
    provider.removeListener(&heard);
}

// A running personal offer on sale stands for the whole special-offers list; otherwise the list counts as usual.
TEST_F(StoreF2pDataProviderTest, APersonalOfferOnSaleTakesTheWholeList)
{
    struct FixedOffer : RunningPersonalOffer {
        explicit FixedOffer(bool onSale) : onSale(onSale) {}
        bool isOnSale() const override { return onSale; }
        bool onSale = false;
    };
    struct Row {
        const char* name;
        bool registered;
        bool onSale;
        int32_t count;
    };
    const Row rows[] = {
        {"no offer feature", false, false, 2},
        {"an offer not on sale", true, false, 2},
        {"an offer on sale", true, true, 1},
    };
    StoreF2pDefaultDataProvider provider(parserOf(catalogue(sale("coins1", 1, kNow - 5, kNow + 100), "")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The provider was built before the loop, so these rows pass only if the offer is looked
        // up at each count and not kept from construction.
        NX3::Services::instance()->set<RunningPersonalOffer>(
            row.registered ? std::make_shared<FixedOffer>(row.onSale) : nullptr);
        EXPECT_EQ(row.count, provider.getSpecialOffersCount());
    }
    // The service registry is shared by the whole process; an offer on sale left there would hold
    // the count at 1 in later tests.
    NX3::Services::instance()->set<RunningPersonalOffer>(nullptr);
}

TEST_F(StoreF2pDataProviderTest, OwnedItemsAndUnknownActionsAreNotPutOnSale)
{
    // Ownership is set before the provider builds its sale lists. Both sales run, so the manager
    // reports 2 active ones, yet neither leads to a product: hat2 is owned and nothing has no
    // product. The offer count follows the products, which is why it is 0 once the royal bundle is
    // granted too.
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat2"), PurchaseHelper::Owned, true);
    StoreF2pDefaultDataProvider provider(
        parserOf(catalogue(sale("hat2", 1, kNow - 5, kNow + 100) + sale("nothing", 2, kNow - 5, kNow + 100), "")));
    EXPECT_TRUE(provider.getCustomizationProductsOnSale().empty());
    EXPECT_EQ(2u, provider.getManager().getActiveSales().size());
    grantRoyalBundle(true);
    EXPECT_EQ(0, provider.getSpecialOffersCount());
}

TEST_F(StoreF2pDataProviderTest, ChecksOnceASecondFinishedBeforeStarted)
{
    StoreF2pDefaultDataProvider provider(
        parserOf(catalogue(sale("coins1", 1, kNow - 5, kNow + 10) + sale("hat3", 2, kNow + 10, kNow + 100), "")));
    Heard heard;
    provider.addListener(&heard);
    // Both windows change at this second: a finish is exclusive, so coins1 ends, and a start is
    // inclusive, so hat3 begins. Each change reports its own count, first 1 with only the bundle
    // left, then 2.
    now = kNow + 10;
    int32_t frames = 0;
    while (heard.log.empty() && frames < 100) {
        provider.getManager().onUpdateTick(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(61, frames) << "sixty float frame times stay just below a second";
    EXPECT_EQ(heard.log, (std::vector<std::string>{"finished coins1", "count 1", "started hat3", "count 2"}));
    EXPECT_EQ(1u, provider.getCustomizationProductsOnSale().size());
    heard.log.clear();
    // Ownership is written directly here, and the bundle callback that follows is the provider's
    // occasion to refresh its lists and drop hat3.
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat3"), PurchaseHelper::Owned, true);
    provider.onRoyalBundleBought(provider.getManager().getRoyalBundleProduct());
    EXPECT_TRUE(provider.getCustomizationProductsOnSale().empty()) << "owned items leave the sale lists";
    provider.removeListener(&heard);
}

TEST_F(StoreF2pDataProviderTest, TheFrameLoopTicksTheManagerWhileItLives)
{
    Heard heard;
    const size_t registered = UpdateTickProvider::getListeners().size();
    {
        StoreF2pDefaultDataProvider provider(parserOf(catalogue(sale("coins1", 1, kNow - 5, kNow + 10), "")));
        provider.addListener(&heard);
        EXPECT_EQ(registered + 1, UpdateTickProvider::getListeners().size());
        now = kNow + 10;
        UpdateTickProvider::tick(1.0f);
        EXPECT_EQ(heard.log, (std::vector<std::string>{"finished coins1", "count 1"})) << "the royal bundle stays";
        provider.removeListener(&heard);
    }
    // Destroying the provider has to take its manager off the frame loop, or the tick that follows
    // would call a destroyed object.
    EXPECT_EQ(registered, UpdateTickProvider::getListeners().size());
    UpdateTickProvider::tick(1.0f);
}

TEST_F(StoreF2pDataProviderTest, EnablingASaleListsItAtOnce)
{
    StoreF2pDefaultDataProvider provider(parserOf(catalogue("", "")));
    const auto sale = provider.getManager().getEnableableSales().at(0);
    EXPECT_FALSE(sale->isRunning());
    // The second argument is a length counted from the clock's now, here one day. The sale is
    // active and listed with no tick in between.
    provider.getManager().enableSale(sale, 86400);
    EXPECT_TRUE(sale->isActive());
    EXPECT_EQ(1u, provider.getManager().getActiveSales().size());
    // Types out of range give null, while 5 and 1 exist although this catalogue lists only 0, 3
    // and 4. The provider fills those in, where the parser alone leaves its slots null.
    EXPECT_EQ(nullptr, provider.getCategory(7));
    EXPECT_EQ(nullptr, provider.getCategory(-1));
    EXPECT_EQ(5, provider.getCategory(5)->type);
    EXPECT_EQ(1, provider.getCategory(1)->type);
}

// The price of one hint comes from the pack with the fewest hints, wherever it is listed: 90 / 3 =
// 30. The bonus is the number of hints a pack's discount would pay for, rounded down: 10 hints at
// 30 make 300, the pack costs 250, and 50 / 30 gives 1.
TEST_F(StoreF2pDataProviderTest, HintBonusesFromTheSmallestPack)
{
    struct Case {
        const char* name;
        std::string hints;
        double unitPrice;
        int32_t largestBonus;
    };
    // The order matters: only the first case sets the price, and the others rely on the 30 it
    // leaves. A count of 0 would mean dividing by zero, and -40 / -1 would give a false price of
    // 40. The single pack saves 5 * 30 - 60 = 90, which is 3 hints.
    const Case cases[] = {
        {"3 for 90 and 10 for 250", "<p action=\"hints10\" count=\"10\" cost=\"250\"/><p action=\"hints3\" count=\"3\" cost=\"90\"/>", 30.0, 1},
        {"a single pack keeps the last price", "<p action=\"hints5\" count=\"5\" cost=\"60\"/>", 30.0, 3},
        {"a smallest pack of no hints keeps the last price",
            "<p action=\"hints0\" count=\"0\" cost=\"10\"/><p action=\"hints10\" count=\"10\" cost=\"250\"/>", 30.0, 1},
        {"a negative count keeps the last price",
            "<p action=\"hintsX\" count=\"-1\" cost=\"-40\"/><p action=\"hints25\" count=\"25\" cost=\"550\"/>", 30.0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreF2pDefaultDataProvider provider(parserOf(catalogue("", c.hints)));
        EXPECT_EQ(c.unitPrice, hintUnitPrice);
        const auto& packs = provider.getPowerupProducts();
        const auto largest = *std::max_element(packs.begin(), packs.end(), [](const auto& a, const auto& b) { return a->getCount() < b->getCount(); });
        EXPECT_EQ(c.largestBonus, largest->getBonusCount());
    }
}

TEST(SponsorshipReward, FromTheSponsorshipText)
{
    struct Case {
        const char* text;
        int32_t kind;
        int32_t count;
        const char* item;
    };
    // One character after the item name is skipped as the separator, so balloons5 loses its 5 and
    // gives 0, and balloons512 gives 12. Further spaces are passed over. A number too large for
    // the count, or no number, gives 0 with the kind still set; a text with no known item gives
    // kind 0 and an empty name.
    const Case cases[] = {
        {"hints 3", 4, 3, "hints"},
        {"bombs:10 and balloons 5", 5, 10, "bombs"},
        {"balloons5", 2, 0, "balloons"},
        {"balloons512", 2, 12, "balloons"},
        {"teleports", 3, 0, "teleports"},
        {"teleports x", 3, 0, "teleports"},
        {"teleports  7", 3, 7, "teleports"},
        {"hints 99999999999", 4, 0, "hints"},
        {"coins 100", 0, 0, ""},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SponsorshipReward reward = parseSponsorshipReward(c.text);
        EXPECT_EQ(c.kind, reward.kind);
        EXPECT_EQ(c.count, reward.count);
        EXPECT_EQ(c.item, reward.itemName);
    }
}

class SponsoredStoreTest : public StoreF2pDataProviderTest {
protected:
    void TearDown() override
    {
        SponsorshipManager::instance()->setSponsorship(std::nullopt);
        StoreF2pDataProviderTest::TearDown();
    }

    static SponsorshipDef sponsorship(const char* info)
    {
        SponsorshipDef def;
        def.id = 77;
        def.texts = {{"en", "Sponsored picks"}};
        // The reward is parsed from this text, so info decides whether the offers are kept: with
        // balloons 5 they are, with balloons 0 they are not.
        def.additionalInfo = std::string(info);
        def.storeImagesExist = true;
        return def;
    }

    const std::string offers = "<special_offers><o/><o/><o/></special_offers>";
};

TEST_F(SponsoredStoreTest, AnAvailableRewardKeepsEveryEntryUntilBought)
{
    SponsorshipManager::instance()->setSponsorship(sponsorship("balloons 5"));
    StoreF2pDefaultDataProvider provider(parserOf("<c>" + offers + "</c>"));
    const auto& manager = provider.getManager();
    ASSERT_EQ(3u, manager.getSpecialOffers().size());
    EXPECT_TRUE(manager.isSponsorshipActive());
    EXPECT_EQ(7, provider.getCategory(1)->icon);
    EXPECT_EQ("Sponsored picks", provider.getCategory(1)->getName());
    EXPECT_EQ(4, provider.getSpecialOffersCount()) << "three offers and the royal bundle";
    Heard heard;
    provider.addListener(&heard);
    const auto offer = manager.getSpecialOffers()[0];
    // Buying takes one entry off this provider's count, 4 to 3, but it uses up the reward of the
    // whole sponsorship: the provider built afterwards drops all three entries.
    provider.onSpecialOfferBought(offer);
    EXPECT_EQ(heard.log, (std::vector<std::string>{"offer", "count 3"}));
    EXPECT_FALSE(offer->isAvailable()) << "the sponsorship's reward is bought once";
    provider.removeListener(&heard);

    StoreF2pDefaultDataProvider later(parserOf("<c>" + offers + "</c>"));
    EXPECT_TRUE(later.getManager().getSpecialOffers().empty());
}

// The start-up fetches the pictures the open offers name, for the screen's resolution; a bought or rewardless offer
// names none.
TEST_F(SponsoredStoreTest, TheOpenOffersNameTheirPictures)
{
    SponsorshipManager::instance()->setSponsorship(sponsorship("balloons 5"));
    StoreF2pDefaultDataProvider provider(parserOf("<c>" + offers + "</c>"));
    EXPECT_EQ(provider.getManager().getSpecialOfferImages(5), std::vector<std::string>(3, "test_img_1536x2048.png"));
    SponsorshipManager::instance()->setSponsorship(sponsorship("balloons 0"));
    StoreF2pDefaultDataProvider none(parserOf("<c>" + offers + "</c>"));
    EXPECT_TRUE(none.getManager().getSpecialOfferImages(5).empty());
}

TEST_F(SponsoredStoreTest, NoRewardOrNoSponsorshipKeepsNoOffer)
{
    SponsorshipManager::instance()->setSponsorship(sponsorship("balloons 0"));
    StoreF2pDefaultDataProvider zero(parserOf("<c>" + offers + "</c>"));
    EXPECT_TRUE(zero.getManager().getSpecialOffers().empty());
    SponsorshipManager::instance()->setSponsorship(std::nullopt);
    StoreF2pDefaultDataProvider none(parserOf(
        "<c><strings><t name=\"STORE_CATEGORY_SPECIAL_OFFERS\"><en>Deals</en></t></strings>" + offers + "</c>"));
    // Without a sponsorship the category has icon 0 and takes its name from the catalogue's texts;
    // the count of 1 is the royal bundle.
    EXPECT_FALSE(none.getManager().isSponsorshipActive());
    EXPECT_EQ(0, none.getCategory(1)->icon);
    EXPECT_EQ("Deals", none.getCategory(1)->getName());
    EXPECT_EQ(1, none.getSpecialOffersCount());
}

} // namespace
