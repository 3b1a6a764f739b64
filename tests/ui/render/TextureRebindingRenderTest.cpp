/*
 * Draws three one-colour textures, replaces the GL context under them and checks that the same
 * objects draw the same colours again. A static hook maps a resource number back to its PNG on
 * disk. After the loss the shaders are relinked and the textures invalidated, then the test steps
 * the rebinding one call at a time before it draws again.
 */
#include "nxkit/ui/TextureRebindingTracker.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Shader.h"
#include "nxkit/ui/SolidShader.h"
#include "nxkit/ui/TexturedShader.h"
#include "tests/ui/TestPng.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"

#include <map>
#include <string>
#include <vector>

namespace {

class TextureRebindingRenderTest : public RenderTest {
protected:
    void TearDown() override
    {
        // The hook captures the test's local file map by reference, so it must not outlive the
        // test body.
        Texture2D::resourceFilePath = nullptr;
        RenderTest::TearDown();
    }
};

std::string writeSolidPng(const std::string& name, uint8_t r, uint8_t g, uint8_t b)
{
    TestPng png;
    png.width = 2;
    png.height = 2;
    // PNG colour type 2 is RGB without alpha: four pixels make 12 sample bytes and load as opaque.
    png.colorType = 2;
    for (int i = 0; i < 4; ++i)
        png.samples.insert(png.samples.end(), {r, g, b});
    const std::string path = testFilePath(name);
    writeTestFile(path, encodeTestPng(png));
    return path;
}

/// As the resource manager makes a texture: init from the file, set the
/// resource, register.
TexturePtr resourceTexture(int64_t resource, const std::string& path)
{
    TexturePtr texture = newTexture();
    texture->initWithFile(ZString::createWithUtf8(path.c_str()), true, PIXEL_FORMAT_RGBA8888);
    texture->resource = resource;
    texture->registerForRebinding();
    ZAutoreleasePool::drain();
    return texture;
}

} // namespace

TEST_F(TextureRebindingRenderTest, LostContextRelinksShadersAndRebindsOneTexturePerFrame)
{
    const std::map<int64_t, std::string> files = {
        {1, writeSolidPng("red.png", 255, 0, 0)},
        {2, writeSolidPng("green.png", 0, 255, 0)},
        {3, writeSolidPng("blue.png", 0, 0, 255)},
    };
    Texture2D::resourceFilePath = [&](int64_t resource) {
        auto it = files.find(resource);
        return it == files.end() ? std::string() : it->second;
    };
    std::vector<TexturePtr> textures;
    // A std::map iterates in key order, so textures[0..2] are resources 1, 2 and 3, registered in
    // that order. kColors and the frame loop below rely on it.
    for (const auto& [resource, path] : files)
        textures.push_back(resourceTexture(resource, path));
    const Pixel kColors[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (int i = 0; i < 3; ++i)
        textures[i]->drawAtPoint(false, 10.0f * i, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_PIXEL(readPixel(10 * i, 0), kColors[i], 0);
    SolidShader* solid = SolidShader::getInstance();
    ASSERT_TRUE(glIsProgram(solid->program));

    // the context goes away with every program and texture in it
    ASSERT_TRUE(replaceRenderContext());
    // A new context starts with default GL state, so the viewport and blending are set again
    // before drawing.
    setRenderViewport();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsProgram(solid->program));

    Shader::relinkAll();
    for (Shader* shader : Shader::registry())
        EXPECT_TRUE(glIsProgram(shader->program)) << shader->className();
    EXPECT_EQ(TextureRebinding::invalidateAll(), 3);
    for (const TexturePtr& texture : textures) {
        EXPECT_EQ(texture->glName, Texture2D::kNoName);
        EXPECT_EQ(texture->pixels, nullptr);
    }

    // one texture a frame, in registration order, until the first false
    const bool kMore[3] = {true, true, false};
    // After frame 1, for example, textures 0 and 1 have pixels, texture 2 has none and the call
    // answered true.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        EXPECT_EQ(TextureRebinding::rebindNext(), kMore[frame]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(textures[i]->pixels != nullptr, i <= frame) << "texture " << i;
    }

    clear(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        textures[i]->drawAtPoint(false, 10.0f * i, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_PIXEL(readPixel(10 * i, 0), kColors[i], 0);
    EXPECT_FALSE(TextureRebinding::rebindNext());
}
