#include "game/elements/Thrower.h"
#include "tests/game/elements/render/GadgetArtRender.h"

namespace {

// the sample bundle's thrower: a blue cup, and the steel spring under it while it holds a load
const Pixel kCup{51, 102, 170, 255};
const Pixel kSpring{136, 153, 170, 255};

class ThrowerRenderTest : public GadgetArtRenderTest {
protected:
    void SetUp() override
    {
        GadgetArtRenderTest::SetUp();
        loadArt({IMG_HELICOPTER_THROWER, FL_THROWER});
    }

    template <class Done>
    void stepUntil(Done done)
    {
        for (int32_t i = 0; i < 600 && !done(); ++i)
            step(1);
        ASSERT_TRUE(done());
    }
};

} // namespace

// A thrower is its element file's two parts: the cup always, the spring under it only while it holds a load; once
// it has thrown, the spring goes again.
TEST_F(ThrowerRenderTest, TheSpringShowsUnderTheCupWhileItHoldsALoad)
{
    loadObjects(R"(<thrower id="t" x="160" y="250"/><candy id="candy" x="160" y="200"/>)");
    auto* thrower = first<Thrower>(GameScene::THROWERS);
    const int32_t tx = static_cast<int32_t>(std::lround(thrower->x));
    const int32_t ty = static_cast<int32_t>(std::lround(thrower->y));
    const int32_t springY = ty + 35;
    render();
    const Pixel backdrop = readPixel(20, 20);
    expectProbes({{"the empty cup", tx, ty, kCup},
                  {"the cup's left rim", tx - 36, ty - 4, kCup},
                  {"no spring while empty", tx, springY, backdrop}});

    ASSERT_NO_FATAL_FAILURE(stepUntil([&] { return thrower->getBackClip() == Thrower::CLIP_BACK_HOLD; }));
    render();
    expectProbes({{"the cup over its load", tx, ty, kCup}, {"the spring under it", tx, springY, kSpring}});

    NX::Touch touch;
    touch.x = thrower->x;
    touch.y = thrower->y;
    ASSERT_TRUE(thrower->onTouchDown(touch));
    ASSERT_NO_FATAL_FAILURE(stepUntil([&] { return thrower->getFrontClip() == Thrower::CLIP_IDLE; }));
    step(2);
    render();
    expectProbes({{"the cup after the throw", tx, ty, kCup}, {"the spring gone", tx, springY, backdrop}});
}
