#include "game/elements/Balloon.h"
#include "game/elements/BalloonGenerator.h"
#include "tests/game/elements/render/GadgetArtRender.h"

namespace {

// the sample bundle's balloon: a red skin with a light shine
const Pixel kBalloonSkin{221, 51, 51, 255};
const Pixel kBalloonShine{255, 187, 187, 255};
// and its rope's strip
const Pixel kRope{140, 92, 46, 255};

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
    step(1);
    render();
    expectProbes({{"squeezed before it bursts, not gone at the touch", bx, by + 20, kBalloonSkin}});
    for (int32_t i = 0; i < 600 && balloon->getClip() != Balloon::CLIP_BURST; ++i)
        step(1);
    ASSERT_EQ(balloon->getClip(), Balloon::CLIP_BURST);
    render();
    // only the burst's ray (turned at random, shorter than this) and its shreds are left
    const Pixel side = readPixel(bx - 35, by - 8);
    EXPECT_FALSE(samePixel(side, kBalloonSkin, 6)) << "the skin burst: " << side;
}

// A balloon the player lets go in open air is drawn rising on its rope: its skin well above where it was made,
// the rope hanging under it, and nothing left at that place.
TEST_F(BalloonGeneratorRenderTest, AFreeBalloonIsSeenRisingAwayFromItsTap)
{
    loadArt({IMG_BALLOON, FL_BALLOON});
    loadObjects(R"(<rectangle id="floor" x="160" y="470" width="320" height="20" body_type="static"/>)");
    // made 80 px over the tap, whose skin would cover this spot
    const int32_t madeSpot = 740;
    render();
    const Pixel before = readPixel(320, madeSpot);
    scene->setPowerUpMode(GameScene::POWER_UP_BALLOONS, false);
    scene->powerUpTouchPending = true;
    NX::Touch touch;
    touch.x = 320.0f;
    touch.y = 800.0f;
    scene->onTouchDown(touch);
    scene->onTouchUp(touch);
    ASSERT_EQ(scene->getList(GameScene::BALLOONS)->nonNullCount, 1u);
    auto* balloon = first<Balloon>(GameScene::BALLOONS);
    ASSERT_TRUE(balloon->isFree());
    for (int32_t i = 0; i < 1200 && balloon->y > 400.0f; ++i)
        step(1);
    ASSERT_LE(balloon->y, 400.0f);
    render();
    const int32_t bx = static_cast<int32_t>(std::lround(balloon->x));
    const int32_t by = static_cast<int32_t>(std::lround(balloon->y));
    expectProbes({{"the skin, risen", bx, by + 20, kBalloonSkin},
                  {"the rope under it", bx, by + 100, kRope},
                  {"where it was made", 320, madeSpot, before}});
}
