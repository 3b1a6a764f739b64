#include "game/elements/Balloon.h"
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

// A level balloon is the element file's balloon too: its skin and shine over its centre, gone once a touch pops
// it.
TEST_F(BalloonGeneratorRenderTest, ABalloonShowsItsSkinUntilItPops)
{
    loadArt({IMG_BALLOON, FL_BALLOON});
    loadObjects(R"(<balloon id="b" x="160" y="250"/>)");
    auto* balloon = first<Balloon>(GameScene::BALLOONS);
    const int32_t bx = static_cast<int32_t>(std::lround(balloon->x));
    const int32_t by = static_cast<int32_t>(std::lround(balloon->y));
    render();
    const Pixel backdrop = readPixel(20, 20);
    expectProbes({{"the skin", bx, by + 20, kBalloonSkin},
                  {"the skin's side", bx - 35, by - 8, kBalloonSkin},
                  {"the shine", bx - 17, by - 27, kBalloonShine},
                  {"beside the skin", bx + 60, by - 8, backdrop}});

    ASSERT_TRUE(balloon->popByTouch());
    for (int32_t i = 0; i < 600 && balloon->getClip() != Balloon::CLIP_BURST; ++i)
        step(1);
    ASSERT_EQ(balloon->getClip(), Balloon::CLIP_BURST);
    render();
    // only the burst's ray (turned at random, shorter than this) and its shreds are left
    const Pixel side = readPixel(bx - 35, by - 8);
    EXPECT_FALSE(samePixel(side, kBalloonSkin, 6)) << "the skin burst: " << side;
}
