/*
 * Dirties the GL viewport and the transform stack, then checks that the root view proxy's
 * setViewport() restores the full-size viewport and leaves one matrix and one colour on the stack.
 */
#include "nxkit/ui/RootViewProxy.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/View.h"
#include "tests/ui/render/RenderTest.h"

using RootViewProxyRenderTest = RenderTest;

TEST_F(RootViewProxyRenderTest, SetsTheViewportAndResetsTheStack)
{
    ScreenSizeMgr::setScreenSize(kRenderSize, kRenderSize);
    ScreenSizeMgr::setDrawableSize(kRenderSize, kRenderSize);
    NX::RootViewProxy proxy;
    View* view = View::create();
    proxy.setRootView(view);
    EXPECT_EQ(proxy.getRootView(), view);
    // A left edge of 3 and a size of 5 x 6 differ from the expected 0 and 64 x 64, so a
    // setViewport() that did nothing would show.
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
