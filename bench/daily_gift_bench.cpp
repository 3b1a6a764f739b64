// One frame of the daily gift while the day's coins fly from their cell to the coin counter: the background, the
// five cells, the day's gift, the claim button, the counter and the flying reward, updated and drawn from the
// sample bundle and finished on the GPU, against the 16.7 ms frame budget; the goal is at most the whole budget, the
// screen being all the frame draws.
#include "DrawStatsReport.h"
#include "RatioReporter.h"
#include "ScreenBench.h"

#include "game/features/dailyrewards/DailySpinFtp.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/TransformStack.h"
#include "tests/app/SampleBundleResources.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

BaseElement* giftRoot = nullptr;
DailySpinFtp* gift = nullptr;

void giftFrame()
{
    giftRoot->update(kFrame);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    TransformStack::instance.reset();
    giftRoot->draw();
}

/// A new gift of 120 coins, revealed, waiting and taken: its reward is about to fly. False when it never is.
bool startFlight()
{
    if (gift)
        giftRoot->removeChild(gift);
    const std::vector<Rewards::Result> days = {{1, 120, ""}, {1, 200, ""}, {1, 300, ""}, {1, 400, ""}, {4, 2, ""}};
    gift = DailySpinFtp::create()->initEx(0, days, [](const Rewards::Result&) {}, [] {});
    giftRoot->addChild(gift);
    for (int i = 0; i < 1200 && !gift->isClaimable(); ++i)
        giftFrame();
    if (!gift->isClaimable())
        return false;
    gift->onButtonPressed(DailySpinFtp::kClaimButtonId);
    ScreenBench::finishWarmUp();
    return gift->getRewardElement()->visible;
}

void BM_DailyGiftRewardFlight(benchmark::State& state)
{
    for (auto _ : state) {
        if (!gift->getRewardElement()->visible) {
            state.PauseTiming();
            if (!startFlight())
                state.SkipWithError("the gift never reached its reward flight");
            state.ResumeTiming();
        }
        giftFrame();
        glFinish();
        ZAutoreleasePool::drain();
    }
}
BENCHMARK(BM_DailyGiftRewardFlight)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kScreenBenchMinSeconds);

ResourceMgr* openGiftBundle()
{
    return ScreenBench::openBundleWith({IMG_DAILY_SPIN_FTP_BGR, IMG_DAILY_SPIN_FTP, IMG_DAILY_SPIN_CUSTOMIZE_MARKERS, IMG_DAILY_SPIN_CANDY_GIFT,
          IMG_STORE_F2P, IMG_HUD, IMG_NUMBERS, STR_MENU, FNT_BIG_FONT, FNT_SMALL_FONT, FL_HUD, FL_NUMBERS_F2P,
          FL_DAILY_SPIN_FTP, FL_DAILY_SPIN_FTP_DAYS, FL_DAILY_SPIN_CUSTOMIZABLE, FL_DAILY_SPIN_CUSTOMIZABLE_DAYS,
          FL_DAILY_SPIN_CANDY_GIFT});
}

} // namespace

int main(int argc, char** argv)
{
    const ScreenBench bench("daily-gift-bench", &argc, argv);
    if (!bench.ready())
        return 1;
    ResourceMgr* manager = openGiftBundle();
    giftRoot = BaseElement::createWithSize(640.0f, 960.0f);
    giftRoot->retain();
    if (!startFlight()) {
        std::fprintf(stderr, "the gift never reached its reward flight\n");
        return 1;
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFrameGoal(reporter, "BM_DailyGiftRewardFlight", "Daily gift during the reward flight", 1.0);
    printDrawStats("Daily gift during the reward flight", [] {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        TransformStack::instance.reset();
        giftRoot->draw();
    });
    benchmark::Shutdown();

    giftRoot->release();
    ZAutoreleasePool::drain();
    closeSampleBundle(manager);
    return 0;
}
