#include "game/elements/BalloonGenerator.h"
#include "tests/game/elements/render/GadgetArtRender.h"

namespace {

// the sample bundle's balloon: a red skin with a light shine
const Pixel kBalloonSkin{221, 51, 51, 255};
const Pixel kBalloonShine{255, 187, 187, 255};

class BalloonGeneratorRenderTest : public GadgetArtRenderTest {};

} // namespace

// A balloon generator shows the balloon it will make: the element file's balloon, 5 px below the generator's centre.
TEST_F(BalloonGeneratorRenderTest, AGeneratorShowsAWaitingBalloon)
{
    loadArt({IMG_BALLOON, FL_BALLOON});
    loadObjects(R"(<balloonGenerator id="g" x="160" y="250" balloons="2"/>)");
    auto* generator = first<BalloonGenerator>(GameScene::BALLOON_GENERATORS);
    const int32_t gx = static_cast<int32_t>(std::lround(generator->x));
    const int32_t gy = static_cast<int32_t>(std::lround(generator->y));
    render();
    expectProbes({{"the skin", gx, gy + 25, kBalloonSkin},
                  {"the skin's side", gx + 30, gy - 3, kBalloonSkin},
                  {"the shine", gx - 16, gy - 21, kBalloonShine},
                  {"the knot below the skin", gx, gy + 48, kBalloonSkin},
                  {"beside the skin", gx + 56, gy - 3, readPixel(320, 300)}});
}
