/*
 * Builds store cards, icons and previews and checks which named children they hold, what the sale
 * texts say and, in one case, which pixels reach the screen. The card tests set cost, sale and
 * bonus on a product, ask for its face and then look up parts by name, so those names are a
 * contract between the card layouts and these tests. Sale windows are given relative to one fixed
 * time, and the tests that build cards on sale put that time into TimerElement::clock first. The
 * last test draws a whole card and reads back the places of its price.
 */
#include "game/economy/InAppProducts.h"
#include "game/store/screen/StoreF2pCoinsButton.h"
#include "game/store/screen/StoreF2pPowerupButton.h"
#include "game/store/screen/StoreIcons.h"
#include "game/store/screen/StoreLayout.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "tests/game/PressableAreas.h"
#include "tests/game/store/screen/StoreScreensFixture.h"

#include <cstdlib>
#include <string>

namespace {

// A fixed present makes the countdowns come out the same on every run; windows below are written
// as offsets from it, in seconds.
constexpr int64_t kNow = 2'000'000'000;

// The static counter gives each sale made here its own id, starting at 901, so two sales in one
// run are never taken for the same one. The window bounds are absolute times, not durations.
std::shared_ptr<StoreF2pRegularSale> saleOf(int32_t cost, int32_t count, int32_t percent, int64_t start, int64_t finish)
{
    static int32_t uniqueId = 900;
    SaleDef def;
    def.uniqueId = ++uniqueId;
    def.cost = cost;
    def.count = count;
    def.percent = percent;
    def.start = start;
    def.finish = finish;
    return std::make_shared<StoreF2pRegularSale>(def);
}

BaseElement* part(BaseElement* card, const char* name)
{
    return card->getChildWithName(ZString::createWithUtf8(name));
}

/// What a named child holds; -1 when the card has no such child.
int32_t held(BaseElement* card, const char* name)
{
    // A missing child and an empty one are different answers: -1 says the look has no such holder,
    // 0 says the holder is there but nothing was put in it.
    BaseElement* child = part(card, name);
    return child ? child->childrenCount() : -1;
}

} // namespace

TEST(StoreSaleBadge, PercentTagsAndTheLastDayCountdown)
{
    // The plus sign belongs to positive values alone: zero is shown bare, and a negative number
    // brings its own minus.
    EXPECT_EQ(salePercentText(50), "+50%");
    EXPECT_EQ(salePercentText(0), "0%");
    EXPECT_EQ(salePercentText(-20), "-20%");
    struct Case {
        const char* name;
        int64_t start, finish, now, left;
    };
    // Inside the window the result is finish minus now, with no cap at one day, so 86400 comes
    // back whole. Before the start and after the finish it is -1, which keeps both apart from a
    // real remainder.
    const Case cases[] = {
        {"more than a day left", 0, kNow + 86400, kNow, 86400},
        {"the last second of the last day", 0, kNow + 86399, kNow, 86399},
        {"before the window", kNow + 10, kNow + 20, kNow, -1},
        {"after the window", 0, kNow - 1, kNow, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saleSecondsLeft(*saleOf(10, 1, 5, c.start, c.finish), c.now), c.left);
    }
    // A negative cost gives FREE, while a cost of 0 still gives SALE.
    EXPECT_STREQ(saleTag(*saleOf(-1, 3, 0, 0, 1)), "FREE") << "a sale without a cost";
    EXPECT_STREQ(saleTag(*saleOf(0, 3, 0, 0, 1)), "SALE");
}

