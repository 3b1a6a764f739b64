#include "game/effects/Candy.h"
#include "game/effects/TexturedPolygon.h"
#include "game/elements/GeneralPolygon.h"
#include "game/elements/Thrower.h"
#include "tests/game/scene/render/SceneRender.h"

#include <cmath>

namespace {

// the thrower's cup while it holds something
const Pixel kLoadedCup{242, 191, 64, 255};

class GadgetsRenderTest : public SceneRenderTest {};

} // namespace

TEST_F(GadgetsRenderTest, AThrowerHoldsTheCandyOverItsLitCup)
{
    scene->loadLevel(parseLevel(readTextFile(kMaps / "gadget_thrower.xml")));
    step(80);
    auto* thrower = static_cast<Thrower*>(scene->findObjectById(ZString::createWithCString("thrower_1")));
    ASSERT_NE(thrower->getCaught(), nullptr) << "the candy dropped into the left thrower";
    auto* candy = static_cast<Candy*>(scene->getList(GameScene::CANDIES)->objectAtIndex(0));
    const int32_t tx = static_cast<int32_t>(thrower->x);
    const int32_t ty = static_cast<int32_t>(thrower->y);
    render();
    expectProbes({{"the cup's centre", tx, ty, kLoadedCup},
                  {"the candy on it", static_cast<int32_t>(candy->x), static_cast<int32_t>(candy->y), kCandy},
                  {"the empty right thrower is not lit", 410, 500, Pixel{77, 115, 179, 255}}});
}

// A straight swipe across a static slab in play draws its scratch, the light
// outline colour over the fill, along the swipe and nowhere else.
TEST_F(GadgetsRenderTest, ASwipeAcrossAStaticSlabDrawsItsScratch)
{
    // a slab from x 200 to 500 px and y 460 to 540 px
    scene->loadLevel(parseLevel(R"(<map><layer name="Objects">
  <rectangle id="slab" x="175" y="250" width="150" height="40" body_type="static"/>
</layer></map>)"));
    step(1);
    auto* slab = static_cast<GeneralPolygon*>(scene->getList(GameScene::STATIC_POLYGONS)->objectAtIndex(0));
    ASSERT_NE(slab, nullptr);
    render();
    const Pixel fill = readPixel(350, 500);
    EXPECT_NE(fill.a, 0) << "the slab is drawn";
    // through the middle of pixel row 500
    const float y = 500.5f;
    NX::Touch touch;
    touch.x = 150.0f;
    touch.y = y;
    scene->onTouchDown(touch);
    for (const float x : {250.0f, 350.0f, 450.0f}) {
        touch.x = x;
        scene->onTouchMove(touch);
    }
    touch.x = 550.0f;
    scene->onTouchUp(touch);
    ASSERT_EQ(slab->getTexturedPolygon()->getScratchCount(), 1);
    render();
    // at least the outline's share of white over the fill
    const RGBAColor outline = slab->getTexturedPolygon()->getStyle().outline;
    auto lightest = [&outline](uint8_t under) {
        return static_cast<int32_t>(std::lround(outline.a * 255.0f + (1.0f - outline.a) * under));
    };
    for (const int32_t x : {210, 350, 490}) {
        SCOPED_TRACE(x);
        const Pixel mark = readPixel(x, 500);
        EXPECT_GE(mark.r, lightest(fill.r) - 3) << mark;
        EXPECT_GE(mark.g, lightest(fill.g) - 3) << mark;
        EXPECT_GE(mark.b, lightest(fill.b) - 3) << mark;
    }
    expectProbes({{"beside the scratch", 350, 510, fill}, {"past the slab", 550, 500, kNothing}});
}
