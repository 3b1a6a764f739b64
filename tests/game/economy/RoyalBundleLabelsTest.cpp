/*
 * Checks the scale limits, anchors and fit of the royal bundle's price, title and text labels. The
 * fixture loads the store atlas and the font, then makes that font the default, so the text is
 * measured with real glyphs. The title and text tests share one overlong string and compare the
 * width times the scale with the limit, since a label may fit by being scaled down.
 */
#include "game/economy/RoyalBundleLabels.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Image.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"

namespace {

ZString* longText()
{
    return ZString::createWithUtf8("Ten bombs, ten balloons, ten teleports, five hints, the crown and no more ads, "
                                   "all together in one royal chest for the candy hunter");
}

// The labels laid out in the bundle's big font over the store atlas; drawing them is the store screen's.
class RoyalBundleLabelsTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        for (int64_t resource : {IMG_STORE_F2P, FNT_BIG_FONT})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        TextLabelBuilder::setDefaultFont(FNT_BIG_FONT);
        TextLabelBuilder::setDefaultSecondFont(FNT_BIG_FONT);
    }
    void TearDown() override
    {
        // The default fonts are static and would outlast this test, so both go back to -1 before
        // the base fixture is torn down.
        TextLabelBuilder::setDefaultFont(-1);
        TextLabelBuilder::setDefaultSecondFont(-1);
        BundleWidgetsTest::TearDown();
    }
};

TEST_F(RoyalBundleLabelsTest, PriceIsNamedShrunkAndCentred)
{
    struct Case {
        const char* name;
        float scale;
        float expected;
    };
    // The results match a cap of 0.75 followed by a cut of 0.075: 1.0 gives 0.75 - 0.075 = 0.675,
    // and 0.5, below the cap, gives 0.425.
    const Case cases[] = {{"full size", 1.0f, 0.675f}, {"already small", 0.5f, 0.425f}, {"at the cap", 0.75f, 0.675f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* price = BaseElement::createWithSize(40.0f, 20.0f);
        price->scaleX = c.scale;
        // Starts unlike any horizontal scale in the table, so a vertical scale left untouched
        // would fail.
        price->scaleY = 2.0f;
        EXPECT_EQ(price, setupRoyalBundlePrice(price));
        EXPECT_EQ("cost", price->name->getUtf8String());
        EXPECT_FLOAT_EQ(c.expected, price->scaleX);
        EXPECT_FLOAT_EQ(c.expected, price->scaleY) << "the vertical scale follows the horizontal one";
        EXPECT_EQ(BaseElement::CENTER, price->anchor);
        EXPECT_EQ(BaseElement::CENTER, price->parentAnchor);
    }
}

TEST_F(RoyalBundleLabelsTest, TitleFitsTheSpecialOffersTitleFrame)
{
    const float frame = Image::getQuadSize(IMG_STORE_F2P_M_title_special_offers).x;
    // A frame of zero width would make the fit below meaningless.
    ASSERT_GT(frame, 0.0f);
    RichText* title = createRoyalBundleTitle(longText());
    EXPECT_EQ("count", title->name->getUtf8String());
    EXPECT_GT(title->width, 0.0f);
    EXPECT_LE(title->width * title->scaleX, frame + 0.5f);
}

TEST_F(RoyalBundleLabelsTest, TextStaysWithinTheGivenSize)
{
    RichText* text = createRoyalBundleText(longText(), 120.0f, 40.0f);
    EXPECT_GT(text->width, 0.0f);
    EXPECT_LE(text->width * text->scaleX, 120.5f);
    EXPECT_LE(text->height * text->scaleY, 40.5f);
}

} // namespace
