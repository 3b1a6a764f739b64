// One frame of the achievements screen with its 25 rows (icons, stencil-cut progress rings in their clips, names,
// descriptions and rewards) scrolled through its list: update, draw and finished on the GPU under Mesa, against the
// 16.7 ms frame budget; the goal is at most the whole budget, the screen being all the frame draws.
#include "DrawStatsReport.h"
#include "RatioReporter.h"
#include "ScreenBench.h"

#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/progression/screen/AchievementController.h"
#include "game/shell/LabelDefaults.h"
#include "game/widgets/CategoryScrollableContainer.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/ui/TransformStack.h"
#include "nxkit/ui/View.h"
#include "tests/app/SampleBundleResources.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

AchievementController* screen = nullptr;

void BM_AchievementsScreenFrame(benchmark::State& state)
{
    CategoryScrollableContainer* list = screen->getList();
    const float range = list->getMaxScroll().y;
    float y = 0.0f;
    for (auto _ : state) {
        y = y + 20.0f > range ? 0.0f : y + 20.0f;
        list->setScrollPosition(0.0f, y);
        screen->update(kFrame);
        glClear(GL_COLOR_BUFFER_BIT);
        TransformStack::instance.reset();
        screen->draw();
        glFinish();
    }
}
BENCHMARK(BM_AchievementsScreenFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kScreenBenchMinSeconds);

} // namespace

int main(int argc, char** argv)
{
    const ScreenBench bench("achievements-screen-bench", &argc, argv);
    if (!bench.ready())
        return 1;
    ResourceMgr* manager = openSampleBundle(NX_BUNDLE_DIR);
    for (const std::vector<int64_t>* group : {&GROUP_common, &GROUP_map_common, &GROUP_achievements})
        for (int64_t resource : *group)
            manager->loadResource(resource, true);
    for (int64_t resource : {STR_MENU, FNT_BIG_FONT, FNT_SMALL_FONT})
        manager->loadResource(resource, true);
    installLabelDefaults();
    createScreenAchievements();
    // every ring a different part filled
    ZArray<Achievement>* all = Achievement::getAll();
    for (int32_t i = 0; i < all->count(); ++i)
        Achievement::storeProgress(all->objectAtIndex(i)->identifier, (i * 37) % 101);

    View* host = View::create();
    host->retain();
    host->setSize(640.0f, 960.0f);
    screen = AchievementController::create();
    screen->retain();
    screen->initWithParent(host);
    screen->show();
    if (screen->getRowCount() != 25) {
        std::fprintf(stderr, "%d rows instead of 25\n", screen->getRowCount());
        return 1;
    }
    ScreenBench::finishWarmUp();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFrameGoal(reporter, "BM_AchievementsScreenFrame",
                   "achievements screen, " + std::to_string(screen->getRowCount()) + " rows", 1.0);
    printDrawStats("achievements screen", [] {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        TransformStack::instance.reset();
        screen->draw();
    });
    benchmark::Shutdown();

    screen->release();
    host->release();
    ZAutoreleasePool::drain();
    closeSampleBundle(manager);
    return 0;
}
