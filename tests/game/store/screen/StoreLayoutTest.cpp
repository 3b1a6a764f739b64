/*
 * Lays out real store screens and checks where things end up, partly from element positions and
 * partly from the colours of drawn pixels. The position tests walk the list's column by child
 * index, so they rely on the nesting and order of its children. The pixel tests rely on the flat
 * fills of the sample art and on fixed screen points, so a change to either the art or the layout
 * shows up here. Screens are run for a while and drawn before any drawn position or pixel is read.
 */
#include "game/store/screen/StoreF2pCategoryScreens.h"
#include "game/store/screen/StoreF2pItemsList.h"
#include "game/widgets/CategoryScrollableContainer.h"
#include "tests/game/store/screen/StoreScreensFixture.h"

TEST_F(StoreScreensTest, RowsOfTwoCardsAreCentredInTheListAndEachFaceOnItsCard)
{
    auto provider = providerOf(sampleCatalogue());
    auto* screen = (new StoreF2pHintsController())->initWithParent(view, provider);
    screen->autorelease();
    view->addChild(screen);
    screen->show();
    run(0.5f);
    drawView();
    // The list is found by its place among the screen's children; the cast and the check after it
    // catch a change in that order.
    auto* list = dynamic_cast<StoreF2pItemsList*>(screen->getChild(1));
    ASSERT_NE(list, nullptr);
    BaseElement* column = list->getColumn();
    const float middle = column->drawX + column->width / 2.0f;
    struct Case {
        const char* name;
        int32_t row;
        int32_t cards;
    };
    // Card rows start at index 1, as the column's first child isn't one. Three packs fill a row of
    // two and leave one over.
    for (const Case& c : {Case{"two packs", 1, 2}, Case{"the odd one", 2, 1}}) {
        SCOPED_TRACE(c.name);
        BaseElement* row = column->getChild(c.row);
        ASSERT_EQ(row->childrenCount(), c.cards);
        const BaseElement* first = row->getChild(0);
        const BaseElement* last = row->getChild(c.cards - 1);
        // The row's middle lies halfway between the first card's left edge and the last card's
        // right edge. With a single card both are the same element, and the sum comes down to that
        // card's own centre.
        EXPECT_NEAR((first->drawX + last->drawX + last->width) / 2.0f, middle, 0.5f);
        for (int32_t i = 0; i < c.cards; ++i) {
            BaseElement* card = row->getChild(i);
            // The face sits three levels below the card, so adding or removing a wrapper in
            // between breaks this path.
            BaseElement* face = card->getChild(0)->getChild(0)->getChild(0);
            EXPECT_NEAR(face->drawX + face->width / 2.0f, card->drawX + card->width / 2.0f, 0.5f) << i;
        }
    }
}

TEST_F(StoreScreensTest, TheMainPageAndACategoryAreDrawnOverTheStoreBackground)
{
    // the sample art's fills (assets/colours.txt)
    const Pixel background{0x9F, 0xD3, 0xE6, 255};
    const Pixel categoryButton{0xF6, 0xD5, 0x8E, 255};
    const Pixel card{0xFF, 0xF1, 0xD0, 255};
    const Pixel counterBase{0x5A, 0x8F, 0xB0, 255};
    StoreF2pController* shop = open(StoreHelper::Main);
    drawView();
    EXPECT_PIXEL(readPixel(20, 140), background, 2);
    EXPECT_PIXEL(readPixel(400, 380), categoryButton, 2);
    EXPECT_PIXEL(readPixel(400, 540), categoryButton, 2) << "the hints button below the coins";
    EXPECT_PIXEL(readPixel(110, 940), counterBase, 2);

    shop->openCategory(StoreHelper::Hints, StoreHelper::None);
    // The category has to finish sliding in, or the points below would hit a half-moved screen.
    run(1.0f);
    drawView();
    EXPECT_PIXEL(readPixel(60, 450), card, 2) << "the first pack's card";
    EXPECT_PIXEL(readPixel(340, 450), card, 2) << "the second pack's card";
    // The gap is compared with a point left of the first card, not with a fixed colour, so it
    // holds for whatever the list shows behind its cards.
    EXPECT_PIXEL(readPixel(320, 450), readPixel(20, 450), 2) << "the gap between them shows the list";
}

TEST_F(StoreScreensTest, ThePowerupsOpenAtTheRealTopOfTheSectionAskedFor)
{
    // the sections come bombs, balloons, teleports; the list scrolls so the section asked for starts where the first
    // one does (bombs stay at the top)
    auto provider = providerOf(sampleCatalogue());
    struct Case {
        const char* name;
        int32_t subCategory;
        int32_t section;
    };
    const Case cases[] = {{"none", StoreHelper::None, 0},
                          {"bombs", StoreHelper::Bombs, 0},
                          {"balloons", StoreHelper::Balloons, 1},
                          {"teleports", StoreHelper::Teleports, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* screen = (new StoreF2pPowerupsController())->initWithParent(view, provider, c.subCategory, 0);
        screen->autorelease();
        BaseElement* column = screen->getList()->getColumn();
        // Sections begin at child 1, hence the 1 + section below. The offset is a section's y less
        // that of the first, so opening at bombs gives 0, the same as asking for no section.
        const float first = column->getChild(1)->y;
        EXPECT_FLOAT_EQ(screen->getList()->getContainer()->initialScrollOffset, column->getChild(1 + c.section)->y - first);
    }
}

TEST_F(StoreScreensTest, TheRootCategoriesShowTheirPicturesAtTheTilesIconSize)
{
    const Pixel tile{0xF6, 0xD5, 0x8E, 255};
    StoreF2pController* shop = open(StoreHelper::Main);
    drawView();
    // the catalogue's coins, hints and power-ups: their big pictures at 0.8 to 0.9 fill most of the 140-unit place
    for (int32_t type : {0, 3, 2}) {
        SCOPED_TRACE(type);
        const std::string name = "CHILD_NAME_CATEGORY_BUTTON_" + std::to_string(type);
        BaseElement* button = shop->getChildWithName(ZString::createWithUtf8(name.c_str()));
        ASSERT_NE(button, nullptr);
        BaseElement* place = button->getChildWithName(ZString::createWithUtf8("_cat_icon"));
        ASSERT_NE(place, nullptr);
        const int32_t left = static_cast<int32_t>(place->drawX);
        const int32_t top = static_cast<int32_t>(place->drawY);
        // First and last rows where the picture shows. If none is found both stay -1, the
        // difference is 0 and the height check fails, as it should.
        int32_t first = -1;
        int32_t last = -1;
        for (int32_t y = top; y < top + static_cast<int32_t>(place->height); ++y) {
            // a row whose edge is not the tile's is the list's border over a tile it cuts, not the picture
            if (!samePixel(readPixel(left + 1, y), tile, 24))
                continue;
            // Every second pixel is enough to find a picture, and one differing pixel settles the
            // row, so the scan stops there.
            for (int32_t x = left + 2; x < left + static_cast<int32_t>(place->width); x += 2) {
                if (!samePixel(readPixel(x, y), tile, 24)) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
            }
        }
        EXPECT_GE(last - first, 70) << "the picture's drawn height";
    }
}
