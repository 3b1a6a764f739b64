/*
 * Checks that drawing through the batch gives the same pixels as drawing at once. The batch
 * collects quads and draws them when something would break their order or state, or when it is
 * flushed, so the tests look at both the quads still waiting and the pixels read back. They cover
 * a tree of elements drawn both ways, a table of drawing sequences, and textures of one colour,
 * whose batched quads sample a single point.
 */
#include "nxkit/ui/DrawBatch.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/GLState.h"
#include "nxkit/ui/TextureOpacity.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"
#include "tests/ui/render/TestElements.h"

#include <functional>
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
            // Halving the coordinates picks the square: texel (3, 1) takes colour 0 * 2 + 1 = 1,
            // and (2, 2) takes colour 1 * 2 + 1 = 3.
            const uint8_t* c = colors[(y / 2) * 2 + x / 2];
            std::copy(c, c + 4, pixels.begin() + (y * 4 + x) * 4);
        }
    }
    TexturePtr texture = newTexture();
    texture->initWithPixels(pixels.data(), PIXEL_FORMAT_RGBA8888, 4, 4, true, true);
    return texture;
}

// The texture is 2 x 2, so a quad drawn at x covers x and x + 1, and opaque, so normal blending
// leaves its colour exact.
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
    // Counts pixels by their alpha byte, the fourth of each. Without this check two empty frames
    // would pass as equal.
    for (size_t i = 3; i < unbatched.size(); i += 4)
        drawn += unbatched[i] != 0;
    EXPECT_GT(drawn, 500u);
    EXPECT_TRUE(batched == unbatched);
    root->release();
    ZAutoreleasePool::drain();
}

