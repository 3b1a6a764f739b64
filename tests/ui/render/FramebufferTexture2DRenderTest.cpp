/*
 * Checks a texture that can be rendered into: its attachments, the bindings it puts back and the
 * picture it gives. Targets come from newTarget, which sizes them to the screen, so pixel
 * positions are the same in both. Drawing goes into the target between beginRender and endRender,
 * and readPixel reads whichever framebuffer is bound at that moment. The order of the calls
 * therefore decides whether a check looks at the target or at the screen.
 */
#include "nxkit/ui/FramebufferTexture2D.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/RectangleElement.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"

#include <string>

namespace {

class FramebufferTexture2DRenderTest : public RenderTest {
protected:
    void TearDown() override
    {
        ZAutoreleasePool::drain();
        RenderTest::TearDown();
    }
};

TexturePtr newTarget()
{
    auto* target = new FramebufferTexture2D();
    target->initWithScreenSize();
    // The pointer takes over the reference that new gave, so callers have nothing to release.
    return TexturePtr(target);
}

FramebufferTexture2D* asTarget(const TexturePtr& texture)
{
    // Unchecked, so it may be given only textures made by newTarget.
    return static_cast<FramebufferTexture2D*>(texture.get());
}

GLuint boundFramebuffer()
{
    GLint name = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return static_cast<GLuint>(name);
}

GLuint boundRenderbuffer()
{
    GLint name = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &name);
    return static_cast<GLuint>(name);
}

/// Checks the attachments the way GL reports them.
void expectComplete(FramebufferTexture2D* target)
{
    EXPECT_TRUE(target->valid);
    EXPECT_EQ(target->width, static_cast<uint32_t>(kRenderSize));
    // The earlier binding is kept and put back at the end, so the check can be called at any point
    // of a test.
    const GLuint before = boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    GLint depthBits = 0;
    GLint stencilBits = 0;
    // GL reports depth and stencil bits for the bound framebuffer, so both are asked while the
    // target is bound.
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_GT(depthBits, 0);
    EXPECT_EQ(stencilBits, 8);
    glBindFramebuffer(GL_FRAMEBUFFER, before);
}

} // namespace

TEST_F(FramebufferTexture2DRenderTest, TargetIsCompleteWithPackedDepthStencil)
{
    TexturePtr texture = newTarget();
    FramebufferTexture2D* target = asTarget(texture);
    expectComplete(target);
    // With the extension one renderbuffer serves both attachments and the two names are equal;
    // without it there are two buffers.
    if (isGLExtensionSupported("GL_OES_packed_depth_stencil"))
        EXPECT_EQ(target->stencilRenderbuffer, target->depthRenderbuffer) << "one packed buffer";
    else
        EXPECT_NE(target->stencilRenderbuffer, target->depthRenderbuffer);
    EXPECT_STREQ(target->className(), "FramebufferTexture2D");
}

TEST_F(FramebufferTexture2DRenderTest, RenderingIntoTheTargetRestoresTheBindings)
{
    TexturePtr texture = newTarget();
    FramebufferTexture2D* target = asTarget(texture);
    TexturePtr outerTexture = newTarget();
    FramebufferTexture2D* outer = asTarget(outerTexture);

    struct Case {
        const char* name;
        GLuint framebuffer;
        GLuint renderbuffer;
    };
    // The second case has names other than 0. An endRender that merely bound 0 would pass the
    // first case and fail this one.
    const Case kCases[] = {
        {"the screen's own", 0, 0},
        {"another target", outer->framebuffer, outer->depthRenderbuffer},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        glBindFramebuffer(GL_FRAMEBUFFER, c.framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, c.renderbuffer);
        target->beginRender(true);
        EXPECT_EQ(boundFramebuffer(), target->framebuffer);
        target->endRender();
        EXPECT_EQ(boundFramebuffer(), c.framebuffer);
        EXPECT_EQ(boundRenderbuffer(), c.renderbuffer);
    }
    // The last case leaves the outer target bound, and its owner lets it go when the test ends.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(FramebufferTexture2DRenderTest, SubtreeDrawnIntoTheTargetComesBackOverTheScreen)
{
    TexturePtr texture = newTarget();
    FramebufferTexture2D* target = asTarget(texture);
    RectangleElement* rectangle = RectangleElement::create();
    rectangle->rectColor = RGBAColor{1, 0, 0, 1};
    rectangle->setSize(10, 20);

    clear(0, 0, 1, 1);
    // The screen is blue by now; the transparent clear colour is for the clear at the start of
    // rendering into the target.
    glClearColor(0, 0, 0, 0);
    target->beginRender(true);
    EXPECT_PIXEL(readPixel(5, 5), (Pixel{}), 0) << "cleared";
    rectangle->draw();
    target->endRender();
    // After endRender the read comes from the screen again, still blue although red was drawn at
    // this place in the target.
    EXPECT_PIXEL(readPixel(5, 5), (Pixel{0, 0, 255, 255}), 0) << "the screen untouched";

    clear(0, 0, 0, 0);
    target->drawFullScreen();
    // The rectangle is 10 wide and 20 high, so (5, 15) lies inside, (5, 25) below it and (15, 5)
    // to its right. Upside down, it would sit at the bottom edge and leave (5, 15) empty.
    EXPECT_PIXEL(readPixel(5, 15), (Pixel{255, 0, 0, 255}), 0) << "the right way up";
    EXPECT_PIXEL(readPixel(5, 25), (Pixel{}), 0);
    EXPECT_PIXEL(readPixel(15, 5), (Pixel{}), 0);
}
