/*
 * Builds menu buttons through the game's builder functions and compares them with the bundled art:
 * face sizes, layer trees, anchors, timeline numbers and a few drawn pixels. Most tests only read
 * fields of a freshly built button. The pressed-caption test also puts its button under root,
 * draws it, touches it and steps time, in that order. Child 0 of a button is the content that
 * holds the layers, and most of the structure checks start there.
 */
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/BouncingButton.h"
#include "game/widgets/ButtonFactory.h"

#include "nxkit/core/ZString.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"

namespace {

using ButtonBuildersRenderTest = BundleWidgetsTest;

const Pixel kClear{0, 0, 0, 0};

// Searches only among the children of the button's child 0, so the button must already have its
// content.
BaseElement* layer(Button* button, const char* name)
{
    return button->getChild(0)->getChildWithName(ZString::createWithUtf8(name));
}

TEST_F(ButtonBuildersRenderTest, CaptionButtonsWearTheirBackgroundsAndTimelines)
{
    struct Case {
        const char* name = nullptr;
        AnimatedButtonEx* button = nullptr;
        int32_t pressed = 0, released = 0;
        // The idle quad whose size the finished button has to take.
        ResourceId face;
    };
    // All three buttons are built here, before the loop starts, so the trace name covers the
    // checks but not the building.
    const Case kCases[] = {
        {"short", createCaptionButton(ZString::createWithUtf8("Go"), 4, nullptr), 0, 1,
         IMG_MENU_BUTTON_SHORT_button_short_idle},
        {"long", createCaptionButtonAlt(ZString::createWithUtf8("Go"), 5, nullptr), 2, 3,
         IMG_MENU_BUTTON_LONG_button_idle},
        {"long without a caption", createCaptionButtonAlt(nullptr, 6, nullptr), 2, 3, IMG_MENU_BUTTON_LONG_button_idle},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.button->pressTimeline, c.pressed);
        EXPECT_EQ(c.button->releaseTimeline, c.released);
        EXPECT_EQ(c.button->getSize().x, Image::getQuadSize(c.face).x);
        EXPECT_EQ(c.button->getSize().y, Image::getQuadSize(c.face).y);
        BaseElement* face = layer(c.button, "button");
        // Ends the test when the layer is missing, because the next lines go through the pointer.
        ASSERT_NE(face, nullptr);
        ASSERT_EQ(face->childrenCount(), 1) << "the caption rides on the animated layer";
        EXPECT_TRUE(face->getChild(0)->independentTimelines);
    }
}

TEST_F(ButtonBuildersRenderTest, CaptionButtonDrawsItsFaceAndShrinksWhilePressed)
{
    AnimatedButtonEx* button = createCaptionButton(ZString::createWithUtf8("OK"), 1, nullptr);
    // 240 × 90 drawn a quarter size: 60 × 22.5 from (2, 20)
    button->setScale(0.25f);
    // Centred on (32, 32), the 60-wide face spans columns 2 to 62 and ends a little below row 43.
    // Column 4 at row 31 is therefore face, and row 46 is already outside.
    button->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    root->addChild(button);
    drawFrame();
    const Pixel face{38, 125, 48, 255};
    EXPECT_PIXEL(readPixel(4, 31), face, 2);
    EXPECT_PIXEL(readPixel(4, 46), kClear, 0);
    button->onTouchDown(NX::Touch{0, 32, 32});
    // The touch only starts the press timeline; time has to pass before the size changes. At 0.9
    // the face is 54 wide and starts at column 5, so the pixel at column 4 turns clear.
    root->update(0.1f);
    drawFrame();
    EXPECT_PIXEL(readPixel(4, 31), kClear, 0) << "the pressed face is 0.9 of its size";
    button->onTouchUp(NX::Touch{0, 32, 32});
}

TEST_F(ButtonBuildersRenderTest, CloseCrossSitsOnTheParentsTopRightCorner)
{
    AnimatedButtonEx* cross = createPopupCloseButton(0, nullptr);
    // The cross is held by its centre to the parent's corner, so the offsets below put that centre
    // 8.5 left of the corner and 10 under it.
    EXPECT_EQ(cross->anchor, BaseElement::CENTER);
    EXPECT_EQ(cross->parentAnchor, BaseElement::RIGHT | BaseElement::TOP);
    EXPECT_FLOAT_EQ(cross->x, -8.5f);
    EXPECT_FLOAT_EQ(cross->y, 10.0f);
    EXPECT_EQ(cross->getChild(0)->childrenCount(), 1) << "the layer of other clips is dropped";
    EXPECT_NE(layer(cross, "close_button"), nullptr);
}

