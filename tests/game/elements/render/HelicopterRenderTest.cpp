#include "game/elements/Helicopter.h"
#include "tests/game/elements/render/GadgetArtRender.h"

namespace {

// the sample bundle's helicopter: an orange cabin with a light window and a tail boom, a dark rotor above
const Pixel kCabin{221, 85, 51, 255};
const Pixel kCabinWindow{187, 221, 255, 255};
const Pixel kRotor{68, 68, 85, 255};

class HelicopterRenderTest : public GadgetArtRenderTest {};

} // namespace

// A hovering helicopter is its element file's figure: the cabin over its body, the window ahead, the tail boom
// behind and the rotor above, each where the canvas places it.
TEST_F(HelicopterRenderTest, AHelicopterShowsItsCabinTailAndRotor)
{
    loadArt({IMG_HELICOPTER_THROWER, FL_HELICOPTER});
    loadObjects(R"(<helicopter id="heli" x="160" y="250"/>)");
    auto* helicopter = first<Helicopter>(GameScene::HELICOPTERS);
    const int32_t hx = static_cast<int32_t>(std::lround(helicopter->x));
    const int32_t hy = static_cast<int32_t>(std::lround(helicopter->y));
    EXPECT_EQ(hx, 320);
    EXPECT_EQ(hy, 500);
    render();
    expectProbes({{"the cabin", hx + 6, hy + 20, kCabin},
                  {"the window", hx + 17, hy - 4, kCabinWindow},
                  {"the tail boom", hx - 35, hy, kCabin},
                  {"the rotor", hx - 50, hy - 36, kRotor},
                  {"the rotor's other blade", hx + 50, hy - 36, kRotor},
                  {"under the tail", hx - 35, hy + 20, readPixel(320, 300)}});
}
