/*
 * Draws a mask with a square hole over a white screen and compares the brightness in the hole with
 * that around it.
 */
#include "game/effects/TutorialMask.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "tests/ui/render/RenderTest.h"

using mok2::visuals::TutorialMask;

// Over a white screen the shown mask darkens everything but its hole.
TEST_F(RenderTest, TutorialMaskDimsAllButItsHole)
{
    BaseElement* screen = BaseElement::createWithSize(kRenderSize, kRenderSize);
    screen->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    TutorialMask* mask = TutorialMask::create();
    screen->addChild(mask);
    mask->focusOnRect(Rect{16, 16, 32, 32});
    mask->show();
    // One update of the full fade time brings the mask to its final darkness before it is
    // measured.
    mask->update(TutorialMask::kFadeSeconds);
    clear(1, 1, 1, 1);
    screen->draw();
    const uint8_t dimmed = static_cast<uint8_t>(255 * (1.0f - TutorialMask::kDim) + 0.5f);
    EXPECT_EQ(readPixel(32, 32).g, 255);
    // The hole spans 16 to 47 both ways; these points lie off its corner, above it, right of it
    // and below it.
    for (const auto& probe : {std::pair{4, 4}, std::pair{32, 8}, std::pair{60, 32}, std::pair{32, 56}}) {
        const Pixel p = readPixel(probe.first, probe.second);
        EXPECT_NEAR(p.r, dimmed, 2) << probe.first << "," << probe.second;
        EXPECT_NEAR(p.g, dimmed, 2) << probe.first << "," << probe.second;
    }
    ZAutoreleasePool::drain();
}
