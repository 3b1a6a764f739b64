#pragma once

// One GL context for the whole render test binary, a 64 x 64 design area
// drawn 1:1 into it, and probes that read pixels back.

#include "nxkit/core/Services.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Shader.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TextureRebindingTracker.h"
#include "nxkit/ui/TransformStack.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline constexpr int32_t kRenderSize = 64;

inline std::unique_ptr<GLContext>& renderContextSlot()
{
    static std::unique_ptr<GLContext> context;
    return context;
}

/// A new context, current; the shaders link their programs in it when first used there.
inline std::unique_ptr<GLContext> newRenderContext(int32_t width, int32_t height)
{
    std::unique_ptr<GLContext> context = createHeadlessGLContext(width, height);
    if (context)
        GLES2State::install();
    return context;
}

/// Drops the context and makes a new one: every GL object of the old one is gone, the shaders' programs too.
inline bool replaceRenderContext()
{
    renderContextSlot().reset();
    renderContextSlot() = createHeadlessGLContext(kRenderSize, kRenderSize);
    if (renderContextSlot())
        GLES2State::install();
    return renderContextSlot() != nullptr;
}

/// The shared context, made on first use, and current again after tests that used contexts of their own.
inline bool useRenderContext()
{
    if (!renderContextSlot() ? !replaceRenderContext() : !renderContextSlot()->makeCurrent())
        return false;
    GLES2State::install();
    return true;
}

/// The viewport and layout the root view would set, then the transform stack reset.
inline void setRenderViewport()
{
    glViewport(0, 0, kRenderSize, kRenderSize);
    ScreenSizeMgr::setScreenSize(kRenderSize, kRenderSize);
    ScreenSizeMgr::setDrawableSize(kRenderSize, kRenderSize);
    TransformStack::instance.reset();
}

inline bool samePixel(const Pixel& a, const Pixel& b, int tolerance = 0)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

#define EXPECT_PIXEL(actual, expected, tolerance) \
    EXPECT_TRUE(samePixel((actual), (expected), (tolerance))) << "got " << (actual) << ", want " << (expected)

class RenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(useRenderContext()) << "no GL context";
        tracker = std::make_shared<TextureRebindingTracker>();
        NX3::Services::instance()->set<TextureRebindingTracker>(tracker);
        Texture2D::setNearestFilterDefault();
        setRenderViewport();
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        clear(0, 0, 0, 0);
    }

    void TearDown() override
    {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        NX3::Services::instance()->set<TextureRebindingTracker>(nullptr);
    }

    static void clear(float r, float g, float b, float a)
    {
        glClearColor(r, g, b, a);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    static std::vector<uint8_t> frame() { return readPixels(0, 0, kRenderSize, kRenderSize); }

    std::shared_ptr<TextureRebindingTracker> tracker;
};
