/*
 * Clicks sound-style toggles built from the sample bundle and checks both their state and the
 * drawn pixels. A toggle holds two buttons, one visible at a time, so a click must go to the one
 * now showing. The icon is recognised by counting white pixels, the off mark by its colour at
 * fixed points.
 */
#include "game/widgets/AnimatedToggleButton.h"

#include "nxkit/core/ZString.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"
#include "tests/ui/WidgetTestSupport.h"

namespace {

using AnimatedToggleButtonRenderTest = BundleWidgetsTest;

TEST_F(AnimatedToggleButtonRenderTest, RoundToggleShowsTheMarkedIconAfterOneClick)
{
    RecordingButtonDelegate delegate;
    AnimatedToggleButton* toggle = createRoundToggleButton(IMG_MENU_BUTTON_ROUND_icon_sound, 8, &delegate);
    EXPECT_EQ(toggle->width, Image::getQuadSize(IMG_MENU_BUTTON_ROUND_btn_round_idle).x);
    EXPECT_FALSE(toggle->isToggled());
    // the round face drawn over the whole test area
    toggle->setScale(64.0f / toggle->width);
    // Centred and scaled to 64 wide, the toggle fills the test area, so pixel positions can be
    // fixed.
    toggle->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    root->addChild(toggle);
    root->update(0.0f);
    drawFrame();
    const Pixel face{242, 163, 58, 255};
    // the sample art's icon, a white note in the middle of the face
    auto whiteInTheMiddle = [&] {
        // Counts over the middle 32 × 32 pixels with a tolerance of 30, so smoothed edges may
        // count but a dimmed icon does not.
        int32_t white = 0;
        for (int32_t y = 16; y < 48; ++y)
            for (int32_t x = 16; x < 48; ++x)
                white += samePixel(readPixel(x, y), Pixel{255, 255, 255, 255}, 30) ? 1 : 0;
        return white;
    };
    EXPECT_GT(whiteInTheMiddle(), 20) << "the icon on the face";
    EXPECT_PIXEL(readPixel(16, 48), face, 2);

    toggle->firstButton->onTouchDown(touchAt(32, 32));
    toggle->firstButton->onTouchUp(touchAt(32, 32));
    // A full second is given to the press before state and picture are checked.
    root->update(1.0f);
    EXPECT_TRUE(toggle->isToggled());
    EXPECT_EQ(delegate.pressed, std::vector<int32_t>({8}));
    EXPECT_FALSE(toggle->firstButton->visible);
    drawFrame();
    // the sample art's disable mark, a red slash, crosses the face and the dimmed icon under it
    const Pixel mark{216, 67, 58, 255};
    EXPECT_PIXEL(readPixel(32, 32), mark, 2);
    EXPECT_PIXEL(readPixel(20, 20), mark, 2);
    EXPECT_LT(whiteInTheMiddle(), 5) << "the icon dimmed";

    // The first button is hidden now, so the way back goes through the second.
    toggle->secondButton->onTouchDown(touchAt(32, 32));
    toggle->secondButton->onTouchUp(touchAt(32, 32));
    root->update(1.0f);
    EXPECT_FALSE(toggle->isToggled());
    drawFrame();
    EXPECT_GT(whiteInTheMiddle(), 20) << "the icon back";
}

TEST_F(AnimatedToggleButtonRenderTest, ShortToggleDimsTheIconButNotTheMark)
{
    AnimatedToggleButton* toggle = createShortToggleButton(IMG_MENU_BUTTON_SHORT_sound, 2, nullptr);
    BaseElement* on = toggle->secondButton->getChild(0)->getChildWithName(ZString::createWithUtf8("button"));
    ASSERT_NE(on, nullptr);
    // The icon is the last child of the face, and the mark is the icon's own child.
    BaseElement* icon = on->getChild(on->childrenCount() - 1);
    EXPECT_FLOAT_EQ(icon->color.a, 0.5f);
    // Without this the icon's 0.5 alpha would also reach the mark, which has to stay at full
    // strength.
    EXPECT_FALSE(icon->passColorToChildren);
    ASSERT_EQ(icon->childrenCount(), 1);
    EXPECT_FLOAT_EQ(icon->getChild(0)->color.a, 1.0f);
    EXPECT_FALSE(toggle->secondButton->visible);
}

} // namespace
