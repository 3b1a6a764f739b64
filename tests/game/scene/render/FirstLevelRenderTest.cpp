#include "game/effects/Candy.h"
#include "game/elements/Gubbo.h"
#include "game/scene/GameScene.h"
#include "game/shell/MasterGameDesign.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TextureRebindingTracker.h"
#include "nxkit/ui/TransformStack.h"
#include "tests/game/scene/SceneTestSupport.h"
#include "tests/ui/render/RenderTest.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path kMaps = std::filesystem::path(NX_SOURCE_DIR) / "assets/maps";

const Pixel kNothing{0, 0, 0, 0};
const Pixel kRope{140, 92, 46, 255};
const Pixel kCandy{237, 77, 140, 255};
const Pixel kSkin{92, 168, 56, 255};
const Pixel kGold{255, 214, 51, 255};

struct Probe {
    const char* name;
    int32_t x, y;
    Pixel expected;
};

} // namespace

// The starter level drawn on the whole design screen, before the swipe and after
// the win, probed on the rope strip, the candy, the character and the stars.
class FirstLevelRenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        context = createHeadlessGLContext(640, 960);
        ASSERT_NE(context, nullptr);
        GLES2State::install();
        NX3::Services::instance()->set<TextureRebindingTracker>(std::make_shared<TextureRebindingTracker>());
        ScreenSizeMgr::setScreenSize(640, 960);
        ScreenSizeMgr::setDrawableSize(640, 960);
        MasterGameDesign::instance()->xmlLoaded(parseLevel(readTextFile(kMaps / "!_MasterGameDesignDocument.xml")),
                                                MasterGameDesign::getDocumentName(), true);
        scene = GameScene::create();
        scene->retain();
    }

    void TearDown() override
    {
        if (scene)
            scene->release();
        ZAutoreleasePool::drain();
        NX3::Services::instance()->set<TextureRebindingTracker>(nullptr);
    }

    void step(int32_t frames)
    {
        for (int32_t i = 0; i < frames; ++i) {
            scene->update(1.0f / 60.0f);
            ZAutoreleasePool::drain();
        }
    }

    void render()
    {
        glViewport(0, 0, 640, 960);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        TransformStack::instance.reset();
        scene->draw();
    }

    void expectProbes(const std::vector<Probe>& probes)
    {
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.name);
            EXPECT_PIXEL(readPixel(p.x, p.y), p.expected, 3);
        }
    }

    std::unique_ptr<GLContext> context;
    GameScene* scene = nullptr;
};

TEST_F(FirstLevelRenderTest, BeforeTheSwipeAndAfterTheWin)
{
    scene->loadLevel(parseLevel(readTextFile(kMaps / "starter.xml")));
    step(60);
    auto* candy = static_cast<Candy*>(scene->getList(GameScene::CANDIES)->objectAtIndex(0));
    auto* gubbo = static_cast<Gubbo*>(scene->getList(GameScene::GUBBOS)->objectAtIndex(0));
    const int32_t candyX = static_cast<int32_t>(candy->x);
    const int32_t candyY = static_cast<int32_t>(candy->y);
    const int32_t gubboX = static_cast<int32_t>(gubbo->x);
    const int32_t gubboY = static_cast<int32_t>(gubbo->y);
    render();
    expectProbes({{"rope strip", 500, 200, kRope},
                  {"beside the rope", 510, 200, kNothing},
                  {"candy", candyX + 12, candyY + 12, kCandy},
                  {"character", gubboX - 40, gubboY + 20, kSkin},
                  {"first star", 500, 500, kGold},
                  {"second star", 500, 610, kGold},
                  {"third star", 500, 720, kGold}});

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
    expectProbes({{"rope cut below the anchor", 500, 200, kNothing},
                  {"candy gone", candyX + 12, candyY + 12, kNothing},
                  {"character stays", gubboX - 40, gubboY + 20, kSkin},
                  {"first star collected", 500, 500, kNothing},
                  {"third star collected", 500, 720, kNothing}});
}
