/*
 * Builds a spin button and a store button through their factory functions, puts both under one
 * root and checks where the first stands relative to the second. A tap on the spin button must
 * then report its id to the delegate.
 */
#include "game/features/dailyspin/SpinButtonFactory.h"

#include "game/features/dailyspin/SpinButton.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/screen/StoreButton.h"
#include "nxkit/ui/Image.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"
#include "tests/ui/WidgetTestSupport.h"

#include <vector>

namespace {

using SpinButtonFactoryTest = BundleWidgetsTest;

TEST_F(SpinButtonFactoryTest, StandsOneAndATenthOfItsWidthLeftOfTheStoreButtonsCorner)
{
    RecordingButtonDelegate delegate;
    SpinButton* spin = createSpinButton(18, &delegate);
    ASSERT_NE(spin, nullptr);
    StoreButton* store = createStoreButton(5, nullptr);
    root->addChild(spin);
    root->addChild(store);
    // Both buttons must be under the root before this frame, as the drawn positions are compared
    // below.
    drawFrame();

    EXPECT_STREQ(spin->className(), "SpinButton");
    EXPECT_EQ(spin->buttonId, 18);
    EXPECT_EQ(spin->anchor, BaseElement::RIGHT | BaseElement::BOTTOM);
    EXPECT_EQ(spin->parentAnchor, BaseElement::RIGHT | BaseElement::BOTTOM);
    const Vector face = Image::getQuadSize(IMG_MENU_BUTTON_ROUND_btn_round_idle);
    ASSERT_GT(face.x, 0.0f);
    EXPECT_FLOAT_EQ(spin->width, face.x);
    const float corner = store->drawX + store->width;
    // With both buttons 100 wide, the spin button's right edge would be 110 left of the corner,
    // which leaves a gap of 10 between them.
    EXPECT_FLOAT_EQ(spin->drawX + spin->width, corner - 1.1f * spin->width);
    EXPECT_FLOAT_EQ(spin->drawY + spin->height, store->drawY + store->height);

    // the round face inside sits on the button, so a tap there reaches it
    ASSERT_NE(spin->innerButton, nullptr);
    EXPECT_FLOAT_EQ(spin->innerButton->drawX, spin->drawX);
    EXPECT_FLOAT_EQ(spin->innerButton->drawY, spin->drawY);
    spin->onTouchDown(NX::Touch{0, spin->drawX + 2, spin->drawY + 2});
    spin->onTouchUp(NX::Touch{0, spin->drawX + 2, spin->drawY + 2});
    EXPECT_EQ(delegate.pressed, std::vector<int32_t>{18});
}

} // namespace
