#include "game/effects/Candy.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ImageResources.h"
#include "tests/game/scene/render/SceneRender.h"
#include "tests/ui/TestTextures.h"

namespace {

const Pixel kBlue{0, 0, 255, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kWhite{255, 255, 255, 255};
const Pixel kGreen{0, 255, 0, 255};

/// A candies atlas of 8 x 8 cells: the default skin's bottom blue and half as
/// large again, its main red, its top white and a quarter the size; the marmalade
/// main green; every other picture empty.
TexturePtr makeCandiesAtlas()
{
    struct Cell {
        int32_t quad;
        uint8_t rgb[3];
        float size;
    };
    const Cell cells[] = {{0, {0, 0, 255}, 1.5f}, {1, {255, 0, 0}, 1.0f}, {14, {255, 255, 255}, 0.25f},
                          {19, {0, 255, 0}, 1.0f}};
    const int32_t quads = 54;
    std::vector<uint8_t> pixels(static_cast<size_t>(8 * quads * 8 * 4), 0);
    for (const Cell& cell : cells) {
        for (int32_t y = 0; y < 8; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                uint8_t* p = &pixels[static_cast<size_t>((y * 8 * quads + cell.quad * 8 + x) * 4)];
                p[0] = cell.rgb[0];
                p[1] = cell.rgb[1];
                p[2] = cell.rgb[2];
                p[3] = 255;
            }
        }
    }
    TexturePtr texture = newTexture();
    texture->initWithPixels(pixels.data(), PIXEL_FORMAT_RGBA8888, 8 * quads, 8, true, true);
    texture->resource = IMG_CANDIES;
    texture->reserveQuads(quads);
    for (int32_t n = 0; n < quads; ++n) {
        float size = 1.0f;
        for (const Cell& cell : cells)
            size = cell.quad == n ? cell.size : size;
        texture->setQuad(Rect{float(n) * 8, 0, 8, 8}, false, 7, n, size);
    }
    return texture;
}

} // namespace

class CandySkinRenderTest : public SceneRenderTest {};

// With the candies atlas the candy shows its skin's pictures stacked bottom to
// top, the main one spanning the body; another skin swaps the pictures; an
// unknown skin is the default one.
TEST_F(CandySkinRenderTest, SkinPicturesStackOverTheBody)
{
    TexturePtr atlas = makeCandiesAtlas();
    ImageResources::texture = [&atlas](int64_t resource) { return resource == IMG_CANDIES ? atlas.get() : nullptr; };
    scene->loadLevel(parseLevel(readTextFile(kMaps / "starter.xml")));
    step(60);
    auto* candy = static_cast<Candy*>(scene->getList(GameScene::CANDIES)->objectAtIndex(0));
    const int32_t x = static_cast<int32_t>(candy->x);
    const int32_t y = static_cast<int32_t>(candy->y);
    render();
    expectProbes({{"the top picture at the centre", x + 4, y + 4, kWhite},
                  {"the main picture", x + 20, y + 4, kRed},
                  {"the bottom picture beyond the body", x + 36, y + 4, kBlue},
                  {"beyond the bottom picture", x + 50, y + 4, kNothing}});

    candy->setSkin(ZString::createWithCString("candyskin2"));
    EXPECT_EQ(candy->getSkinQuad(2), 23);
    render();
    expectProbes({{"the marmalade main picture", x + 4, y + 4, kGreen}, {"no bottom", x + 36, y + 4, kNothing}});

    candy->setSkin(ZString::createWithCString("candyskin6"));
    EXPECT_EQ(candy->getSkin(), 0);
    EXPECT_EQ(candy->getSkinQuad(3), -1);
    ImageResources::texture = nullptr;
}
