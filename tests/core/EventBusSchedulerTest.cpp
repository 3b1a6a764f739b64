/*
 * Drives the scheduler with a manual clock and frame events posted by hand, so timing is under
 * control and no test sleeps. Posting ApplicationWillRunFrame is what gives scheduled functions
 * their chance to run, and the clock decides which of them are due. The returned Subscription owns
 * the schedule: ending or destroying it cancels, which is why the tests keep handles in variables.
 * Runs are recorded in order or counted, then compared.
 */
#include "nxkit/core/EventBusScheduler.h"

#include "ManualClock.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class SchedulerTest : public testing::Test {
protected:
    // The scheduler member is built before this body runs, at a time when `services` has no bus
    // yet, so these tests also rely on the bus being looked up later than construction.
    SchedulerTest() { NX3::registerEventBus(services); }

    /// Moves time on by `seconds`, then runs a frame.
    void frame(double seconds = 1.0 / 60.0)
    {
        // Time moves before the event is posted, so a function that falls due at the new time runs
        // in this same frame.
        clock.advance(seconds);
        services->get<NX3::EventBus>()->post(NX3::Events::ApplicationWillRunFrame {});
    }
    std::function<void()> record(std::string name)
    {
        // The name is copied, but `this` is not, so the returned function must not be called after
        // the fixture is gone.
        return [this, name] { runs.push_back(name); };
    }

    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    ManualClock clock;
    NX3::EventBusScheduler scheduler { services, clock.steady() };
    std::vector<std::string> runs;
};

struct RefusedCase {
    const char* name;
    float interval;
};
// The limit itself is refused, so an interval must be strictly greater. NaN makes every ordered
// comparison false: a test for `interval > epsilon` turns it away, while one for `interval <=
// epsilon` would let it in.
const RefusedCase kRefusedCases[] = {
    { "zero", 0.0f },
    { "negative", -1.0f },
    { "below the float epsilon", 1e-7f },
    { "float epsilon itself", 1.1920929e-7f },
    { "not a number", NAN },
};

TEST_F(SchedulerTest, RefusesIntervalsNotAboveTheEpsilonAndEmptyFunctions)
{
    std::vector<NX3::Subscription> handles;
    for (const RefusedCase& c : kRefusedCases) {
        SCOPED_TRACE(c.name);
        handles.push_back(scheduler.schedule(record("repeat"), c.interval));
        handles.push_back(scheduler.scheduleOnce(record("once"), c.interval));
        // Each case adds two handles, so the second from the end is the repeat and the last is the
        // single run.
        EXPECT_TRUE(handles[handles.size() - 2].empty());
        EXPECT_TRUE(handles.back().empty());
    }
    handles.push_back(scheduler.schedule(nullptr, 1.0f));
    handles.push_back(scheduler.scheduleOnce(nullptr, 1.0f));
    handles.push_back(scheduler.scheduleOnNextFrame(nullptr));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(handles[handles.size() - 1 - i].empty());
    for (int i = 0; i < 10; ++i)
        frame(1.0);
    EXPECT_TRUE(runs.empty());
}

TEST_F(SchedulerTest, OnceRunsAtTheFirstFrameAtOrAfterTheDelay)
{
    NX3::Subscription handle = scheduler.scheduleOnce(record("once"), 0.5f);
    // Four frames reach 0.4 s, short of the delay; the fifth reaches 0.5 s and runs the function.
    for (int i = 0; i < 4; ++i)
        frame(0.1);
    EXPECT_TRUE(runs.empty());
    frame(0.1);
    EXPECT_EQ((std::vector<std::string> { "once" }), runs);
    for (int i = 0; i < 20; ++i)
        frame(0.1);
    EXPECT_EQ(1u, runs.size());
    handle.unsubscribe(); // after the run, ending the handle does nothing more
}

struct RepeatCase {
    const char* name;
    float interval;
    double frameSeconds;
    int frames;
    std::vector<int> runFrames; // 1-based
};
// In the second case 1.0 s is first passed at 1.2 s, on frame 4. The next run is due an interval
// after that, at 2.2 s, and comes at 2.4 s on frame 8. Counting from fixed whole seconds would
// give frame 7 instead.
const RepeatCase kRepeatCases[] = {
    { "1 s at 60 frames a second", 1.0f, 1.0 / 60.0, 200, { 60, 120, 180 } },
    { "lateness is not made up", 1.0f, 0.3, 12, { 4, 8, 12 } },
    { "every frame when the interval is shorter than a frame", 0.001f, 0.1, 3, { 1, 2, 3 } },
};

