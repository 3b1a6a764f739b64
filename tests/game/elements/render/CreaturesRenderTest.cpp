#include "game/elements/Frog.h"
#include "game/elements/Gremlin.h"
#include "tests/game/elements/render/GadgetArtRender.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// the body the gremlin and the frog share: green skin, a lighter belly, white eyes with dark pupils
const Pixel kSkin{102, 170, 51, 255};
const Pixel kBelly{187, 221, 136, 255};
const Pixel kEyeWhite{255, 255, 255, 255};
const Pixel kPupil{34, 34, 34, 255};

/// A point of the shared picture, in pixels from its centre at its own size.
struct BodyPoint {
    const char* name = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    Pixel expected;
};

const std::vector<BodyPoint> kBodyPoints = {{"the skin", -25.0f, 4.0f, kSkin},
                                            {"the belly", 2.0f, 12.0f, kBelly},
                                            {"the left eye's white", -17.0f, -25.0f, kEyeWhite},
                                            {"the right eye's pupil", 17.0f, -21.0f, kPupil}};

class CreaturesRenderTest : public GadgetArtRenderTest {
protected:
    void SetUp() override
    {
        GadgetArtRenderTest::SetUp();
        loadArt({IMG_GREMLIN_FROG_BOOKA, FL_GREMLIN, FL_FROG, FL_FROG_TONGUE});
    }

    /// Probes the body points around the element, the picture drawn that much larger on each axis.
    void expectBody(const BaseElement* element, float scaleX, float scaleY)
    {
        for (const BodyPoint& p : kBodyPoints) {
            const auto x = static_cast<int32_t>(std::lround(element->x + p.x * scaleX));
            const auto y = static_cast<int32_t>(std::lround(element->y + p.y * scaleY));
            EXPECT_PIXEL(readPixel(x, y), p.expected, 4) << p.name;
        }
    }
};

} // namespace

// The frog is its element file's body: the shared creature at its own size, looking along its tongue's way.
TEST_F(CreaturesRenderTest, AFrogShowsTheCreatureBody)
{
    loadObjects(R"(<frog id="f" x="160" y="250" path="100,0"/>)");
    auto* frog = first<Frog>(GameScene::FROGS);
    render();
    expectBody(frog, 1.0f, 1.0f);
}

// A frog's bridge is a pink strip whose edges fade out; on the largest screens' art the faded bands are narrower,
// so the strip's second row is already the full pink there.
TEST_F(CreaturesRenderTest, TheBridgesFadedEdgesNarrowOnTheLargestArt)
{
    loadObjects(R"(<frog id="f" x="160" y="250" path="100,0" tongueOut="true"/>)");
    auto* frog = first<Frog>(GameScene::FROGS);
    ASSERT_EQ(frog->getState(), Frog::EXTENDED);
    // the middle of the strip, the second row of its 9 (the planks hang a little)
    const auto x = static_cast<int32_t>(std::lround(frog->x + 120.0f));
    const auto y = static_cast<int32_t>(std::lround(frog->y - 3.0f));
    render();
    const Pixel wideBands = readPixel(x, y);
    bundle.manager->currentClass = 5;
    render();
    const Pixel narrowBands = readPixel(x, y);
    bundle.manager->currentClass = 2;
    const Pixel pink{178, 38, 48, 255};
    EXPECT_PIXEL(narrowBands, pink, 8);
    EXPECT_GT(std::abs(int32_t{wideBands.g} - int32_t{pink.g}) + std::abs(int32_t{wideBands.r} - int32_t{pink.r}), 40)
        << "the wide band is still fading there";
}

// A gremlin shows the same body stretched over its larger box (its file's stretch times its own 1.1), so that it
// fills the body it stacks and rolls with.
TEST_F(CreaturesRenderTest, AGremlinShowsTheSameBodyStretchedOverItsBox)
{
    loadObjects(R"(<rectangle id="floor" x="160" y="300" width="320" height="20" body_type="static"/>
                   <gremlin id="g" x="160" y="250"/>)");
    auto* gremlin = first<Gremlin>(GameScene::GREMLINS);
    render();
    expectBody(gremlin, 1.48f * 1.1f, 1.25f * 1.1f);
    const Pixel backdrop = readPixel(20, 20);
    EXPECT_PIXEL(readPixel(static_cast<int32_t>(gremlin->x) + 95, static_cast<int32_t>(gremlin->y)), backdrop, 3)
        << "beside the box";
}
