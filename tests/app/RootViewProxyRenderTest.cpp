/*
 * Checks the GL side of NX::RootViewProxy by reading back state and pixels. One test spoils the
 * viewport and the transform stacks and expects setViewport to put them right. The other feeds
 * timed updates until a rate exists, then draws and counts lit pixels. The updates have to come
 * first, because they produce the text that the draw shows.
 */
#include "nxkit/app/RootViewProxy.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/ui/View.h"
#include "tests/text/TextElementSupport.h"
#include "tests/text/render/TextRenderFixture.h"

using RootViewProxyRenderTest = RenderTest;

TEST_F(RootViewProxyRenderTest, SetsTheViewportAndResetsTheStack)
{
    ScreenSizeMgr::setScreenSize(kRenderSize, kRenderSize);
    ScreenSizeMgr::setDrawableSize(kRenderSize, kRenderSize);
    NX::RootViewProxy proxy;
    View* view = View::create();
    proxy.setRootView(view);
    EXPECT_EQ(proxy.getRootView(), view);
    // None of these values match the expected ones, and each stack gets one extra entry, so the
    // checks pass only if setViewport really resets them.
    glViewport(3, 4, 5, 6);
    TransformStack::instance.pushMatrix();
    TransformStack::instance.pushColor(1, 0, 0, 1);
    proxy.setViewport();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], static_cast<GLint>(ScreenSizeMgr::viewportY));
    EXPECT_EQ(viewport[2], kRenderSize);
    EXPECT_EQ(viewport[3], kRenderSize);
    EXPECT_EQ(TransformStack::instance.matrices.size(), 1u);
    EXPECT_EQ(TransformStack::instance.colors.size(), 1u);
    proxy.setRootView(nullptr);
    ZAutoreleasePool::drain();
}

namespace {

/// The counter's font: boxes from the text tests' font double, in an atlas of the text services.
class RootViewProxyFpsRenderTest : public TextRenderFixture {
protected:
    /// Lit pixels of the frame inside the rectangle [x0, x1) x [y0, y1), from the top left.
    static int litIn(int x0, int y0, int x1, int y1)
    {
        // Only the red channel is tested, so a lit pixel here means red above half.
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                lit += readPixel(x, y).r > 128 ? 1 : 0;
            }
        }
        return lit;
    }
};

} // namespace

TEST_F(RootViewProxyFpsRenderTest, CounterDrawsItsDigitsAtTheTopLeftOnlyWhileShown)
{
    NX::RootViewProxy proxy;
    proxy.setFpsFont(std::make_shared<NX2FontResource>(std::make_shared<TextTest::BoxFont>(manager)));
    proxy.showFps = true;
    // The rate appears on the fifth update: 5 frames in 0.125 s give 40.
    for (int i = 0; i < 5; ++i)
        proxy.update(0.025f);
    ASSERT_EQ(proxy.getFpsText(), "40");
    proxy.draw();
    // two 10 x 10 boxes from (5, 5): "4" and "0"
    EXPECT_EQ(litIn(5, 5, 25, 15), 200);
    // With the 200 lit pixels above, these two regions pin the text to exactly two glyphs.
    EXPECT_EQ(litIn(25, 0, kRenderSize, kRenderSize), 0) << "nothing right of the two digits";
    EXPECT_EQ(litIn(0, 15, 25, kRenderSize), 0) << "nothing below them";

    proxy.showFps = false;
    proxy.draw();
    EXPECT_EQ(litIn(0, 0, kRenderSize, kRenderSize), 0) << "a hidden counter is not drawn";
}
