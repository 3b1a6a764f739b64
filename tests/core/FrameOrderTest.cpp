// A bare driver running frames the way the application does: the will-run-frame post (which
// drives the scheduler), the timers, then the did-run-frame post (main-thread tasks).
#include "ManualClock.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/EventBusScheduler.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Posts and timer updates come from runFrame alone, and runs collects what happened in order. The
// scheduler and the timers read the same manual clock, so time moves only when a test runs a
// frame.
class BareDriver : public testing::Test {
protected:
    BareDriver()
    {
        // The bus goes in first because the scheduler is built from the same locator and works
        // through its posts.
        NX3::registerEventBus(services);
        services->set<NX3::IScheduler>(std::make_shared<NX3::EventBusScheduler>(services, clock.steady()));
        // Logs the end of each frame, so entries in runs can be assigned to the frame they belong
        // to.
        afterFrame = bus()->subscribeVoid<NX3::Events::ApplicationDidRunFrame>(
            [this](const NX3::Events::ApplicationDidRunFrame& e) {
                runs.push_back("did run frame " + std::to_string(e.frameTime));
            });
    }

    // services hold the locator; termination breaks the cycle this way
    ~BareDriver() override { services->releaseAll(); }

    std::shared_ptr<NX3::EventBus> bus() { return services->get<NX3::EventBus>(); }
    std::shared_ptr<NX3::IScheduler> scheduler() { return services->get<NX3::IScheduler>(); }

    void runFrame(float frameTime)
    {
        // Time moves before any step, so jobs and timers of one frame see the same new time.
        clock.advance(frameTime);
        bus()->post(NX3::Events::ApplicationWillRunFrame {});
        timer.update();
        bus()->post(NX3::Events::ApplicationDidRunFrame { frameTime });
    }
    std::function<void()> record(std::string name)
    {
        // The name is captured by value because the returned function outlives this call.
        return [this, name] { runs.push_back(name); };
    }

    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    ManualClock clock;
    // Must stay below clock, which its initializer uses.
    NX::Timer timer { clock.system() };
    std::vector<std::string> runs;
    NX3::Subscription afterFrame;
};

TEST_F(BareDriver, RunsScheduledJobsThenTimersThenMainThreadTasks)
{
    NX::Timer::Handle timerOnce = timer.schedule(0.5, false, record("timer once"));
    NX::Timer::Handle timerRepeat = timer.schedule(0.25, true, record("timer repeat"));
    NX3::Subscription once = scheduler()->scheduleOnce(record("job once"), 0.5f);
    NX3::Subscription repeat = scheduler()->schedule(record("job repeat"), 0.25f);
    NX3::Subscription next = scheduler()->scheduleOnNextFrame(record("job next frame"));

    // At 0.25 s both repeating entries are due and both 0.5 s entries are not. These times are
    // exact in binary, so the sums meet the due times without rounding.
    runFrame(0.25f);
    // newest schedule first among the jobs, scheduling order among the timers
    EXPECT_EQ((std::vector<std::string> {
                  "job next frame", "job repeat", "timer repeat", "did run frame 0.250000" }),
        runs);
    runs.clear();

    // At 0.5 s the single entries are due as well. "job repeat" was scheduled after "job once" and
    // runs before it, while "timer once" was scheduled first and keeps its place. The next-frame
    // job does not come back.
    runFrame(0.25f);
    EXPECT_EQ((std::vector<std::string> {
                  "job repeat", "job once", "timer once", "timer repeat", "did run frame 0.250000" }),
        runs);
}

TEST_F(BareDriver, WorkQueuedFromOneStepLandsWhereTheFrameOrderPutsIt)
{
    // Both handles live outside the lambdas that fill them, because a subscription kept inside
    // would end when its lambda returns.
    NX::Timer::Handle fromJob;
    NX3::Subscription fromTimer;
    NX3::Subscription job = scheduler()->scheduleOnNextFrame([&] {
        runs.push_back("job");
        // the timers tick later in this same frame
        fromJob = timer.schedule(0.0, false, record("timer from job"));
    });
    NX::Timer::Handle tick = timer.schedule(0.0, false, [&] {
        runs.push_back("timer");
        // the scheduler's post of this frame is over
        fromTimer = scheduler()->scheduleOnNextFrame(record("job from timer"));
    });

    // The first frame runs the job, then both timers, including the one the job has just added.
    // The job added by a timer has to wait for the second frame.
    runFrame(0.1f);
    runFrame(0.1f);
    EXPECT_EQ((std::vector<std::string> { "job", "timer", "timer from job", "did run frame 0.100000", "job from timer",
                  "did run frame 0.100000" }),
        runs);
}

TEST_F(BareDriver, CancelledWorkNeverRuns)
{
    NX::Timer::Handle timerOnce = timer.schedule(0.1, false, record("timer"));
    NX3::Subscription job = scheduler()->scheduleOnce(record("job"), 0.1f);
    // Scheduled last and therefore run first, so it ends the job within the very post that would
    // have run it, and the timer before the timers are updated.
    NX3::Subscription canceller = scheduler()->scheduleOnNextFrame([&] {
        timerOnce.cancel();
        job.unsubscribe();
    });
    // Both entries are due in this frame, at 0.2 s against a delay of 0.1 s. The second frame
    // shows that neither turns up late.
    runFrame(0.2f);
    runFrame(0.2f);
    EXPECT_EQ((std::vector<std::string> { "did run frame 0.200000", "did run frame 0.200000" }), runs);
}

} // namespace
