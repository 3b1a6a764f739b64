#include "game/elements/Trigger.h"
#include "tests/game/elements/render/GadgetArtRender.h"

namespace {

// the sample bundle's trigger: a red cap standing out of a steel plate
const Pixel kCap{221, 51, 34, 255};
const Pixel kPlate{102, 119, 136, 255};

class TriggerRenderTest : public GadgetArtRenderTest {
protected:
    void SetUp() override
    {
        GadgetArtRenderTest::SetUp();
        loadArt({IMG_BINDING_TRIGGER_PUMP, FL_TRIGGER});
    }
};

} // namespace

// An armed trigger is its element file's figure: the plate on its body, the cap standing above it. A candy dropped on
// it presses it, and the cap sinks into the plate and stays there.
TEST_F(TriggerRenderTest, TheCapStandsUntilACandyPressesItIntoThePlate)
{
    loadObjects(R"(<trigger id="t" x="160" y="250"/><candy id="candy" x="150" y="200"/>)");
    auto* trigger = first<Trigger>(GameScene::TRIGGERS);
    const int32_t tx = static_cast<int32_t>(std::lround(trigger->x));
    const int32_t ty = static_cast<int32_t>(std::lround(trigger->y));
    render();
    const Pixel backdrop = readPixel(20, 20);
    // right of the falling candy, which lands on the left half
    expectProbes({{"the plate on the body", tx + 20, ty + 6, kPlate},
                  {"the cap's top above the plate", tx + 15, ty - 14, kCap},
                  {"above the cap", tx + 15, ty - 26, backdrop}});

    for (int32_t i = 0; i < 300 && !trigger->isTriggered(); ++i)
        step(1);
    ASSERT_TRUE(trigger->isTriggered()) << "the candy pressed it";
    // the press clip is 0.3 s of simulated time
    step(30);
    render();
    expectProbes({{"the plate stays", tx + 20, ty + 6, kPlate},
                  {"where the cap's top stood", tx + 15, ty - 14, backdrop},
                  {"the sunk cap just above the plate", tx + 15, ty - 9, kCap}});
}
