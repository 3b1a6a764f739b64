#include "game/elements/Snail.h"
#include "tests/game/elements/render/GadgetArtRender.h"

namespace {

// the sample bundle's snail: a brown shell with a darker spiral, a green foot and head
const Pixel kSnailShell{204, 136, 68, 255};
const Pixel kSnailSpiral{136, 85, 34, 255};
const Pixel kSnailSkin{153, 187, 102, 255};

class SnailRenderTest : public GadgetArtRenderTest {
protected:
    void SetUp() override
    {
        GadgetArtRenderTest::SetUp();
        loadArt({IMG_SNAIL, FL_SNAIL});
    }

    /// A point of the figure, in pixels from the shell's centre as the head-left picture has it, on screen: the
    /// figure stands 57 px above the body, turned with the snail and mirrored to face where it crawls.
    Pixel figurePixel(const Snail* snail, float x, float y)
    {
        const float a = snail->rotation * b2_pi / 180.0f;
        const b2Rot turn(a);
        const b2Vec2 local(-x, y - Snail::SHELL_HEIGHT);  // speed 1 crawls head first to the right
        const b2Vec2 at = b2Vec2(snail->x, snail->y) + b2Mul(turn, local);
        return readPixel(static_cast<int32_t>(std::lround(at.x)), static_cast<int32_t>(std::lround(at.y)));
    }
};

} // namespace

// A snail is its element file's figure above its body: in its shell it rests on its drawn-in foot; tapped, it comes
// out and crawls on its foot, its head in front.
TEST_F(SnailRenderTest, ASnailHidesInItsShellAndCrawlsOnItsFootOnceTapped)
{
    loadObjects(R"(<polygon id="rock" x="60" y="300" polygon="100,0,100,30,0,30" smoothFactor="8" body_type="static"/>
                   <snail id="s" x="80" y="300" attachTo="rock" speed="1" percent="20"/>)");
    auto* snail = first<Snail>(GameScene::SNAILS);
    ASSERT_EQ(snail->getClip(), Snail::CLIP_SHELL);
    render();
    EXPECT_PIXEL(figurePixel(snail, 17.5f, 2.0f), kSnailSpiral, 3) << "the spiral";
    EXPECT_PIXEL(figurePixel(snail, 2.0f, -20.0f), kSnailShell, 3) << "the shell";
    EXPECT_PIXEL(figurePixel(snail, 0.0f, 45.0f), kSnailSkin, 3) << "the shell rests on its foot, on the rock";
    EXPECT_FALSE(samePixel(figurePixel(snail, -44.0f, 40.0f), kSnailSkin, 6)) << "its head is in";

    NX::Touch touch;
    const b2Vec2 shell = b2Vec2(snail->x, snail->y) + b2Mul(b2Rot(snail->rotation * b2_pi / 180.0f),
                                                            b2Vec2(0.0f, -Snail::SHELL_HEIGHT));
    touch.x = shell.x;
    touch.y = shell.y;
    ASSERT_TRUE(snail->onTouchDown(touch));
    for (int32_t i = 0; i < 600 && snail->getClip() != Snail::CLIP_CRAWL; ++i)
        step(1);
    ASSERT_EQ(snail->getClip(), Snail::CLIP_CRAWL);
    render();
    EXPECT_PIXEL(figurePixel(snail, 2.0f, -20.0f), kSnailShell, 3) << "the shell";
    EXPECT_PIXEL(figurePixel(snail, 20.0f, 45.0f), kSnailSkin, 3) << "the foot under the shell, down to the outline";
    EXPECT_PIXEL(figurePixel(snail, -40.0f, 45.0f), kSnailSkin, 3) << "the foot's head end";
}
