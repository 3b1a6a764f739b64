/*
 * Draws a picture with one sharp vertical edge through WaterDrawer and finds out from single
 * pixels how far each probed row was moved. The first tests use the drawer alone, with a texture
 * or an element as its source, and share one check of the refracted edge. The later ones cover the
 * life of its GL objects: the vertex buffer made on demand, its renewal after a context change,
 * and the scene's refraction target following the screen size. A GL object belongs to its context,
 * so buffers and targets have to be made anew once that is replaced.
 */
#include "game/effects/WaterDrawer.h"

#include "game/scene/GameScene.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/text/ApplicationRebindingStarted.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/FramebufferTexture2D.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/Shader.h"
#include "tests/game/scene/SceneTestSupport.h"
#include "tests/ui/render/RenderTest.h"

#include <cmath>

namespace {

const Pixel kRed{255, 0, 0, 255};
const Pixel kBlue{0, 0, 255, 255};
// the line of the 64 px area; with 24 rows to the bottom and a 64 px wave, the row from 48 is shifted a full 3 px
const float kLevel = 32.0f;

/// Red left of x 32, blue right of it.
class SplitElement : public BaseElement {
public:
    // The two rectangles are drawn at fixed coordinates, without regard to the element's own
    // position, so the edge lies at x 32 in the source picture.
    const char* className() const override { return "SplitElement"; }
    void draw() override
    {
        drawFilledRect(0.0f, 0.0f, 32.0f, 64.0f, RGBAColor{1.0f, 0.0f, 0.0f, 1.0f});
        drawFilledRect(32.0f, 0.0f, 32.0f, 64.0f, RGBAColor{0.0f, 0.0f, 1.0f, 1.0f});
    }
};

class WaterDrawerRenderTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Made with new, so the fixture owns this reference and gives it back in TearDown.
        split = new SplitElement();
        split->init();
    }

    void TearDown() override
    {
        split->release();
        ZAutoreleasePool::drain();
        RenderTest::TearDown();
    }

    /// Above the line the edge stays between x 31 and 32; the row at 48 shows it 3 px to the right.
    void expectRefractedEdge(const WaterDrawer& drawer)
    {
        // The pixel checks below hold for a shift of 3 px only: the last red column moves from 31
        // to 34 and the first blue one from 32 to 35. A failed ASSERT leaves just this helper, and
        // the calling test goes on.
        ASSERT_NEAR(drawer.rowShift(48.0f, kLevel), 3.0f, 0.001f);
        EXPECT_PIXEL(readPixel(31, 10), kRed, 0);
        EXPECT_PIXEL(readPixel(32, 10), kBlue, 0);
        EXPECT_PIXEL(readPixel(33, 48), kRed, 0) << "shifted right under the line";
        EXPECT_PIXEL(readPixel(34, 48), kRed, 0);
        EXPECT_PIXEL(readPixel(35, 48), kBlue, 0);
        EXPECT_FLOAT_EQ(drawer.rowShift(20.0f, kLevel), 0.0f) << "nothing moves above the line";
    }

    SplitElement* split = nullptr;
};

} // namespace

TEST_F(WaterDrawerRenderTest, TheTextureIsShiftedRowByRowUnderTheLine)
{
    auto* target = new FramebufferTexture2D();
    ASSERT_NE(target->initWithScreenSize(), nullptr);
    ASSERT_TRUE(target->valid);
    // The picture goes into the target first; the screen is cleared afterwards, so what is read
    // back comes from the drawer.
    target->beginRender(true);
    split->draw();
    target->endRender();

    WaterDrawer drawer;
    EXPECT_EQ(drawer.getVertexBuffer(), 0u) << "made at the first draw";
    clear(0, 0, 0, 0);
    drawer.drawTexture(target, kLevel);
    EXPECT_NE(drawer.getVertexBuffer(), 0u);
    expectRefractedEdge(drawer);
    target->release();
}

TEST_F(WaterDrawerRenderTest, AnElementIsShiftedTheSameWay)
{
    WaterDrawer drawer;
    drawer.drawElement(split, kLevel);
    expectRefractedEdge(drawer);
}

TEST_F(WaterDrawerRenderTest, TheWaveMovesWithTime)
{
    WaterDrawer drawer;
    const float before = drawer.rowShift(48.0f, kLevel);
    drawer.update(0.25f);
    // The wave may have moved the row either way, so the size of the change counts and not its
    // sign.
    EXPECT_GT(std::fabs(drawer.rowShift(48.0f, kLevel) - before), 0.5f);
}

TEST_F(WaterDrawerRenderTest, AfterALostContextTheBuffersAreMadeAgain)
{
    WaterDrawer drawer;
    ASSERT_TRUE(replaceRenderContext());
    // Called on the base class by name: the fixture's own SetUp would make a second split element
    // and lose the first.
    RenderTest::SetUp();
    Shader::relinkAll();
    // The buffer has to exist right after this call, before a draw could make it on demand.
    drawer.rebuildBuffers();
    EXPECT_NE(drawer.getVertexBuffer(), 0u);
    auto* target = new FramebufferTexture2D();
    ASSERT_NE(target->initWithScreenSize(), nullptr);
    target->beginRender(true);
    split->draw();
    target->endRender();
    clear(0, 0, 0, 0);
    drawer.drawTexture(target, kLevel);
    expectRefractedEdge(drawer);
    target->release();
}

TEST_F(WaterDrawerRenderTest, TheSceneRebuildsTheDrawersBuffersWhenTheContextComesBack)
{
    GameScene* scene = GameScene::create();
    scene->loadLevel(parseLevel("<map><layer name=\"Objects\"><water y=\"16\"/></layer></map>"));
    ASSERT_NE(scene->getWaterDrawer(), nullptr);
    scene->update(1.0f / 60.0f);
    scene->draw();
    const uint32_t first = scene->getWaterDrawer()->getVertexBuffer();
    EXPECT_NE(first, 0u) << "the refraction was drawn";
    // The context itself stays; the event alone has to make the scene rebuild. No draw comes in
    // between, so the new buffer must be there when post returns.
    NX3::getEventBus()->post(NX3::Events::ApplicationRebindingStarted{});
    EXPECT_NE(scene->getWaterDrawer()->getVertexBuffer(), first);
    EXPECT_NE(scene->getWaterDrawer()->getVertexBuffer(), 0u);
    scene->unload();
}

TEST_F(WaterDrawerRenderTest, ATurnedScreenGetsARefractionTargetOfItsNewSize)
{
    GameScene* scene = GameScene::create();
    scene->loadLevel(parseLevel("<map><layer name=\"Objects\"><water y=\"16\"/></layer></map>"));
    scene->draw();
    ASSERT_NE(scene->getWaterTexture(), nullptr);
    EXPECT_EQ(scene->getWaterTexture()->width, 64u);
    ScreenSizeMgr::setScreenSize(48.0f, 64.0f);
    ScreenSizeMgr::setDrawableSize(48.0f, 64.0f);
    // No update or reload happens after the resize, so the draw itself must notice that the 64 px
    // wide target no longer fits and replace it.
    scene->draw();
    EXPECT_EQ(scene->getWaterTexture()->width, 48u);
    EXPECT_EQ(scene->getWaterTexture()->height, 64u);
    scene->unload();
}