TEST_F(SchedulerTest, RepeatsAtTheFirstFrameAnIntervalAfterEachRun)
{
    for (const RepeatCase& c : kRepeatCases) {
        SCOPED_TRACE(c.name);
        std::vector<int> runFrames;
        int frameNumber = 0;
        // The function reads the loop's own counter by reference, so it records the number of the
        // frame that is running it.
        NX3::Subscription handle = scheduler.schedule([&] { runFrames.push_back(frameNumber); }, c.interval);
        for (frameNumber = 1; frameNumber <= c.frames; ++frameNumber)
            frame(c.frameSeconds);
        EXPECT_EQ(c.runFrames, runFrames);
    }
}

// A 32-bit microsecond count wraps above about 2147 s and made these run at once.
TEST_F(SchedulerTest, LongDelaysDoNotWrap)
{
    for (const float delay : { 2148.0f, 3000.0f, 5000.0f, 1.0e7f }) {
        SCOPED_TRACE(delay);
        int runs = 0;
        NX3::Subscription once = scheduler.scheduleOnce([&] { ++runs; }, delay);
        // A due time that had wrapped would lie in the past and fire on this short frame. The next
        // one stops nearly 2 s before the delay, and the last passes it.
        frame();
        frame(delay - 2.0);
        EXPECT_EQ(0, runs);
        frame(2.0);
        EXPECT_EQ(1, runs);
    }
}

TEST_F(SchedulerTest, HugeDelayNeverRuns)
{
    int runs = 0;
    // Neither delay fits a 64-bit count of nanoseconds, which ends near 9.2e9 s, so they have to
    // be treated as never due and not simply converted.
    NX3::Subscription once = scheduler.scheduleOnce([&] { ++runs; }, 1e30f);
    NX3::Subscription repeat = scheduler.schedule([&] { ++runs; }, INFINITY);
    frame(1e9);
    frame(1e9);
    EXPECT_EQ(0, runs);
}

TEST_F(SchedulerTest, EndingTheHandleCancels)
{
    struct CancelCase {
        const char* name;
        void (*end)(NX3::Subscription&);
    };
    const CancelCase cases[] = {
        { "unsubscribe", [](NX3::Subscription& h) { h.unsubscribe(); } },
        { "destroy", [](NX3::Subscription& h) { NX3::Subscription gone = std::move(h); } },
        { "move-assign over it", [](NX3::Subscription& h) { h = NX3::Subscription(); } },
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        NX3::Subscription once = scheduler.scheduleOnce(record("once"), 0.5f);
        NX3::Subscription repeat = scheduler.schedule(record("repeat"), 0.5f);
        NX3::Subscription next = scheduler.scheduleOnNextFrame(record("next"));
        // At 0.1 s just the next-frame function is due. The later frames go well past 0.5 s, so
        // the other two would show up if ending their handles had not cancelled them.
        frame(0.1);
        EXPECT_EQ((std::vector<std::string> { "next" }), runs);
        c.end(once);
        c.end(repeat);
        frame(1.0);
        frame(1.0);
        EXPECT_EQ((std::vector<std::string> { "next" }), runs);
    }
}

TEST_F(SchedulerTest, DetachedRepeatKeepsRunning)
{
    // Without detach the temporary handle would be destroyed at the end of this statement and
    // cancel the repeat.
    scheduler.schedule(record("repeat"), 1.0f).detach();
    frame(1.0);
    frame(1.0);
    EXPECT_EQ(2u, runs.size());
}

TEST_F(SchedulerTest, NextFrameRunsOnceAndFromAFrameRunsInTheFollowingOne)
{
    // Declared outside the function so that the inner handle outlives the call; a local one would
    // cancel its schedule on return.
    NX3::Subscription inner;
    NX3::Subscription outer = scheduler.scheduleOnNextFrame([&] {
        runs.push_back("outer");
        inner = scheduler.scheduleOnNextFrame(record("inner"));
    });
    EXPECT_TRUE(runs.empty()) << "nothing runs before a frame";
    frame();
    EXPECT_EQ((std::vector<std::string> { "outer" }), runs);
    frame();
    frame();
    EXPECT_EQ((std::vector<std::string> { "outer", "inner" }), runs);
}

