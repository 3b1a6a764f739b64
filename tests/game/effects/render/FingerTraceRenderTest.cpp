#include "game/effects/FingerTraceSystem.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/ImageResources.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"

#include <vector>

using FingerTraceRenderTest = RenderTest;

namespace {

struct TraceProbe {
    const char* name = nullptr;
    int32_t x = 0, y = 0;
    Pixel expected;
};

/// A traces atlas of 8 x 8 quads, as far as the tail pictures: the tiles red,
/// the fresh tail green, the worn tails blue, the rest empty.
TexturePtr makeTracesAtlas()
{
    const int32_t quads = FingerTraceSystem::FIRST_TAIL_QUAD + FingerTraceSystem::TAIL_COUNT;
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8 * quads; ++x) {
            const int32_t quad = x / 8;
            if (quad < FingerTraceSystem::FIRST_TILE_QUAD)
                pixels.insert(pixels.end(), {0, 0, 0, 0});
            else if (quad < FingerTraceSystem::FIRST_TAIL_QUAD)
                pixels.insert(pixels.end(), {255, 0, 0, 255});
            else if (quad == FingerTraceSystem::FIRST_TAIL_QUAD)
                pixels.insert(pixels.end(), {0, 255, 0, 255});
            else
                pixels.insert(pixels.end(), {0, 0, 255, 255});
        }
    }
    TexturePtr texture = newTexture();
    texture->initWithPixels(pixels.data(), PIXEL_FORMAT_RGBA8888, 8 * quads, 8, true, true);
    texture->resource = IMG_TRACES;
    texture->reserveQuads(quads);
    for (int32_t n = 0; n < quads; ++n)
        texture->setQuad(Rect{float(n) * 8, 0, 8, 8}, false, 7, n, 1.0f);
    return texture;
}

} // namespace

// Without the traces atlas a swipe leaves a white strip along its path that is
// gone after its lifetime; two traces of one finger are not joined.
TEST_F(FingerTraceRenderTest, StripAlongTheSwipeFadesOut)
{
    FingerTraceSystem* traces = FingerTraceSystem::create();
    traces->addPoint(0, {4.0f, 20.0f});
    traces->addPoint(0, {60.0f, 20.0f});
    traces->endTrace(0);
    traces->addPoint(0, {60.0f, 50.0f});
    traces->addPoint(0, {30.0f, 50.0f});
    traces->draw();
    const Pixel white{255, 255, 255, 255};
    const Pixel nothing{0, 0, 0, 0};
    const TraceProbe fresh[] = {{"on the first trace", 32, 20, white},
                           {"on the second trace", 45, 50, white},
                           {"beside the trace", 32, 30, nothing},
                           {"between the traces", 60, 35, nothing}};
    for (const TraceProbe& p : fresh) {
        SCOPED_TRACE(p.name);
        EXPECT_PIXEL(readPixel(p.x, p.y), p.expected, 2);
    }
    traces->update(FingerTraceSystem::LIFETIME);
    clear(0, 0, 0, 0);
    traces->draw();
    EXPECT_PIXEL(readPixel(32, 20), nothing, 0);
}

// With the atlas the strip shows its pictures: the oldest segment the tail,
// which wears down to a later tail picture as it fades, the rest the tiles.
TEST_F(FingerTraceRenderTest, StripShowsTheAtlasTilesAndTail)
{
    TexturePtr atlas = makeTracesAtlas();
    // as the scene draws: premultiplied colour
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ImageResources::texture = [&atlas](int64_t resource) { return resource == IMG_TRACES ? atlas.get() : nullptr; };
    FingerTraceSystem* traces = FingerTraceSystem::create();
    traces->addPoint(3, {4.0f, 20.0f});
    traces->addPoint(3, {40.0f, 20.0f});
    traces->addPoint(3, {76.0f, 20.0f});
    traces->draw();
    const TraceProbe fresh[] = {{"the tail", 22, 20, {0, 255, 0, 255}},
                           {"a tile", 58, 20, {255, 0, 0, 255}},
                           {"beside the strip", 40, 30, {0, 0, 0, 0}}};
    for (const TraceProbe& p : fresh) {
        SCOPED_TRACE(p.name);
        EXPECT_PIXEL(readPixel(p.x, p.y), p.expected, 2);
    }

    traces->update(FingerTraceSystem::LIFETIME * 0.5f);
    clear(0, 0, 0, 0);
    traces->draw();
    ImageResources::texture = nullptr;
    const Pixel worn = readPixel(22, 20);
    EXPECT_PIXEL(worn, (Pixel{0, 0, 128, 128}), 4) << "the worn tail picture, half faded";
}
