#include "game/effects/Candy.h"
#include "game/elements/Gubbo.h"
#include "tests/game/BundleResources.h"
#include "tests/game/scene/render/SceneRender.h"

namespace {

const Pixel kRope{140, 92, 46, 255};
const Pixel kSkin{92, 168, 56, 255};
// the sample bundle's star
const Pixel kGold{255, 204, 51, 255};

} // namespace

// The starter level before the swipe and after the win, probed on the rope strip, the candy, the character
// and the stars.
class FirstLevelRenderTest : public SceneRenderTest {
protected:
    BundleResources bundle;
};

TEST_F(FirstLevelRenderTest, BeforeTheSwipeAndAfterTheWin)
{
    // the stars' figure; every picture the level asks for then comes from the bundle too
    for (int64_t resource : {IMG_STAR, IMG_GAME_GRADIENTS, FL_STAR})
        ASSERT_TRUE(bundle.load(resource)) << resource;
    scene->loadLevel(parseLevel(readTextFile(kMaps / "starter.xml")));
    step(60);
    auto* candy = static_cast<Candy*>(scene->getList(GameScene::CANDIES)->objectAtIndex(0));
    auto* gubbo = static_cast<Gubbo*>(scene->getList(GameScene::GUBBOS)->objectAtIndex(0));
    const int32_t candyX = static_cast<int32_t>(candy->x);
    const int32_t candyY = static_cast<int32_t>(candy->y);
    const int32_t gubboX = static_cast<int32_t>(gubbo->x);
    const int32_t gubboY = static_cast<int32_t>(gubbo->y);
    render();
    // the bundle's forest sky behind everything
    const Pixel sky = readPixel(20, 300);
    expectProbes({{"rope strip", 500, 200, kRope},
                  {"beside the rope", 510, 200, sky},
                  {"candy", candyX + 12, candyY + 12, kSweet},
                  {"character", gubboX - 40, gubboY + 20, kSkin},
                  {"first star", 500, 320, kGold},
                  {"second star", 500, 380, kGold},
                  {"third star", 500, 440, kGold}});

    NX::Touch touch;
    touch.id = 0;
    touch.y = 200.0f;
    for (float x : {360.0f, 440.0f, 520.0f, 600.0f}) {
        touch.x = x;
        if (x == 360.0f)
            scene->onTouchDown(touch);
        else
            scene->onTouchMove(touch);
    }
    scene->onTouchUp(touch);
    step(150);
    ASSERT_EQ(scene->getList(GameScene::CANDIES)->nonNullCount, 0) << "eaten";
    render();
    expectProbes({{"rope cut below the anchor", 500, 200, sky},
                  {"candy gone", candyX + 12, candyY + 12, sky},
                  {"character stays", gubboX - 40, gubboY + 20, kSkin},
                  {"first star collected", 500, 320, sky},
                  {"third star collected", 500, 440, sky}});
}
