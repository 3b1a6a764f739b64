/*
 * Checks how shaders are linked, cached, registered and relinked, and what the solid and textured
 * ones leave in the colour and stencil buffers. The tests compare Shader's own static state, the
 * registry and the cached current program, with what GL reports or with pixels read back. That
 * state outlives a single test, as do the shaders from getInstance(), so a test that makes a
 * shader of its own releases it. Tests that change blending, the stencil test or the tint put them
 * back at their end.
 */
#include "nxkit/ui/Shader.h"

#include "nxkit/ui/ColoredTexturedShader.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/ShaderSources.h"
#include "nxkit/ui/SolidShader.h"
#include "nxkit/ui/TexturedShader.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"

#include <algorithm>
#include <vector>

namespace {

class ShaderRenderTest : public RenderTest {};

// Asks GL itself rather than Shader::currentProgram, so a test can tell when the cache and the
// real state disagree.
GLuint glCurrentProgram()
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return static_cast<GLuint>(program);
}

/// Two texels side by side: alpha 8 (0.031, under the mask's 0.04) and 13 (0.051).
TexturePtr faintTexture()
{
    // Colour equals alpha in each texel, so with blending off a kept texel reads back as the same
    // value four times. The bottom row is fully transparent.
    const uint8_t pixels[16] = {8, 8, 8, 8, 13, 13, 13, 13, 0, 0, 0, 0, 0, 0, 0, 0};
    TexturePtr texture = newTexture();
    texture->initWithPixels(pixels, PIXEL_FORMAT_RGBA8888, 2, 2, true, true);
    return texture;
}

// Searches by address and never looks into the shader, so it can also be asked about one that has
// just been released.
bool registered(Shader* shader)
{
    const auto& shaders = Shader::registry();
    return std::find(shaders.begin(), shaders.end(), shader) != shaders.end();
}

} // namespace

TEST_F(ShaderRenderTest, UseSkipsTheCurrentProgramUntilRelinked)
{
    SolidShader* shader = SolidShader::getInstance();
    ASSERT_NE(shader->program, 0u);
    Shader::use(shader);
    EXPECT_EQ(glCurrentProgram(), shader->program);
    glUseProgram(0); // behind the cache's back
    // The cache still names this program, so use() makes no GL call and the 0 set above stays
    // current.
    Shader::use(shader);
    EXPECT_EQ(glCurrentProgram(), 0u);

    // Relinking replaces the programs, so the cached one has to be forgotten too; otherwise the
    // next use() could skip glUseProgram() and leave GL without the new program.
    Shader::relinkAll();
    EXPECT_EQ(Shader::currentProgram, 0u);
    ASSERT_NE(shader->program, 0u);
    Shader::use(shader);
    EXPECT_EQ(glCurrentProgram(), shader->program);
}

TEST_F(ShaderRenderTest, EachTexturedVariantIsBuiltOnceByItsOwnFirstCall)
{
    TexturedShader* masked = TexturedShader::getInstance(true);
    TexturedShader* plain = TexturedShader::getInstance(false);
    // Counted once both variants exist, so a later getInstance() that built another shader would
    // raise it.
    const size_t count = Shader::registry().size();
    EXPECT_EQ(TexturedShader::getInstance(true), masked);
    EXPECT_EQ(TexturedShader::getInstance(false), plain);
    EXPECT_EQ(Shader::registry().size(), count);
    EXPECT_NE(plain, masked);
    EXPECT_NE(plain->program, 0u);
    EXPECT_NE(masked->program, 0u);
    EXPECT_TRUE(registered(plain));
    EXPECT_TRUE(registered(masked));
}

