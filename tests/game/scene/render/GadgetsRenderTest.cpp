#include "game/effects/Candy.h"
#include "game/effects/TexturedPolygon.h"
#include "game/elements/GeneralPolygon.h"
#include "game/elements/Thrower.h"
#include "tests/game/BundleResources.h"
#include "tests/game/scene/render/SceneRender.h"

#include <cmath>
#include <functional>

namespace {

// the sample bundle's thrower: a blue cup, and the steel spring under it while it holds a load
const Pixel kCup{51, 102, 170, 255};
const Pixel kSpring{136, 153, 170, 255};

class GadgetsRenderTest : public SceneRenderTest {};

/// The same, drawing from the generated bundle's atlases.
class GadgetArtInLevelRenderTest : public SceneRenderTest {
protected:
    BundleResources bundle;
};

/// The pixel at a point of the thrower's own frame, turned with it.
Pixel throwerPixel(const Thrower* thrower, float x, float y, const std::function<Pixel(int32_t, int32_t)>& read)
{
    const b2Vec2 at = b2Vec2(thrower->x, thrower->y) + b2Mul(b2Rot(thrower->body->GetAngle()), b2Vec2(x, y));
    return read(static_cast<int32_t>(std::lround(at.x)), static_cast<int32_t>(std::lround(at.y)));
}

} // namespace

TEST_F(GadgetArtInLevelRenderTest, AThrowerHoldsTheCandyOverItsCupWithItsSpringShown)
{
    for (int64_t resource : {IMG_HELICOPTER_THROWER, FL_THROWER})
        ASSERT_TRUE(bundle.load(resource)) << resource;
    scene->loadLevel(parseLevel(readTextFile(kMaps / "gadget_thrower.xml")));
    step(1);
    auto* thrower = static_cast<Thrower*>(scene->findObjectById(ZString::createWithCString("thrower_1")));
    ASSERT_EQ(thrower->getCaught(), nullptr);
    const auto read = [](int32_t x, int32_t y) { return readPixel(x, y); };
    render();
    expectProbes(
        {{"the empty cup's centre", static_cast<int32_t>(thrower->x), static_cast<int32_t>(thrower->y), kCup}});
    EXPECT_FALSE(samePixel(throwerPixel(thrower, 0.0f, 35.0f, read), kSpring, 6)) << "no spring under an empty cup";
    // the rope cut over the thrower drops the candy into it
    NX::Touch touch;
    touch.x = 500.0f;
    touch.y = 300.0f;
    scene->onTouchDown(touch);
    touch.x = 620.0f;
    scene->onTouchMove(touch);
    scene->onTouchUp(touch);
    for (int32_t frames = 0; !thrower->getCaught() && frames < 120; ++frames)
        step(1);
    ASSERT_NE(thrower->getCaught(), nullptr) << "the candy dropped into the thrower";
    step(10);
    auto* candy = static_cast<Candy*>(scene->getList(GameScene::CANDIES)->objectAtIndex(0));
    render();
    expectProbes({{"the cup's centre", static_cast<int32_t>(thrower->x), static_cast<int32_t>(thrower->y), kCup},
                  {"the candy on it, off its middle's shine", static_cast<int32_t>(candy->x),
                   static_cast<int32_t>(candy->y) - 12, kSweet}});
    EXPECT_PIXEL(throwerPixel(thrower, 0.0f, 35.0f, read), kSpring, 3) << "the loaded thrower's spring";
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
