/*
 * Tests the GL state layer that elements draw through, here called the seam, against what GL
 * really shows. One part computes on the CPU what each blending mode should give and compares it
 * with a drawn pixel. Another marks the stencil behind the seam's back and sees whether a
 * conditional clear removes the marks. Each stencil case installs the seam anew, because its
 * answer depends on what it has seen since then.
 */
#include "nxkit/ui/GLES2State.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/FramebufferTexture2D.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/TextureLimits.h"
#include "tests/ui/TestPng.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"
#include "tests/ui/render/TestElements.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

class GLES2StateRenderTest : public RenderTest {};

struct Color4 {
    float r, g, b, a;
};

// Gives the multiplier for one channel. The alpha factors are the same for all four channels,
// while the two destination colour factors differ by channel. A name not listed counts as 0, which
// covers ZERO, so a mode that uses a new factor needs a case here.
float factor(uint32_t name, const Color4& s, const Color4& d, int channel)
{
    const float dc[4] = {d.r, d.g, d.b, d.a};
    switch (name) {
    case BlendFactor::ONE: return 1.0f;
    case BlendFactor::SRC_ALPHA: return s.a;
    case BlendFactor::ONE_MINUS_SRC_ALPHA: return 1.0f - s.a;
    case BlendFactor::DST_COLOR: return dc[channel];
    case BlendFactor::ONE_MINUS_DST_COLOR: return 1.0f - dc[channel];
    default: return 0.0f;
    }
}

/// GL's add equation on 0..255 values.
Pixel blended(int32_t mode, const Pixel& source, const Pixel& destination)
{
    const Color4 s{source.r / 255.0f, source.g / 255.0f, source.b / 255.0f, source.a / 255.0f};
    const Color4 d{destination.r / 255.0f, destination.g / 255.0f, destination.b / 255.0f, destination.a / 255.0f};
    // One and zero stand for the source replacing the destination, should the call below write
    // nothing.
    uint32_t sf = BlendFactor::ONE;
    uint32_t df = BlendFactor::ZERO;
    blendFactorsForMode(mode, &sf, &df);
    const float sc[4] = {s.r, s.g, s.b, s.a};
    const float dc[4] = {d.r, d.g, d.b, d.a};
    uint8_t out[4];
    for (int i = 0; i < 4; ++i) {
        // Red 100 with alpha 128 over red 51, by the factors one and one minus source alpha: 100 +
        // 51 × 127 / 255 = 125.4, stored as 125. Sums above 1 are cut to 1, as GL does for such a
        // buffer.
        const float v = sc[i] * factor(sf, s, d, i) + dc[i] * factor(df, s, d, i);
        out[i] = static_cast<uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
    }
    return Pixel{out[0], out[1], out[2], out[3]};
}

/// Whether a white square drawn where the stencil holds 0 shows in the bound framebuffer.
bool drawnWhereUnmarked()
{
    glClearColor(0, 0, 0, 0);
    // Only the colour is cleared, since the stencil content is what is being asked about.
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    // Nothing is written to the stencil, so asking does not change the answer.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    const float square[8] = {0, 0, kRenderSize, 0, kRenderSize, kRenderSize, 0, kRenderSize};
    drawSolidVertices(square, 4, GL_TRIANGLE_FAN, RGBAColor{1, 1, 1, 1});
    glDisable(GL_STENCIL_TEST);
    return readPixel(kRenderSize / 2, kRenderSize / 2).r == 255;
}

} // namespace

TEST_F(GLES2StateRenderTest, InstallSetsTheSeamAndTheSizeCap)
{
    GLES2State::install();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    EXPECT_EQ(TextureLimits::maxDimension(), static_cast<uint32_t>(maxSize));
    // The size cap alone would not tell which state object is current, so its type is checked too.
    EXPECT_NE(dynamic_cast<GLES2State*>(GLState::current()), nullptr);
}