TEST_F(SchedulerTest, DueFunctionsRunNewestScheduleFirst)
{
    // All three are due in the same frame, so the order of the runs depends on the order of
    // scheduling alone, whichever kind each one is.
    NX3::Subscription a = scheduler.scheduleOnce(record("a"), 0.5f);
    NX3::Subscription b = scheduler.schedule(record("b"), 0.5f);
    NX3::Subscription c = scheduler.scheduleOnNextFrame(record("c"));
    frame(0.5);
    EXPECT_EQ((std::vector<std::string> { "c", "b", "a" }), runs);
}

// Reached without captures, so a call that outlives its own function object still logs safely.
std::vector<std::string> selfEndEvents;

struct DestructionLog {
    ~DestructionLog() { selfEndEvents.push_back("function destroyed"); }
};

TEST_F(SchedulerTest, FunctionEndingItsOwnHandleFinishesAndIsNotCalledAgain)
{
    struct Holder {
        NX3::Subscription handle;
    };
    for (const bool once : { false, true }) {
        SCOPED_TRACE(once ? "once" : "repeat");
        selfEndEvents.clear();
        auto holder = std::make_shared<Holder>();
        auto destruction = std::make_shared<DestructionLog>();
        // The function holds the holder, whose handle keeps the function scheduled. Unsubscribing
        // from inside the call breaks that circle, yet the function object must survive until the
        // call has returned, as the expected order of events checks.
        std::function<void()> function = [holder, destruction] {
            selfEndEvents.push_back("call");
            holder->handle.unsubscribe();
            selfEndEvents.push_back("call returns");
        };
        holder->handle = once ? scheduler.scheduleOnce(function, 0.5f) : scheduler.schedule(function, 0.5f);
        // The test gives up its own copies here, so the destruction event marks the moment the
        // scheduler lets go of the last one.
        function = nullptr;
        destruction.reset();
        frame(0.5);
        frame(0.5);
        EXPECT_EQ((std::vector<std::string> { "call", "call returns", "function destroyed" }), selfEndEvents);
    }
}

TEST_F(SchedulerTest, NothingIsScheduledWithoutABus)
{
    auto bare = std::make_shared<NX3::Services>();
    NX3::EventBusScheduler orphan(bare, clock.steady());
    // With no bus there are no frames to wait for, so the caller gets an empty handle, the same
    // answer as for a refused interval.
    EXPECT_TRUE(orphan.scheduleOnce(record("once"), 1.0f).empty());
    EXPECT_TRUE(orphan.scheduleOnNextFrame(record("next")).empty());
}

TEST(SchedulerRegistration, InitSchedulerRegistersTheScheduler)
{
    auto services = std::make_shared<NX3::Services>();
    NX2::initScheduler(services);
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<NX3::EventBusScheduler>(services->get<NX3::IScheduler>()));
    services->releaseAll();
}

// The registered scheduler keeps to a set wall clock, as a headless run has it: a delay ends on the frame the clock
// reaches it, however little time the machine took.
TEST(SchedulerRegistration, TheRegisteredSchedulerFollowsASetClock)
{
    auto services = std::make_shared<NX3::Services>();
    NX3::registerEventBus(services);
    NX2::initScheduler(services);
    NX3::setSystemClock(1781870400.0);
    int runs = 0;
    NX3::Subscription once = services->get<NX3::IScheduler>()->scheduleOnce([&runs] { ++runs; }, 0.5f);
    const auto frame = [&services](double seconds) {
        NX3::advanceSystemClock(seconds);
        services->get<NX3::EventBus>()->post(NX3::Events::ApplicationWillRunFrame {});
    };
    // The set clock stands at 0.4 s after this frame and at 0.6 s after the next, so the 0.5 s
    // delay ends on the second.
    frame(0.4);
    EXPECT_EQ(runs, 0);
    frame(0.2);
    EXPECT_EQ(runs, 1);
    // The set clock is shared by the whole process, so it is cleared before other tests run.
    NX3::clearSystemClock();
    services->releaseAll();
}

} // namespace
