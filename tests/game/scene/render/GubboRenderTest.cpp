#include "game/shell/PurchaseHelper.h"
#include "game/effects/HatParts.h"
#include "game/elements/Gubbo.h"
#include "game/shell/HatEvents.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ImageResources.h"
#include "tests/game/BundleResources.h"
#include "tests/game/scene/render/SceneRender.h"
#include "tests/ui/TestTextures.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

const Pixel kGubboRenderRed{255, 0, 0, 255};
const Pixel kGubboRenderBlue{0, 0, 255, 255};
const Pixel kGubboRenderGreen{0, 255, 0, 255};
const Pixel kGrey{128, 128, 128, 255};

struct AtlasCell {
    ResourceId quad;
    uint8_t rgb[3]{};
};

/// An atlas of the resource in cells of one size, ten a row: the listed cells filled with their
/// colours, every other picture empty.
TexturePtr makeAtlas(int64_t resource, int32_t quads, int32_t cellWidth, int32_t cellHeight,
                     std::initializer_list<AtlasCell> cells)
{
    const int32_t columns = std::min(quads, 10);
    const int32_t width = cellWidth * columns;
    const int32_t height = cellHeight * ((quads + columns - 1) / columns);
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 0);
    for (const AtlasCell& cell : cells) {
        const int32_t n = static_cast<int32_t>(cell.quad.value & 0xFFFF);
        for (int32_t y = 0; y < cellHeight; ++y) {
            for (int32_t x = 0; x < cellWidth; ++x) {
                const int32_t px = (n % columns) * cellWidth + x;
                const int32_t py = (n / columns) * cellHeight + y;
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
    texture->resource = resource;
    texture->reserveQuads(quads);
    for (int32_t n = 0; n < quads; ++n)
        texture->setQuad(Rect{float(n % columns * cellWidth), float(n / columns * cellHeight), float(cellWidth),
                              float(cellHeight)},
                         false, 7, n, 1.0f);
    return texture;
}

/// The character's and the portal's element files come from the generated bundle, their atlases
/// from the test: the figure's body grey, the first hat's front red, its back blue, the second hat's front green; the
/// portal's back light red, its front glow green.
class GubboRenderTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        gubboAtlas = makeAtlas(IMG_GUBBO, 83, 48, 48,
                               {{IMG_GUBBO_body_01, {128, 128, 128}},
                                {IMG_GUBBO_hat_front_kefia, {255, 0, 0}},
                                {IMG_GUBBO_hat_back_kefia, {0, 0, 255}},
                                {IMG_GUBBO_hat_front_lamb, {0, 255, 0}}});
        teleportAtlas = makeAtlas(IMG_TELEPORT, 5, 240, 200,
                                  {{IMG_TELEPORT_light, {255, 0, 0}}, {IMG_TELEPORT_more_light, {0, 255, 0}}});
        ImageResources::texture = [this](int64_t resource) {
            return resource == IMG_GUBBO ? gubboAtlas.get() : resource == IMG_TELEPORT ? teleportAtlas.get() : nullptr;
        };
        ImageResources::loadedTexture = ImageResources::texture;
        // the element files' pictures take their textures as they load
        ASSERT_TRUE(bundle.load(FL_GUBBO));
        ASSERT_TRUE(bundle.load(FL_TELEPORT));
    }

    void TearDown() override
    {
        SceneRenderTest::TearDown();
        ImageResources::texture = nullptr;
        ImageResources::loadedTexture = nullptr;
        customizedHatPart = nullptr;
    }

    Gubbo* loadCharacterAt(int32_t x, int32_t y)
    {
        scene->loadLevel(parseLevel("<map><layer name=\"Objects\"><gubbo id=\"gubbo\" x=\"" + std::to_string(x / 2) +
                                    "\" y=\"" + std::to_string(y / 2) + "\"/></layer></map>"));
        auto* gubbo = static_cast<Gubbo*>(scene->getList(GameScene::GUBBOS)->objectAtIndex(0));
        // the character falls under gravity; these tests look at its drawing, so it stays put
        gubbo->body->SetType(b2_staticBody);
        step(1);
        return gubbo;
    }

    BundleResources bundle;
    TexturePtr gubboAtlas;
    TexturePtr teleportAtlas;
};

} // namespace

// The first hat sits on the head over the figure's body, its front over its back; a hat
// selected during the level shows at the next frame; the holders' own art never shows. Each hat
// is announced once when it comes into view.
TEST_F(GubboRenderTest, TheSelectedHatIsDrawnOnTheHead)
{
    // the first hat's pictures come from the seasonal customizations: here one that dresses its front and back
    customizedHatPart = [](int32_t part) -> BaseElement* {
        if (part != HAT_FRONT && part != HAT_BACK)
            return nullptr;
        return Image::createWithQuad(part == HAT_FRONT ? IMG_GUBBO_hat_front_kefia : IMG_GUBBO_hat_back_kefia);
    };
    int32_t announced = 0;
    NX3::Subscription shown = NX3::getEventBus()->subscribeVoid<mok2::hats::events::Shown>(
        [&announced](const mok2::hats::events::Shown&) { ++announced; });
    Gubbo* gubbo = loadCharacterAt(320, 600);
    EXPECT_EQ(announced, 0) << "not before it is drawn";
    // the hat sits on the figure, which stands a little off the body's centre
    const int32_t x = static_cast<int32_t>(gubbo->x + gubbo->getFigure()->translateX);
    const int32_t y = static_cast<int32_t>(gubbo->y + gubbo->getFigure()->translateY);
    render();
    // the holders stand on the crown of the head, 22 px above the figure's centre, and the back part sits 2 px lower
    // than the front part
    expectProbes({{"the front over the back", x, y - 68, kGubboRenderRed},
                  {"the back under the front's edge", x, y - 43, kGubboRenderBlue},
                  {"the figure's own body under the hat", x, y + 20, kGrey}});
    EXPECT_EQ(announced, 1);
    step(1);
    render();
    EXPECT_EQ(announced, 1) << "once while it stays in view";

    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat2"), PurchaseHelper::Selected, false);
    step(1);
    render();
    expectProbes({{"the second hat's front", x, y - 68, kGubboRenderGreen}});
    EXPECT_EQ(announced, 2) << "the new hat";
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat2"), PurchaseHelper::Owned, false);
}

// The open portal's back light shows beside the character and under it, its glow adds over it.
TEST_F(GubboRenderTest, ThePortalOpensBehindTheCharacterWithItsGlowOverIt)
{
    Gubbo* gubbo = loadCharacterAt(320, 600);
    const int32_t x = static_cast<int32_t>(gubbo->x);
    const int32_t y = static_cast<int32_t>(gubbo->y);
    render();
    const Pixel body = readPixel(x, y + 20);
    expectProbes({{"no portal before the power-up", x + 80, y, kNothing}});

    scene->setPowerUpMode(GameScene::POWER_UP_TELEPORT, true);
    step(40);
    render();
    const Pixel glowOverBody{body.r, 255, body.b, 255};
    expectProbes({{"the back light beside the character", x + 80, y, Pixel{255, 255, 0, 255}},
                  {"the glow added over the body", x, y + 20, glowOverBody}});
}
