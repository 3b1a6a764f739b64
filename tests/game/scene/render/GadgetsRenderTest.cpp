#include "game/effects/Candy.h"
#include "game/elements/Pin.h"
#include "game/elements/Thrower.h"
#include "tests/game/scene/render/SceneRender.h"

namespace {

// the thrower's cup while it holds something, and the motorised pin's brass gear
const Pixel kLoadedCup{242, 191, 64, 255};
const Pixel kBrass{204, 158, 56, 255};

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

TEST_F(GadgetsRenderTest, AMotorisedPinShowsItsGearAtTheJoint)
{
    scene->loadLevel(parseLevel(readTextFile(kMaps / "gadget_trigger.xml")));
    step(2);
    auto* pin = static_cast<Pin*>(scene->getList(GameScene::PINS)->objectAtIndex(0));
    ASSERT_NE(pin->getJoint(), nullptr);
    const int32_t px = static_cast<int32_t>(pin->x);
    const int32_t py = static_cast<int32_t>(pin->y);
    EXPECT_NEAR(px, 304, 1);
    EXPECT_NEAR(py, 500, 1);
    render();
    expectProbes({{"brass between the gear's spokes", px, py - 12, kBrass},
                  {"beyond the gear", px, py - 40, kNothing}});
}
