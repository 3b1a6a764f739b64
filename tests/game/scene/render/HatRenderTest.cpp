#include "game/economy/PurchaseHelper.h"
#include "game/elements/Gubbo.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/ImageResources.h"
#include "tests/game/BundleResources.h"
#include "tests/game/scene/render/SceneRender.h"
#include "tests/ui/TestTextures.h"

namespace {

const Pixel kRed{255, 0, 0, 255};
const Pixel kBlue{0, 0, 255, 255};
const Pixel kGreen{0, 255, 0, 255};
const int32_t kGubboQuads = 83;
const int32_t kCell = 48;
const int32_t kColumns = 10;

/// The character's atlas in cells of 48 px, ten a row: the first hat's front red, its back blue,
/// the second hat's front green; every other picture empty.
TexturePtr makeGubboAtlas()
{
    struct Cell {
        ResourceId quad;
        uint8_t rgb[3];
    };
    const Cell cells[] = {{IMG_GUBBO_hat_front_kefia, {255, 0, 0}},
                          {IMG_GUBBO_hat_back_kefia, {0, 0, 255}},
                          {IMG_GUBBO_hat_front_lamb, {0, 255, 0}}};
    const int32_t width = kCell * kColumns;
    const int32_t height = kCell * (kGubboQuads / kColumns + 1);
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 0);
    for (const Cell& cell : cells) {
        const int32_t n = static_cast<int32_t>(cell.quad.value & 0xFFFF);
        for (int32_t y = 0; y < kCell; ++y) {
            for (int32_t x = 0; x < kCell; ++x) {
                const int32_t px = (n % kColumns) * kCell + x;
                const int32_t py = (n / kColumns) * kCell + y;
                uint8_t* p = &pixels[static_cast<size_t>((py * width + px) * 4)];
                p[0] = cell.rgb[0];
                p[1] = cell.rgb[1];
                p[2] = cell.rgb[2];
                p[3] = 255;
            }
        }
    }
    TexturePtr texture = newTexture();
    texture->initWithPixels(pixels.data(), PIXEL_FORMAT_RGBA8888, width, height, true, true);
    texture->resource = IMG_GUBBO;
    texture->reserveQuads(kGubboQuads);
    for (int32_t n = 0; n < kGubboQuads; ++n)
        texture->setQuad(Rect{float(n % kColumns * kCell), float(n / kColumns * kCell), float(kCell), float(kCell)},
                         false, 7, n, 1.0f);
    return texture;
}

/// The character's element file comes from the generated bundle, its atlas from the test.
class HatRenderTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        ASSERT_TRUE(bundle.load(FL_GUBBO));
        atlas = makeGubboAtlas();
        ImageResources::texture = [this](int64_t resource) { return resource == IMG_GUBBO ? atlas.get() : nullptr; };
    }

    void TearDown() override
    {
        SceneRenderTest::TearDown();
        ImageResources::texture = nullptr;
    }

    BundleResources bundle;
    TexturePtr atlas;
};

} // namespace

// The first hat sits on the head over the drawn body, its front over its back; a hat
// selected during the level shows at the next frame; the holders' own art never shows.
TEST_F(HatRenderTest, TheSelectedHatIsDrawnOnTheHead)
{
    scene->loadLevel(parseLevel("<map><layer name=\"Objects\"><gubbo id=\"gubbo\" x=\"160\" y=\"300\"/>"
                                "</layer></map>"));
    step(1);
    auto* gubbo = static_cast<Gubbo*>(scene->getList(GameScene::GUBBOS)->objectAtIndex(0));
    const int32_t x = static_cast<int32_t>(gubbo->x);
    const int32_t y = static_cast<int32_t>(gubbo->y);
    render();
    // the back part sits 2 px lower than the front part
    expectProbes({{"the front over the back", x, y - 46, kRed}, {"the back under the front's edge", x, y - 21, kBlue}});

    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat2"), PurchaseHelper::Selected, false);
    step(1);
    render();
    expectProbes({{"the second hat's front", x, y - 46, kGreen}});
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat2"), PurchaseHelper::Owned, false);
}
