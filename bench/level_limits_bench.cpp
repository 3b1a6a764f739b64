// A level at the bounds a level file may reach, against the 16.7 ms frame budget: the most ropes of
// the longest length between the same two anchors (every link of every rope in one place at the
// start), each frame of the first seconds after loading; goal: at most two frames. Beside it: the
// file of 490 such ropes, refused as it loads before any rope is built (goal: at most one frame),
// and the longest outline smoothed at the largest factor, loaded as a shape (goal: at most one
// frame).
#include "game/elements/Rope.h"
#include "game/scene/GameScene.h"
#include "game/widgets/SmoothPath.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"

#include "bench/LevelArt.h"
#include "bench/RatioReporter.h"
#include "bench/SampleLevels.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// ropes of length 1000 (level units) from one anchor to a candy below it
std::string ropesLevel(int ropes)
{
    std::string xml = R"(<map><layer name="Objects"><circle id="anchor" x="160" y="50" radius="6" body_type="static"/>
        <candy id="candy" x="160" y="100"/>)";
    for (int i = 0; i < ropes; ++i)
        xml += R"(<rope_instance body1_id="anchor" body2_id="candy" length="1000"/>)";
    return xml + "</layer></map>";
}

int ropesAtTheBound()
{
    loadSampleDesign();
    ZDictionary* design = MasterGameDesign::instance()->getParameters(ZString::createWithUtf8("rope_design"));
    return GameScene::MAX_ROPE_LINKS / Rope::linkCount(design, 4000.0f);
}

// a ring of many corners, each a little in or out, as a polygon text
std::string jaggedOutline(int corners)
{
    std::string text;
    for (int i = 1; i < corners; ++i) {
        const double angle = 2.0 * M_PI * i / corners;
        const double radius = i % 2 ? 140.0 : 120.0;
        text += std::to_string(int(radius * std::cos(angle)) - 140) + "," + std::to_string(int(radius * std::sin(angle)));
        text += i + 1 < corners ? "," : "";
    }
    return text;
}

void BM_FrameOfRopesAtTheBound(benchmark::State& state)
{
    auto* document = new XMLDocument();
    GameScene* scene = GameScene::create();
    scene->retain();
    const int ropes = ropesAtTheBound();
    int frame = 0;
    for (auto _ : state) {
        // the first seconds after loading, while the links still lie together, are timed
        if (frame % 180 == 0) {
            state.PauseTiming();
            scene->loadLevel(parse(document, ropesLevel(ropes)));
            state.ResumeTiming();
        }
        scene->update(GameScene::FIXED_STEP);
        ZAutoreleasePool::drain();
        ++frame;
    }
    state.counters["ropes"] = ropes;
    state.counters["bodies"] = scene->getWorld()->GetBodyCount();
    scene->release();
    document->release();
    ZAutoreleasePool::drain();
}
BENCHMARK(BM_FrameOfRopesAtTheBound)->Unit(benchmark::kMillisecond);

// Times loads of the level; the scene is left with the last one.
GameScene* timeLoads(benchmark::State& state, const std::string& xml)
{
    loadSampleDesign();
    auto* document = new XMLDocument();
    GameScene* scene = GameScene::create();
    scene->retain();
    bool loaded = false;
    for (auto _ : state) {
        loaded = scene->loadLevel(parse(document, xml));
        ZAutoreleasePool::drain();
    }
    document->release();
    state.counters["loaded"] = loaded;
    return scene;
}

void BM_RefuseRopesPastTheBound(benchmark::State& state)
{
    timeLoads(state, ropesLevel(490))->release();
}
BENCHMARK(BM_RefuseRopesPastTheBound)->Unit(benchmark::kMillisecond);

void BM_LoadTheLongestOutline(benchmark::State& state)
{
    GameScene* scene = timeLoads(state, R"(<map><layer name="Objects"><polygon x="160" y="300" smoothFactor="100" polygon=")" +
                                            jaggedOutline(SmoothPath::kMaxPathPoints) +
                                            R"(" body_type="static"/></layer></map>)");
    int fixtures = 0;
    for (b2Body* body = scene->getWorld()->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            ++fixtures;
    }
    state.counters["fixtures"] = fixtures;
    scene->release();
}
BENCHMARK(BM_LoadTheLongestOutline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<GLContext> context = createHeadlessGLContext(640, 960);
    if (context)
        GLES2State::install();
    const LevelArt art;
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    printFrameGoal(reporter, "BM_FrameOfRopesAtTheBound", "a frame of the most ropes in one place", 2.0);
    printFrameGoal(reporter, "BM_RefuseRopesPastTheBound", "refusing 490 long ropes", 1.0);
    printFrameGoal(reporter, "BM_LoadTheLongestOutline", "loading the longest smoothed outline", 1.0);
    return 0;
}
