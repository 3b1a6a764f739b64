/*
 * Opens the hints screen on the sample catalogue and checks from drawn positions that rows are
 * centred in the list's column and faces on their cards.
 */
#include "game/store/upper/StoreF2pCategoryScreens.h"
#include "game/store/upper/StoreF2pItemsList.h"
#include "tests/game/store/upper/StoreScreensFixture.h"

#include <cmath>

TEST_F(StoreScreensTest, RowsOfTwoCardsAreCentredInTheListAndEachFaceOnItsCard)
{
    auto provider = providerOf(sampleCatalogue());
    auto* screen = (new StoreF2pHintsController())->initWithParent(view, provider);
    screen->autorelease();
    view->addChild(screen);
    screen->show();
    run(0.5f);
    // No pixel is read here; the draw is for the drawX values used below.
    drawView();
    auto* list = dynamic_cast<StoreF2pItemsList*>(screen->getChild(1));
    ASSERT_NE(list, nullptr);
    BaseElement* column = list->getColumn();
    const float middle = column->drawX + column->width / 2.0f;
    struct Case {
        const char* name;
        int32_t row;
        int32_t cards;
    };
    // The card counts follow from the hint packs in the sample catalogue, so changing those can
    // change these rows.
    for (const Case& c : {Case{"two packs", 1, 2}, Case{"the odd one", 2, 1}}) {
        SCOPED_TRACE(c.name);
        BaseElement* row = column->getChild(c.row);
        ASSERT_EQ(row->childrenCount(), c.cards);
        const BaseElement* first = row->getChild(0);
        const BaseElement* last = row->getChild(c.cards - 1);
        // Half of left edge plus right edge. Cards 100 wide at 10 and 120 give (10 + 120 + 100) /
        // 2 = 115. In the row of one card, first and last are the same element.
        EXPECT_NEAR((first->drawX + last->drawX + last->width) / 2.0f, middle, 0.5f);
        for (int32_t i = 0; i < c.cards; ++i) {
            BaseElement* card = row->getChild(i);
            BaseElement* face = card->getChild(0)->getChild(0)->getChild(0);
            EXPECT_NEAR(face->drawX + face->width / 2.0f, card->drawX + card->width / 2.0f, 0.5f) << i;
        }
    }
}
