/*
 * Loads a level with two static shapes, draws the scene once and reads single pixels inside and
 * outside the shapes.
 */
#include "game/elements/GeneralPolygon.h"
#include "game/scene/GameScene.h"
#include "tests/game/scene/SceneTestSupport.h"
#include "tests/ui/render/RenderTest.h"

using SceneRenderTest = RenderTest;

// Static shapes fill their own triangles where the body is; without the fill
// texture they show the style's colour.
TEST_F(SceneRenderTest, StaticShapesFillTheirOutline)
{
    GameScene* scene = GameScene::create();
    scene->loadLevel(parseLevel(R"(<map><layer name="Objects">
      <rectangle id="floor" x="16" y="24" width="32" height="8" body_type="static"/>
      <polygon id="wedge" x="4" y="4" polygon="10,0,0,10" body_type="static"/>
    </layer></map>)"));
    scene->update(1.0f / 60.0f);
    clear(0, 0, 0, 0);
    TransformStack::instance.reset();
    scene->draw();
    const Pixel earth{115, 84, 56, 255};
    const Pixel nothing{0, 0, 0, 0};
    struct Probe {
        const char* name = nullptr;
        int32_t x = 0, y = 0;
        Pixel expected;
    };
    // Level units count double in pixels: the floor's centre (16, 24) lands at (32, 48) and its
    // height of 8 covers rows 40 to 55, so row 36 is above it. The wedge has its corner at (8, 8)
    // and legs of 20 px, so (24, 24) lies past its long side.
    const Probe probes[] = {
        {"floor middle", 32, 48, earth},   {"floor left end", 2, 44, earth}, {"above the floor", 32, 36, nothing},
        {"inside the wedge", 10, 10, earth}, {"beyond the wedge", 24, 24, nothing},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_PIXEL(readPixel(p.x, p.y), p.expected, 2);
    }
}
