// One frame of a 150-body level, of the three-rope sample level and of the gremlin level grown to ten
// gremlins by taps:
// GameScene::update (the world step, the removal pass, every element's update
// and the recorder) next to a bare b2World::Step of the same world. Prints the
// ratios; the goal is 1.2 or less. The three-rope level's draw, under Mesa
// without a display, is measured against the 16.7 ms frame budget (goal: at most half of it, the HUD and
// the screens over the scene taking the rest).
#include "game/elements/Gremlin.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelNeighbours.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include "bench/RatioReporter.h"
#include "bench/SampleLevels.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// A floor, two walls and 150 planks and wheels stacked in a box, in level units.
std::string crowdedLevel()
{
    std::string xml = "<map><layer name=\"Objects\">"
                      "<rectangle x=\"160\" y=\"470\" width=\"320\" height=\"20\" body_type=\"static\"/>"
                      "<rectangle x=\"0\" y=\"240\" width=\"10\" height=\"480\" body_type=\"static\"/>"
                      "<rectangle x=\"320\" y=\"240\" width=\"10\" height=\"480\" body_type=\"static\"/>";
    for (int i = 0; i < 150; ++i) {
        const int x = 20 + (i % 15) * 19;
        const int y = 40 + (i / 15) * 38;
        if (i % 2)
            xml += "<circle x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                   "\" radius=\"8\" body_type=\"dynamic\" density=\"1\" friction=\"0.5\" gravityScale=\"1\"/>";
        else
            xml += "<rectangle x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                   "\" width=\"16\" height=\"8\" body_type=\"dynamic\" density=\"1\" friction=\"0.5\" gravityScale=\"1\"/>";
    }
    return xml + "</layer></map>";
}

GameScene* loadCrowdedScene()
{
    return loadScene(crowdedLevel());
}

GameScene* loadThreeRopeScene()
{
    loadSampleDesign();
    return loadScene(sampleFile("three_ropes.xml"));
}

// Taps the lowest gremlin until ten are in play, then lets the pile settle.
GameScene* loadTenGremlinScene()
{
    loadSampleDesign();
    GameScene* scene = loadScene(sampleFile("gadget_gremlin.xml"));
    ZArray<BaseElement>* gremlins = scene->getList(GameScene::GREMLINS);
    for (int frame = 0; frame < 600 && gremlins->nonNullCount < 10; ++frame) {
        auto* first = static_cast<Gremlin*>(gremlins->objectAtIndex(0));
        NX::Touch tap;
        tap.x = first->x;
        tap.y = first->y;
        first->onTouchDown(tap);
        scene->update(GameScene::FIXED_STEP);
        ZAutoreleasePool::drain();
    }
    for (int i = 0; i < 120; ++i) {
        scene->update(GameScene::FIXED_STEP);
        ZAutoreleasePool::drain();
    }
    return scene;
}

void BM_GameSceneUpdate(benchmark::State& state)
{
    GameScene* scene = loadCrowdedScene();
    for (auto _ : state)
        scene->update(GameScene::FIXED_STEP);
    scene->release();
    ZAutoreleasePool::drain();
}
BENCHMARK(BM_GameSceneUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareWorldStep(benchmark::State& state)
{
    GameScene* scene = loadCrowdedScene();
    b2World* world = scene->getWorld();
    for (auto _ : state)
        world->Step(GameScene::FIXED_STEP, 15, 30);
    scene->release();
    ZAutoreleasePool::drain();
}
BENCHMARK(BM_BareWorldStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ThreeRopeUpdate(benchmark::State& state)
{
    GameScene* scene = loadThreeRopeScene();
    for (auto _ : state) {
        scene->update(GameScene::FIXED_STEP);
        ZAutoreleasePool::drain();
    }
    scene->release();
    ZAutoreleasePool::drain();
}
BENCHMARK(BM_ThreeRopeUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ThreeRopeBareStep(benchmark::State& state)
{
    GameScene* scene = loadThreeRopeScene();
    b2World* world = scene->getWorld();
    for (auto _ : state)
        world->Step(GameScene::FIXED_STEP, 15, 30);
    scene->release();
    ZAutoreleasePool::drain();
}
BENCHMARK(BM_ThreeRopeBareStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TenGremlinUpdate(benchmark::State& state)
{
    GameScene* scene = loadTenGremlinScene();
    for (auto _ : state) {
        scene->update(GameScene::FIXED_STEP);
        ZAutoreleasePool::drain();
    }
    scene->release();
    ZAutoreleasePool::drain();
}
BENCHMARK(BM_TenGremlinUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TenGremlinBareStep(benchmark::State& state)
{
    GameScene* scene = loadTenGremlinScene();
    b2World* world = scene->getWorld();
    for (auto _ : state)
        world->Step(GameScene::FIXED_STEP, 15, 30);
    scene->release();
    ZAutoreleasePool::drain();
}
BENCHMARK(BM_TenGremlinBareStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One frame's draw of the three-rope level, finished on the GPU; taken mid-fall
// after the swipe, when both pieces of every rope are drawn.
void BM_ThreeRopeDraw(benchmark::State& state)
{
    GameScene* scene = loadThreeRopeScene();
    NX::Touch touch;
    touch.id = 0;
    touch.y = 200.0f;
    for (float x : {300.0f, 420.0f, 520.0f, 630.0f}) {
        touch.x = x;
        x == 300.0f ? scene->onTouchDown(touch) : scene->onTouchMove(touch);
    }
    scene->onTouchUp(touch);
    for (int i = 0; i < 10; ++i)
        scene->update(GameScene::FIXED_STEP);
    measureDraws(state, scene);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // the draw runs only where a headless GL context can be made
    const std::unique_ptr<GLContext> context = createHeadlessGLContext(640, 960);
    if (context) {
        GLES2State::install();
        ScreenSizeMgr::setScreenSize(640, 960);
        ScreenSizeMgr::setDrawableSize(640, 960);
        benchmark::RegisterBenchmark("BM_ThreeRopeDraw", BM_ThreeRopeDraw)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* const pairs[][3] = {{"150 bodies", "BM_GameSceneUpdate", "BM_BareWorldStep"},
                                    {"three ropes", "BM_ThreeRopeUpdate", "BM_ThreeRopeBareStep"},
                                    {"ten gremlins", "BM_TenGremlinUpdate", "BM_TenGremlinBareStep"}};
    for (const auto& pair : pairs) {
        const double scene = reporter.seconds[pair[1]];
        const double bare = reporter.seconds[pair[2]];
        // on a shared machine the wall clock also counts the time other processes took the core
        const double sceneCpu = reporter.cpuSeconds[pair[1]];
        const double bareCpu = reporter.cpuSeconds[pair[2]];
        if (scene > 0.0 && bare > 0.0 && bareCpu > 0.0)
            std::printf("%s: %.2fx in CPU time; %.1f%% of the 16.7 ms frame\n", pair[0], sceneCpu / bareCpu,
                        100.0 * scene / kFrameBudgetSeconds);
        printGoal(std::string(pair[0]) + ", GameScene::update", timeRatio(reporter, pair[1], pair[2]), "b2World::Step", 1.2);
    }
    printFrameGoal(reporter, "BM_ThreeRopeDraw", "three ropes, draw (sample shapes, no bundle textures)", 0.5);
    benchmark::Shutdown();
    return 0;
}