TEST_F(ButtonBuildersRenderTest, IconButtonsKeepOrDropTheBounceLayer)
{
    AnimatedButtonEx* icon = createIconButton(IMG_MENU_BUTTON_ROUND_shop, 2, nullptr);
    BouncingButton* bouncing = createBouncingIconButton(IMG_MENU_BUTTON_ROUND_shop, 3, nullptr);
    EXPECT_EQ(icon->getChild(0)->childrenCount(), 1);
    EXPECT_EQ(bouncing->getChild(0)->childrenCount(), 2);
    EXPECT_EQ(bouncing->bounceTimeline, 2);
    // the icon stands where the art puts it on the round face
    BaseElement* image = layer(icon, "button")->getChild(0);
    // The expected place is the distance between the two quads in the art, so moving the icon in
    // the art moves the expectation too.
    const Vector expected = Image::getRelativeQuadOffset(IMG_MENU_BUTTON_ROUND_btn_round_idle, IMG_MENU_BUTTON_ROUND_shop);
    EXPECT_FLOAT_EQ(image->x, expected.x);
    EXPECT_FLOAT_EQ(image->y, expected.y);

    AnimatedButtonEx* corner = createCornerButton(9, nullptr, IMG_MENU_BUTTON_ROUND_shop, false);
    EXPECT_EQ(corner->anchor, BaseElement::LEFT | BaseElement::BOTTOM);
    EXPECT_EQ(corner->parentAnchor, BaseElement::LEFT | BaseElement::BOTTOM);
}

// The horizontal factor decides for both axes: at 0.89 and 1.01 the vertical scale stays 1 as
// well, although its own factor is 0.97 in every case. Only the 0.95 case gives a button scaled by
// 0.95 and 0.97.
TEST_F(ButtonBuildersRenderTest, ScreenFitCancelsASlightEnlargementOnly)
{
    struct Case {
        const char* name = nullptr;
        float inverse = 0.0f;
        float scale = 0.0f;
    };
    const Case kCases[] = {{"0.89: left alone", 0.89f, 1.0f}, {"0.95: fitted", 0.95f, 0.95f}, {"1.01: left alone", 1.01f, 1.0f}};
    // The factors are static and shared with whatever runs later, so they are put back after the
    // loop. The loop uses EXPECT checks, which let the test go on to that restore after a failure.
    const float savedX = ScreenSizeMgr::inverseScaleX;
    const float savedY = ScreenSizeMgr::inverseScaleY;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Set before the builders run, since the scale is read from the finished buttons without
        // any update or draw.
        ScreenSizeMgr::inverseScaleX = c.inverse;
        ScreenSizeMgr::inverseScaleY = 0.97f;
        Button* image = createImageButton(IMG_MENU_BUTTON_ROUND_shop, IMG_MENU_BUTTON_ROUND_btn_round_pressed, 1,
                                          nullptr, false, 1.1f);
        Button* shadowed = createShadowedTextButton(ResourceId(STR_MENU, 625), 2, nullptr);
        for (Button* button : {image, shadowed}) {
            EXPECT_FLOAT_EQ(button->scaleX, c.scale);
            EXPECT_FLOAT_EQ(button->scaleY, c.scale == 1.0f ? 1.0f : 0.97f);
        }
    }
    ScreenSizeMgr::inverseScaleX = savedX;
    ScreenSizeMgr::inverseScaleY = savedY;
}

TEST_F(ButtonBuildersRenderTest, BackgroundThatIsNotLoadedGivesAnEmptyButton)
{
    // Without the atlas there is no face layer to carry the caption, yet the builder must still
    // return a usable button.
    manager->unloadResource(FL_MENU_BUTTON_SHORT);
    AnimatedButtonEx* button = createCaptionButton(ZString::createWithUtf8("x"), 1, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getChild(0)->childrenCount(), 1) << "only the caption, on the bare content";
}

} // namespace
