#include "nxkit/ui/DrawBatch.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"
#include "tests/ui/render/TestElements.h"

#include <vector>

namespace {

class DrawBatchRenderTest : public RenderTest {};

/// A 4 x 4 texture of four coloured 2 x 2 squares, one texel partly transparent.
TexturePtr checkerTexture()
{
    std::vector<uint8_t> pixels(4 * 4 * 4);
    const uint8_t colors[4][4] = {{200, 40, 0, 255}, {0, 160, 80, 255}, {20, 20, 240, 255}, {100, 100, 100, 200}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const uint8_t* c = colors[(y / 2) * 2 + x / 2];
            std::copy(c, c + 4, pixels.begin() + (y * 4 + x) * 4);
        }
    }
    TexturePtr texture = newTexture();
    texture->initWithPixels(pixels.data(), PIXEL_FORMAT_RGBA8888, 4, 4, true, true);
    return texture;
}

TexturePtr solidTexture(uint8_t r, uint8_t g, uint8_t b)
{
    const uint8_t pixels[16] = {r, g, b, 255, r, g, b, 255, r, g, b, 255, r, g, b, 255};
    TexturePtr texture = newTexture();
    texture->initWithPixels(pixels, PIXEL_FORMAT_RGBA8888, 2, 2, true, true);
    return texture;
}

} // namespace

TEST_F(DrawBatchRenderTest, BatchedTreeDrawsTheSamePixelsAsUnbatched)
{
    TexturePtr texture = checkerTexture();
    BatchingElement* root = BatchingElement::create();
    root->retain();
    struct Child {
        float x = 0.0f, y = 0.0f, scale = 0.0f;
        RGBAColor color;
    };
    const Child kChildren[] = {
        {2, 2, 1, {1, 1, 1, 1}},          {10, 3, 2, {1, 0.25f, 1, 1}},  {30, 8, 3, {0.75f, 1, 0.5f, 0.75f}},
        {5, 30, 4, {1, 1, 1, 0.25f}},    {40, 40, 5, {0.5f, 0.5f, 1, 1}}, {20, 50, 1, {1, 1, 1, 1}},
    };
    for (const Child& c : kChildren) {
        TextureElement* child = TextureElement::create(texture.get());
        child->x = c.x;
        child->y = c.y;
        child->scaleX = c.scale;
        child->scaleY = c.scale;
        child->color = c.color;
        child->blendingMode = BLENDING_UNCHANGED;
        root->addChild(child);
    }
    root->x = 1;
    root->y = 2;

    root->batched = false;
    root->draw();
    const std::vector<uint8_t> unbatched = frame();
    clear(0, 0, 0, 0);
    root->batched = true;
    root->draw();
    const std::vector<uint8_t> batched = frame();

    EXPECT_FALSE(DrawBatch::instance().batchMode);
    size_t drawn = 0;
    for (size_t i = 3; i < unbatched.size(); i += 4)
        drawn += unbatched[i] != 0;
    EXPECT_GT(drawn, 500u);
    EXPECT_TRUE(batched == unbatched);
    root->release();
    ZAutoreleasePool::drain();
}

TEST_F(DrawBatchRenderTest, ABatchDrawsEverythingWithItsLastTexture)
{
    TexturePtr red = solidTexture(255, 0, 0);
    TexturePtr blue = solidTexture(0, 0, 255);
    beginDrawBatch();
    red->drawAtPoint(false, 0, 0);
    blue->drawAtPoint(false, 10, 0);
    flushDrawBatch();
    EXPECT_PIXEL(readPixel(0, 0), (Pixel{0, 0, 255, 255}), 0);
    EXPECT_PIXEL(readPixel(10, 0), (Pixel{0, 0, 255, 255}), 0);
}