// Whatever happens between two batched quads happens between them on the screen too: the batch draws what it
// collected before a quad of another texture, a draw past the batch, or a change of the state the quads are drawn
// with, and only then.
TEST_F(DrawBatchRenderTest, ABatchKeepsTheOrderOfWhatIsDrawnInIt)
{
    TexturePtr red = solidTexture(255, 0, 0);
    TexturePtr blue = solidTexture(0, 0, 255);
    const Pixel kRed{255, 0, 0, 255};
    const Pixel kBlue{0, 0, 255, 255};
    const Pixel kGreen{0, 255, 0, 255};
    struct At {
        int32_t x = 0;
        Pixel expected;
    };
    struct Case {
        const char* name;
        std::function<void()> draw;
        // The quads still waiting when draw returns, not the number drawn: a switch of texture has
        // already sent the earlier ones out.
        size_t collectedQuads;
        std::vector<At> probes;
    };
    const Case kCases[] = {
        {"two textures each draw their own",
         [&] {
             red->drawAtPoint(false, 0, 0);
             blue->drawAtPoint(false, 10, 0);
         },
         1, {{0, kRed}, {10, kBlue}}},
        {"a texture, another over it, then the first again",
         [&] {
             // Sorting by texture would save a draw but put the first red over the blue; the blue
             // expected at x 0 rules that out.
             red->drawAtPoint(false, 0, 0);
             blue->drawAtPoint(false, 0, 0);
             red->drawAtPoint(false, 10, 0);
         },
         1, {{0, kBlue}, {10, kRed}}},
        {"a solid fill between two quads covers the first only",
         [&] {
             red->drawAtPoint(false, 0, 0);
             // The fill reaches from 0 to 12, so x 10 is red only if the second quad is drawn
             // after it, and x 0 green only if the first was drawn before it.
             drawFilledRect(0, 0, 12, 2, {0, 1, 0, 1});
             red->drawAtPoint(false, 10, 0);
         },
         1, {{0, kGreen}, {10, kRed}}},
        {"a quad collected before a blend change keeps its blending",
         [&] {
             // Red at alpha 0.5 blends over the cleared frame to 0.5 * 255 = 128, with alpha 0.5 *
             // 0.5 * 255 = 64. Drawn late, under GL_ONE and GL_ZERO, it would keep full red. The
             // second blend change sends out the blue quad too, so none is left waiting, and
             // restores the blending that later cases start from.
             TransformStack::instance.pushColor(1, 1, 1, 0.5f);
             red->drawAtPoint(false, 0, 0);
             TransformStack::instance.popColor();
             GLState::current()->setBlendFunc(GL_ONE, GL_ZERO);
             blue->drawAtPoint(false, 10, 0);
             GLState::current()->setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
         },
         0, {{0, {128, 0, 0, 64}}, {10, kBlue}}},
        {"the blending it already has set again keeps collecting",
         [&] {
             red->drawAtPoint(false, 0, 0);
             GLState::current()->setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
             red->drawAtPoint(false, 10, 0);
         },
         2, {{0, kRed}, {10, kRed}}},
        {"an element batching its own quads inside joins the batch",
         [&] {
             red->drawAtPoint(false, 0, 0);
             beginDrawBatch();
             blue->drawAtPoint(false, 10, 0);
             // The inner flush must not draw: both blue quads are then still waiting, which gives
             // 2. Had it drawn the first, the count would be 1.
             flushDrawBatch();
             EXPECT_TRUE(DrawBatch::instance().batchMode) << "the inner flush left the outer batch";
             blue->drawAtPoint(false, 20, 0);
         },
         2, {{0, kRed}, {10, kBlue}, {20, kBlue}}},
        {"quads wholly past an edge of the screen are left out, one reaching into it is kept",
         [&] {
             red->drawAtPoint(false, 0, 0);
             // These quads touch the 64 pixel screen at most along an edge. They must be dropped
             // before their texture is looked at, or the change to blue would send out the first
             // red and leave 1 quad instead of 2. The red one at 63 still covers one column.
             for (const Vector at : {Vector{64, 0}, Vector{-2, 0}, Vector{0, -2}, Vector{0, 64}})
                 blue->drawAtPoint(false, at.x, at.y);
             red->drawAtPoint(false, 63, 0);
         },
         2, {{0, kRed}, {63, kRed}}},
        {"textured vertices drawn past the batch keep their transform",
         [&] {
             red->drawAtPoint(false, 0, 0);
             blue->bind(false);
             // Two triangles that make up a 2 x 2 square. They are drawn at once, after the
             // waiting red quad, so popping the matrix afterwards does not move them from x 30.
             const float points[12] = {2, 0, 0, 0, 2, 2, 0, 0, 0, 2, 2, 2};
             const float coords[12] = {1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1};
             TransformStack::instance.pushMatrix();
             TransformStack::instance.translate(30, 0);
             drawTexturedVertices(points, coords, 6, GL_TRIANGLES, blue->glName, false);
             TransformStack::instance.popMatrix();
         },
         0, {{0, kRed}, {30, kBlue}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        clear(0, 0, 0, 0);
        beginDrawBatch();
        c.draw();
        // A quad is two triangles, 6 vertices of x and y, so 12 floats. This has to be read before
        // the flush.
        EXPECT_EQ(DrawBatch::instance().positions.size(), c.collectedQuads * 12);
        flushDrawBatch();
        EXPECT_FALSE(DrawBatch::instance().batchMode);
        for (const At& at : c.probes)
            EXPECT_PIXEL(readPixel(at.x, 0), at.expected, 1) << "at x " << at.x;
    }
}

// A texture of one colour gives that colour wherever it is sampled: batched, its quads sample one point of it, and
// draw what the whole picture drawn unbatched draws. A texture one texel off one colour is sampled as it is.
TEST_F(DrawBatchRenderTest, AOneColourTextureIsSampledAtOnePointWithTheSamePixels)
{
    // Linear filtering mixes neighbouring texels, so a wrong sampling point would show in the
    // pixels. The default is shared, which is why the end of the test sets it back to nearest.
    Texture2D::setLinearFilterDefault();
    const uint8_t kTexel[4] = {90, 160, 40, 100};
    struct Case {
        const char* name;
        // Index of the texel whose red is changed, or -1 for none. Texel 15 changes byte 60, so a
        // check that stops before the last texel is caught.
        int32_t offTexel;
        bool sampledAtOnePoint;
    };
    const Case kCases[] = {
        {"one colour", -1, true}, {"the first texel off", 0, false}, {"the last texel off", 15, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> pixels(4 * 4 * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = kTexel[i % 4];
        if (c.offTexel >= 0)
            pixels[static_cast<size_t>(c.offTexel) * 4] = 250;
        TexturePtr texture = newTexture();
        texture->initWithPixels(pixels.data(), PIXEL_FORMAT_RGBA8888, 4, 4, true, true);
        std::vector<float> sampled;
        const auto drawn = [&](bool batched) {
            clear(0.1f, 0.15f, 0.2f, 1.0f);
            TransformStack& stack = TransformStack::instance;
            // The 4 x 4 picture becomes 36 x 28 pixels from (3.5, 2.25), so its edges fall between
            // whole pixels and are compared as well.
            stack.pushMultipliedMatrix(Matrix3::translation(3.5f, 2.25f) * Matrix3::scaling(9.0f, 7.0f));
            stack.pushColor(1.0f, 0.5f, 0.75f, 0.8f);
            if (batched)
                beginDrawBatch();
            texture->drawAtPoint(false, 0, 0);
            if (batched) {
                // Copied before the flush, while the quad is still waiting in the batch.
                sampled = DrawBatch::instance().texCoords;
                flushDrawBatch();
            }
            stack.popColor();
            stack.popMatrix();
            return frame();
        };
        const std::vector<uint8_t> whole = drawn(false);
        const std::vector<uint8_t> batched = drawn(true);
        EXPECT_TRUE(batched == whole);
        ASSERT_EQ(sampled.size(), 12u);
        bool onePoint = true;
        // Even entries are compared with the first vertex's u and odd ones with its v; one point
        // means that all six vertices agree.
        for (size_t i = 2; i < sampled.size(); ++i)
            onePoint = onePoint && sampled[i] == sampled[i % 2];
        EXPECT_EQ(onePoint, c.sampledAtOnePoint);
        // Read before the reset deletes the texture. GL may give the same name to a later texture,
        // which must not inherit the one colour mark.
        const uint32_t name = texture->glName;
        texture.reset();
        EXPECT_FALSE(isTextureOneColour(name)) << "a deleted texture's name tells nothing of the next";
    }
    Texture2D::setNearestFilterDefault();
}
