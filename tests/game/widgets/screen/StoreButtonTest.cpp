/*
 * Checks the store button's offer badge: its number, when it shows and how a press removes it.
 * Expected numbers come from a separate data provider over the same sample catalogue, so the tests
 * do not depend on how many offers it holds. Dismissal is a static flag shared by the buttons: a
 * press sets it and rebuilds the pressed button, while others notice when they are next built.
 */
#include "game/widgets/screen/StoreButton.h"

#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/StoreF2pXmlParser.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Image.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"
#include "tests/ui/WidgetTestSupport.h"

#include <string>

namespace {

class StoreButtonTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        ASSERT_NE(manager->loadResource(FNT_BIG_FONT, true), nullptr);
        // The flag outlives a single test, so it is reset here and again in TearDown; otherwise a
        // test that presses a button would hide the badge in the next one.
        StoreButton::badgeDismissed = false;
    }
    void TearDown() override
    {
        StoreButton::badgeDismissed = false;
        BundleWidgetsTest::TearDown();
    }

    StoreButton* build(ButtonDelegate* delegate = nullptr)
    {
        return StoreButton::create()->initWithDelegate(delegate, 11);
    }

    /// The badge's text, "" without a badge.
    static std::string badgeText(StoreButton* button)
    {
        // The text sits two levels below the icon: the icon's first child is the badge and that
        // one's first child is the label. A badge without a readable label gives "?", which
        // matches no expected text, so it can't pass as a missing badge.
        BaseElement* icon = button->innerButton->getChildWithName(ZString::createWithUtf8("icon"));
        if (!icon || icon->childrenCount() == 0)
            return "";
        auto* text = dynamic_cast<Text*>(icon->getChild(0)->getChild(0));
        return text && text->getString() ? text->getString()->getUtf8String() : "?";
    }
};

/// What a provider over the sample bundle's catalogue counts: the button shows the same.
int32_t sampleOffers()
{
    return StoreF2pDefaultDataProvider(std::make_shared<StoreF2pXmlParser>()).getSpecialOffersCount();
}

TEST_F(StoreButtonTest, BadgeShowsTheOffersWhileTheStoreIsOn)
{
    const int32_t offers = sampleOffers();
    ASSERT_GE(offers, 1) << "the royal bundle at least";
    StoreButton* button = build();
    EXPECT_EQ(button->offersCount, offers);
    ASSERT_NE(button->dataProvider, nullptr);
    EXPECT_EQ(badgeText(button), std::to_string(offers)) << "the sample catalogue's offers";
    EXPECT_EQ(button->innerButton->buttonId, 11);
    // The inner button reports to the store button itself, which handles the press before passing
    // it to the outside delegate.
    EXPECT_EQ(button->innerButton->delegate, button);
    EXPECT_FLOAT_EQ(button->width, button->innerButton->width);
    // The count is set by hand, and the badge takes it over when updateBadge is called.
    button->offersCount = 12;
    button->updateBadge();
    EXPECT_EQ(badgeText(button), "12") << "two digits";
    button->offersCount = 0;
    button->updateBadge();
    EXPECT_EQ(badgeText(button), "") << "no offers: the plain icon";
}

// The store switch is fixed at build time: a store-off build never shows the badge.
TEST(StoreButtonBadgeTest, ShowsOnlyWithOffersBeforeAnyPressWhileTheStoreIsOn)
{
    struct Case {
        int32_t offers;
        bool dismissed;
        bool storeOn;
        bool shows;
    };
    // The first case meets all three conditions; each of the others breaks exactly one: no offers,
    // already dismissed, store off.
    const Case kCases[] = {{1, false, true, true}, {0, false, true, false}, {3, true, true, false}, {3, false, false, false}};
    for (const Case& c : kCases)
        EXPECT_EQ(StoreButton::showsBadge(c.offers, c.dismissed, c.storeOn), c.shows)
            << c.offers << " offers, dismissed " << c.dismissed << ", store on " << c.storeOn;
}

TEST_F(StoreButtonTest, PressDropsThisBadgeAtOnceAndEveryLaterOne)
{
    RecordingButtonDelegate delegate;
    StoreButton* pressed = build(&delegate);
    StoreButton* other = build();
    // Kept so that the rebuilt inner button can be told from the old one, which is marked for
    // removal and can still be read after the press.
    AnimatedButtonEx* before = pressed->innerButton;
    pressed->onButtonPressed(11);
    EXPECT_EQ(delegate.pressed, std::vector<int32_t>{11});
    EXPECT_NE(pressed->innerButton, before) << "rebuilt";
    EXPECT_TRUE(before->markedForRemoval);
    EXPECT_EQ(badgeText(pressed), "");
    EXPECT_EQ(badgeText(other), std::to_string(sampleOffers())) << "the other keeps its badge until rebuilt";
    // Built after the press, so it starts without a badge although the offers are unchanged.
    EXPECT_EQ(badgeText(build()), "");
    build()->onButtonPressed(11); // no delegate: still no crash
}

TEST_F(StoreButtonTest, CreatedButtonSitsInTheBottomRightCorner)
{
    StoreButton* button = createStoreButton(5, nullptr);
    EXPECT_EQ(button->anchor, BaseElement::RIGHT | BaseElement::BOTTOM);
    EXPECT_EQ(button->parentAnchor, BaseElement::RIGHT | BaseElement::BOTTOM);
}

} // namespace