TEST_F(StoreScreensTest, PowerupCardsShowTheirPriceCountAndLookByCase)
{
    // The clock is replaced before any face is built, because the choice between an empty and a
    // filled countdown holder depends on the time left.
    TimerElement::clock = [] { return kNow; };
    struct Case {
        const char* name;
        int32_t cost;
        std::shared_ptr<StoreF2pSale> sale;
        const char* priceChild;
        bool coinSign;
        /// -1: the look has no countdown holder.
        int32_t countdown;
    };
    // A cost of 0 moves the label to the centred holder. The countdown has three outcomes: no
    // holder without a sale (-1), an empty holder with seven days left (0), and a label with 3600
    // seconds left (1). In the last row the sale's 0 overrides the product's 100 for the label's
    // place, yet the coin sign stays.
    const Case cases[] = {
        {"plain", 100, nullptr, "_price", true, -1},
        {"free pack", 0, nullptr, "_price_center", false, -1},
        {"on sale, a week left", 100, saleOf(60, 9, 40, 0, kNow + 7 * 86400), "_price", true, 0},
        {"on sale, its last hours", 100, saleOf(60, 9, 40, 0, kNow + 3600), "_price", true, 1},
        {"on sale for nothing", 100, saleOf(0, 9, 100, 0, kNow + 3600), "_price_center", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreF2pPowerupProduct product({.icon = 2, .count = 5, .cost = c.cost, .action = "balloons5"});
        if (c.sale)
            product.setSale(c.sale);
        // The sale has to be on the product by now, since the face takes its look from the product
        // as it is built.
        BaseElement* card = createPowerupProductFace(product, nullptr);
        EXPECT_EQ(held(card, c.priceChild), 1) << "the price label";
        EXPECT_NE(part(card, "count"), nullptr);
        // A free pack is expected to have the holder with nothing in it, so 0 is right here and -1
        // would fail.
        EXPECT_EQ(held(card, "_price_icons"), c.coinSign ? 1 : 0);
        EXPECT_EQ(held(card, "_time"), c.countdown);
        EXPECT_EQ(part(card, "percent") != nullptr, c.sale != nullptr);
    }
}

TEST_F(StoreScreensTest, CardsTakeTheirTimelinesFromTheSaleAndTheBonus)
{
    TimerElement::clock = [] { return kNow; };
    struct Case {
        const char* name;
        bool sale;
        int32_t cost;
        int32_t bonus;
        bool bonusLabel;
    };
    // Sale and bonus are switched independently, so the four rows cover every pairing and show
    // that neither hides the other's holders.
    const Case cases[] = {
        {"plain", false, 100, 0, false},
        {"with a bonus", false, 100, 2, true},
        {"on sale", true, 100, 0, false},
        {"on sale with a bonus", true, 100, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreF2pPowerupProduct product({.count = 5, .cost = c.cost, .action = "bombs5"});
        product.setBonusCount(c.bonus);
        if (c.sale)
            product.setSale(saleOf(80, 6, 20, 0, kNow + 7 * 86400));
        BaseElement* card = createPowerupProductFace(product, nullptr);
        EXPECT_EQ(part(card, "freeCount") != nullptr, c.bonusLabel);
        EXPECT_EQ(part(card, "_bonus") != nullptr, c.bonusLabel) << "the bonus holder is a layer of the bonus looks";
        EXPECT_EQ(part(card, "_sale") != nullptr, c.sale) << "the sale holders belong to the sale looks";
    }
}

TEST_F(StoreScreensTest, ACoinsCardShowsItsPictureStorePriceAndCount)
{
    useStore("[]", "{}");
    // No cost is set: a coins pack shows its price in _real_currency, not in the _price holder
    // that the power-up cards use.
    const StoreF2pCoinsProduct product({.icon = 29, .count = 500, .action = "coins2"});
    BaseElement* card = createCoinsProductFace(product, nullptr);
    EXPECT_EQ(held(card, "_real_currency"), 1);
    EXPECT_EQ(held(card, "_price_icons"), 1) << "not free: the coin sign";
    EXPECT_NE(part(card, "count"), nullptr);
    EXPECT_EQ(held(card, "_powerup_icon"), 1) << "the pack's picture";
}

TEST_F(StoreScreensTest, IconCodesGiveTheirPictures)
{
    struct Case {
        const char* name;
        int32_t code;
        const char* item;
        bool picture;
    };
    // Some codes depend on the product as well: 9 is given with hat2 and yields a picture, while 8
    // with a candy skin's id yields none. Null is an expected answer for such codes, so whoever
    // adds an icon to a card has to check for it.
    const Case cases[] = {
        {"coins pile", 1, nullptr, true},     {"balloon", 2, nullptr, true},    {"candy skin 1", 13, nullptr, true},
        {"finger trace 8", 73, nullptr, true}, {"coins icon", 46, nullptr, true}, {"hat of its product", 9, "hat2", true},
        {"hat preview", 31, nullptr, true},    {"trace preview", 36, nullptr, true}, {"candy preview", 62, nullptr, true},
        {"sale badge", 7, nullptr, true},      {"none", 0, nullptr, false},      {"none in 23-27", 25, nullptr, false},
        {"hat code of no hat", 8, "candyskin2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* icon =
            StoreHelper::createProductIcon(c.code, c.item ? PurchaseHelper::makeItemId(c.item) : nullptr);
        EXPECT_EQ(icon != nullptr, c.picture);
    }
    EXPECT_EQ(StoreHelper::getIconQuad(47).value, IMG_STORE_F2P_icon_balloons.value);
    // Code 31 does produce an icon in the table above, so -1 from this lookup doesn't mean that
    // the code has no icon.
    EXPECT_EQ(StoreHelper::getIconQuad(31).value, -1) << "previews have no fixed picture";
}

TEST_F(StoreScreensTest, PreviewsNameOnePictureByIndexOrArt)
{
    struct Case {
        const char* name;
        int32_t tab;
        int64_t index;
        int32_t children;
        float width;
    };
    // The widths are read from the art itself, so resizing a picture doesn't break the
    // expectations.
    const float character = Image::getQuadSize(IMG_STORE_F2P_customize).x;
    const float candy = Image::getQuadSize(IMG_STORE_F2P_candy_2).x;
    // The hat tab takes either a small preview index or a picture's own id. A hat is a child laid
    // on the character, so the width is the character's and there is one child; a candy skin is
    // the picture itself and has none.
    const Case cases[] = {
        {"hat by preview index: on the character", 4, 5, 1, character},
        {"hat by art id", 4, IMG_GUBBO_hat_front_lamb.value, 1, character},
        {"candy skin", 5, 5, 0, candy},
        {"unknown index", 5, 30, 0, 0.0f},
        {"unknown tab", 9, 5, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* preview = InAppProducts::createPreview(c.tab, c.index);
        // Even an unknown tab or index gives an element, empty and with zero width, never null.
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->childrenCount(), c.children);
        EXPECT_FLOAT_EQ(preview->width, c.width);
    }
}

TEST(StoreLayoutFill, AnElementCoversTheScreenKeepingItsProportions)
{
    EXPECT_FLOAT_EQ(AspectFillListener::fillScale(200.0f, 100.0f, 640.0f, 960.0f), 9.6f) << "960 / h";
    EXPECT_FLOAT_EQ(AspectFillListener::fillScale(100.0f, 200.0f, 640.0f, 960.0f), 6.4f);
}

// A card on sale in its last hours: the sale's band with its countdown runs along the card's foot, under the price,
// and leaves the price whole: none of the band's orange lies in the places of the price and its coin sign.
TEST_F(StoreScreensTest, TheSaleBandLeavesThePriceWhole)
{
    TimerElement::clock = [] { return kNow; };
    StoreF2pPowerupProduct product({.icon = 2, .count = 5, .cost = 100, .action = "balloons5"});
    product.setSale(saleOf(60, 9, 40, 0, kNow + 3600));
    BaseElement* card = createPowerupProductFace(product, nullptr);
    card->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    view->addChild(card);
    run(1.0f);
    // Places remembered from the frames run so far are dropped, so that wasDrawn and the boxes
    // below speak of the single draw that follows.
    forgetDrawnPlaces(view);
    drawView();
    BaseElement* band = part(card, "sale_mark");
    ASSERT_TRUE(band && wasDrawn(band));
    const Pixel orange{0xE9, 0x8A, 0x3A, 0xFF};
    for (const char* place : {"_price", "_price_icons"}) {
        SCOPED_TRACE(place);
        BaseElement* holder = part(card, place);
        // An undrawn holder could give a box without pixels, and a count of zero over it would
        // prove nothing, so being drawn is required first.
        ASSERT_TRUE(holder && holder->childrenCount() == 1 && wasDrawn(holder));
        const Rect box = holder->drawnScreenBox();
        int covered = 0;
        for (auto y = static_cast<int32_t>(box.y); y < static_cast<int32_t>(box.y + box.height); ++y)
            for (auto x = static_cast<int32_t>(box.x); x < static_cast<int32_t>(box.x + box.width); ++x) {
                const Pixel p = readPixel(x, y);
                // A pixel counts as the band's when all three channels are less than 16 away from
                // the orange, which allows for slight blending.
                covered += std::abs(p.r - orange.r) < 16 && std::abs(p.g - orange.g) < 16 && std::abs(p.b - orange.b) < 16;
            }
        EXPECT_EQ(covered, 0) << "at " << describe(box) << ", the band at " << describe(band->drawnScreenBox());
    }
    view->removeChild(card);
}