TEST_F(ShaderRenderTest, MaskDiscardsFaintFragmentsColourAndStencil)
{
    TexturePtr texture = faintTexture();
    struct Case {
        const char* name;
        bool mask;
        bool faintKept;
    };
    const Case kCases[] = {{"plain keeps both", false, true}, {"mask drops alpha 0.03", true, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        clear(0, 1, 0, 1);
        // With blending off a kept texel replaces the green outright: the faint one reads 8, 8, 8,
        // 8 instead of a mix with the background.
        glDisable(GL_BLEND);
        glEnable(GL_STENCIL_TEST);
        // Each fragment passes and writes 1 over the cleared 0. A discarded fragment writes
        // neither colour nor stencil, which is how the mask shows up in both buffers.
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        texture->drawAtPoint(c.mask, 0, 0);
        EXPECT_PIXEL(readPixel(0, 0), c.faintKept ? (Pixel{8, 8, 8, 8}) : (Pixel{0, 255, 0, 255}), 0);
        EXPECT_PIXEL(readPixel(1, 0), (Pixel{13, 13, 13, 13}), 0);

        // paint white only where the stencil was written
        glStencilFunc(GL_EQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        drawFilledRect(0, 0, 4, 4, RGBAColor{1, 1, 1, 1});
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        // White here means that the faint fragment had set the stencil, green that it was
        // discarded before it could.
        EXPECT_PIXEL(readPixel(0, 0), c.faintKept ? (Pixel{255, 255, 255, 255}) : (Pixel{0, 255, 0, 255}), 0);
        EXPECT_PIXEL(readPixel(1, 0), (Pixel{255, 255, 255, 255}), 0);
        // Inside the 4 x 4 rectangle but outside the 2 x 2 texture: the stencil is still 0 there,
        // so the white is held back.
        EXPECT_PIXEL(readPixel(3, 3), (Pixel{0, 255, 0, 255}), 0);
    }
}

TEST_F(ShaderRenderTest, TintReachesBothTexturedKindsWithoutErrors)
{
    const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    TexturePtr texture = newTexture();
    texture->initWithPixels(white, PIXEL_FORMAT_RGBA8888, 2, 2, true, true);
    // Two triangles sharing the diagonal from (0, 0) to (2, 2), six x, y pairs in all. The texture
    // coordinates below are the same corners halved.
    const float points[12] = {2, 0, 0, 0, 2, 2, 0, 0, 0, 2, 2, 2};
    const float coords[12] = {1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1};
    struct Case {
        const char* name;
        TexturedShader* shader;
    };
    const Case kCases[] = {
        {"colour uniform", TexturedShader::getInstance(false)},
        {"constant colour attribute", ColoredTexturedShader::getInstance()},
    };
    glDisable(GL_BLEND);
    TransformStack::instance.pushColor(1.0f, 0.0f, 0.2f, 0.6f);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        clear(0, 0, 0, 0);
        drawTexturedVerticesWithShader(points, coords, 6, GL_TRIANGLES, texture->glName, c.shader);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // White times the tint gives the tint itself: 0.2 * 255 = 51 and 0.6 * 255 = 153. Red
        // stays 255, so the shaders do not multiply the colour by its alpha.
        EXPECT_PIXEL(readPixel(1, 1), (Pixel{255, 0, 51, 153}), 1);
    }
    TransformStack::instance.popColor();
    glEnable(GL_BLEND);
}

TEST_F(ShaderRenderTest, AFailedShaderStaysRegisteredAndCanRelink)
{
    Shader* shader = new Shader();
    {
        RecordingLogObserver log;
        shader->initWithSources(ShaderSources::kPlainVertex, "#version 100\nvoid main() { broken }");
        EXPECT_TRUE(log.contains("Shader does not compile"));
    }
    EXPECT_EQ(shader->program, 0u);
    EXPECT_TRUE(registered(shader));
    // Only the stored source is replaced. relinkAll() builds from the stored sources of registered
    // shaders, so it reaches this one because the failure left it in the registry.
    shader->fragmentSource = ShaderSources::kSolidFragment;
    Shader::relinkAll();
    EXPECT_NE(shader->program, 0u);
    // Drops the reference held since new. The shader has to leave the registry with it, or a later
    // relinkAll() would reach a deleted object.
    shader->release();
    EXPECT_FALSE(registered(shader));
}

// Contexts share no objects: a shader used in a second context links a program of its own there, and the first
// context keeps drawing with its own; a context made anew where an old one was links again.
TEST_F(ShaderRenderTest, EachContextDrawsWithItsOwnPrograms)
{
    // Viewport and clear are part of the square because GL state belongs to a context: what
    // SetUp() set in the shared one does not carry over to a new one.
    const auto redSquare = [] {
        setRenderViewport();
        clear(0, 0, 0, 1);
        drawFilledRect(0, 0, 4, 4, RGBAColor{1, 0, 0, 1});
        return readPixel(1, 1);
    };
    const Pixel red{255, 0, 0, 255};
    EXPECT_PIXEL(redSquare(), red, 0);
    {
        SCOPED_TRACE("a second context");
        // Current from here on, and destroyed at the end of this block. The shared context must
        // then be made current again before any further GL call.
        std::unique_ptr<GLContext> second = newRenderContext(kRenderSize, kRenderSize);
        ASSERT_NE(second, nullptr);
        EXPECT_PIXEL(redSquare(), red, 0);
    }
    {
        SCOPED_TRACE("the first again, after the second is gone");
        ASSERT_TRUE(useRenderContext());
        EXPECT_PIXEL(redSquare(), red, 0);
    }
    {
        SCOPED_TRACE("the first dropped and made anew");
        ASSERT_TRUE(replaceRenderContext());
        EXPECT_PIXEL(redSquare(), red, 0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
