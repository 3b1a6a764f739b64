#include "game/elements/Magnet.h"
#include "tests/game/elements/render/GadgetArtRender.h"

#include <algorithm>

namespace {

// the sample bundle's magnet: a red horseshoe with light poles
const Pixel kMagnetRed{204, 34, 34, 255};
const Pixel kMagnetPole{221, 221, 238, 255};

class MagnetRenderTest : public GadgetArtRenderTest {};

} // namespace

// A magnet is its element file's figure over the atlas: off, a horseshoe open towards where it faces; tapped on,
// its glow adds light around it once the switch-on clip has led to the on clip.
TEST_F(MagnetRenderTest, AMagnetShowsItsHorseshoeAndGlowsWhenOn)
{
    loadArt({IMG_MAGNET, FL_MAGNET});
    // no candy: the magnet keeps facing up
    loadObjects(R"(<magnet id="m" x="160" y="250"/>)");
    auto* magnet = first<Magnet>(GameScene::MAGNETS);
    render();
    const Pixel backdrop = readPixel(320, 300);
    EXPECT_PIXEL(around(magnet, 15.0f, 90.0f), kMagnetRed, 3) << "the bend below";
    EXPECT_PIXEL(readPixel(static_cast<int32_t>(magnet->x) - 15, static_cast<int32_t>(magnet->y) - 14), kMagnetPole, 3)
        << "the left pole";
    EXPECT_PIXEL(around(magnet, 12.0f, 270.0f), backdrop, 3) << "the opening between the poles";
    EXPECT_PIXEL(around(magnet, 30.0f, 0.0f), backdrop, 3) << "no glow while off";

    NX::Touch touch;
    touch.x = magnet->x;
    touch.y = magnet->y + 25.0f;
    ASSERT_TRUE(magnet->onTouchDown(touch));
    for (int32_t i = 0; i < 600 && magnet->getClip() != Magnet::CLIP_ON; ++i)
        step(1);
    ASSERT_EQ(magnet->getClip(), Magnet::CLIP_ON);
    render();
    const Pixel glow = around(magnet, 30.0f, 0.0f);
    EXPECT_GE(glow.b, std::min(255, backdrop.b + 30)) << "blue light added beside it: " << glow;
    EXPECT_GE(glow.r, backdrop.r) << glow;
    EXPECT_PIXEL(readPixel(320, 300), backdrop, 3) << "the light stays near the magnet";
}
