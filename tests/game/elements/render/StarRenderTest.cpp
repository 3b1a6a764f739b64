#include "game/elements/Star.h"
#include "tests/game/elements/render/GadgetArtRender.h"

namespace {

// the sample bundle's star: a gold five-pointed star over its lights
const Pixel kStarGold{255, 204, 51, 255};

class StarRenderTest : public GadgetArtRenderTest {
protected:
    void SetUp() override
    {
        GadgetArtRenderTest::SetUp();
        loadArt({IMG_STAR, IMG_GAME_GRADIENTS, FL_STAR});
    }
};

} // namespace

// A waiting star is its element file's gold star over the glow; collected, only the lights and sparks stay.
TEST_F(StarRenderTest, AStarShowsItsBodyUntilItIsCollected)
{
    loadObjects(R"(<star id="s" x="160" y="250"/>)");
    auto* star = first<Star>(GameScene::STARS);
    const int32_t sx = static_cast<int32_t>(std::lround(star->x));
    const int32_t sy = static_cast<int32_t>(std::lround(star->y));
    render();
    expectProbes({{"the star's middle", sx, sy + 2, kStarGold}, {"its lower right point", sx + 7, sy + 11, kStarGold}});
    const Pixel between = readPixel(sx + 14, sy - 14);
    EXPECT_FALSE(samePixel(between, kStarGold, 6)) << "between two points: " << between;

    star->collect(false);
    step(2);
    render();
    const Pixel middle = readPixel(sx, sy + 2);
    EXPECT_FALSE(samePixel(middle, kStarGold, 6)) << "the body is gone: " << middle;
}