TEST_F(GLES2StateRenderTest, ElementsBlendInModesZeroToSixAndRestore)
{
    TestPng png;
    png.samples = {200, 100, 50, 128}; // stored premultiplied as (100, 50, 25, 128)
    const std::vector<uint8_t> bytes = encodeTestPng(png);
    TexturePtr texture = newTexture();
    texture->initWithData(bytes.data(), bytes.size(), false, PIXEL_FORMAT_RGBA8888);
    // 200 × 128 / 255 = 100.4, which gives the 100; the other two channels follow in the same way.
    const Pixel source{100, 50, 25, 128};
    // The clear colour below in bytes: 0.2 × 255 = 51, 0.4 × 255 = 102 and 0.6 × 255 = 153.
    const Pixel background{51, 102, 153, 255};

    for (int32_t mode = 0; mode <= 6; ++mode) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        clear(0.2f, 0.4f, 0.6f, 1.0f);
        // A known state to return to, set again for every mode so that one failed restore does not
        // spoil the next round.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        TextureElement* element = TextureElement::create(texture.get());
        element->x = 4;
        element->y = 4;
        element->blendingMode = static_cast<int8_t>(mode);
        element->draw();
        // With blending disabled the source is written as it is, its alpha of 128 included, so no
        // factors are involved.
        const Pixel expected = mode == BLENDING_DISABLED ? source : blended(mode, source, background);
        EXPECT_PIXEL(readPixel(4, 4), expected, 1);
        // The picture is a single pixel at (4, 4), so (8, 8) must not change.
        EXPECT_PIXEL(readPixel(8, 8), background, 0);

        // the mode in force before is back, blending on
        uint32_t s = 0;
        uint32_t d = 0;
        GLState::current()->getBlendFactors(&s, &d);
        EXPECT_EQ(s, BlendFactor::ONE);
        EXPECT_EQ(d, BlendFactor::ONE_MINUS_SRC_ALPHA);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        ZAutoreleasePool::drain();
    }
}

// Clearing the stencil only where it may hold marks is left out only when nothing the seam saw can have marked it
// since it was cleared to 0 on the bound framebuffer; every way a mark can come brings the clear back.
TEST_F(GLES2StateRenderTest, AStencilClearIsLeftOutOnlyWhereNothingCanHaveMarkedIt)
{
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    // Without stencil bits the test would pass everywhere and the cases could not be told apart.
    ASSERT_GT(stencilBits, 0);
    auto* target = new FramebufferTexture2D();
    target->initWithScreenSize();
    // The function runs straight after the install, and cleared says whether the conditional clear
    // that follows must really clear.
    struct MarkCase {
        const char* name;
        std::function<void(GLState&)> since;
        bool cleared;
        /// The case binds the render target, which is let go after the check.
        bool inTarget = false;
    };
    const MarkCase cases[] = {
        {"a new context", [](GLState&) {}, true},
        {"a clear to another value", [](GLState& gl) { gl.clearStencil(1); }, true},
        {"the test turned on, as a mask draws",
         [](GLState& gl) {
             gl.clearStencil(0);
             gl.setStencilTestEnabled(true);
             gl.setStencilTestEnabled(false);
         },
         true},
        {"a clear to 0 while the test stays on",
         [](GLState& gl) {
             gl.setStencilTestEnabled(true);
             gl.clearStencil(0);
         },
         true},
        {"another framebuffer bound",
         [target](GLState& gl) {
             gl.clearStencil(0);
             target->beginRender(false);
         },
         true, true},
        {"nothing since a clear to 0", [](GLState& gl) { gl.clearStencil(0); }, false},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state object knows of no earlier clear. The first case rests on this, and the
        // others start from it.
        GLES2State::install();
        GLState& gl = *GLState::current();
        c.since(gl);
        // marks the seam does not see, standing for what may be left in the buffer
        glClearStencil(1);
        glClear(GL_STENCIL_BUFFER_BIT);
        gl.clearStencilIfMarked();
        EXPECT_EQ(drawnWhereUnmarked(), c.cleared);
        // One case leaves the test on, and drawnWhereUnmarked turns it off by plain GL, so it is
        // turned off through the seam as well.
        gl.setStencilTestEnabled(false);
        // Binds the former framebuffer again, so that the last case runs on the screen.
        if (c.inTarget)
            target->endRender();
    }
    target->release();
}
