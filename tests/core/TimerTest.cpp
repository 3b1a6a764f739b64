#include "nxkit/core/Timer.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TimerTest : public testing::Test {
protected:
    /// Moves time on by `seconds`, then ticks the timers.
    void frame(double seconds)
    {
        clock.advance(seconds);
        timer->update();
    }
    std::function<void()> record(std::string name)
    {
        return [this, name] { runs.push_back(name); };
    }

    ManualClock clock;
    std::unique_ptr<NX::Timer> timer = std::make_unique<NX::Timer>(clock.system());
    std::vector<std::string> runs;
};

TEST_F(TimerTest, OneShotRunsOnceAtTheFirstUpdateAtOrAfterItsDueTime)
{
    auto keep = std::make_shared<int>(0); // counts the references the timer list holds
    NX::Timer::Handle handle = timer->schedule(1.0, false, [this, keep] { runs.push_back("f"); });
    frame(0.5);
    EXPECT_TRUE(runs.empty());
    frame(0.5);
    EXPECT_EQ((std::vector<std::string> { "f" }), runs);
    EXPECT_EQ(2, keep.use_count()) << "still listed until the next update";
    frame(1.0);
    EXPECT_EQ(1u, runs.size());
    EXPECT_EQ(1, keep.use_count()) << "dropped from the list";
}

TEST_F(TimerTest, RepeatCountsEachPeriodFromTheFrameThatFired)
{
    std::vector<int> firedFrames;
    int frameNumber = 0;
    NX::Timer::Handle handle = timer->schedule(0.5, true, [&] { firedFrames.push_back(frameNumber); });
    for (frameNumber = 1; frameNumber <= 10; ++frameNumber)
        frame(0.2);
    // frames at 0.6, 1.2 and 1.8 s
    EXPECT_EQ((std::vector<int> { 3, 6, 9 }), firedFrames);
}

TEST_F(TimerTest, RepeatFiresAtMostOncePerUpdate)
{
    NX::Timer::Handle handle = timer->schedule(0.1, true, record("r"));
    frame(5.0);
    EXPECT_EQ(1u, runs.size());
    frame(0.01);
    EXPECT_EQ(1u, runs.size());
}

TEST_F(TimerTest, HandleDecidesWhetherTheTimerRuns)
{
    struct HandleCase {
        const char* name;
        void (*use)(NX::Timer::Handle&);
        bool runs;
    };
    const HandleCase cases[] = {
        { "destroyed", [](NX::Timer::Handle& h) { NX::Timer::Handle gone = std::move(h); }, false },
        { "cancelled", [](NX::Timer::Handle& h) { h.cancel(); }, false },
        { "overwritten", [](NX::Timer::Handle& h) { h = NX::Timer::Handle(); }, false },
        { "released, then destroyed",
            [](NX::Timer::Handle& h) {
                h.release();
                NX::Timer::Handle gone = std::move(h);
            },
            true },
        { "kept", [](NX::Timer::Handle&) {}, true },
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        NX::Timer::Handle handle = timer->schedule(1.0, false, record("f"));
        frame(0.5);
        c.use(handle);
        frame(0.5);
        EXPECT_EQ(c.runs, !runs.empty());
    }
}

TEST_F(TimerTest, MovingANewHandleInCancelsTheOldTimer)
{
    NX::Timer::Handle handle = timer->schedule(1.0, false, record("old"));
    handle = timer->schedule(1.0, false, record("new"));
    frame(1.0);
    EXPECT_EQ((std::vector<std::string> { "new" }), runs);
}

TEST_F(TimerTest, TimerScheduledByACallbackWaitsForTheNextUpdate)
{
    NX::Timer::Handle inner;
    NX::Timer::Handle outer = timer->schedule(0.0, false, [&] {
        runs.push_back("outer");
        inner = timer->schedule(0.0, false, record("inner"));
    });
    frame(0.0);
    EXPECT_EQ((std::vector<std::string> { "outer" }), runs);
    frame(0.0);
    EXPECT_EQ((std::vector<std::string> { "outer", "inner" }), runs);
}

TEST_F(TimerTest, DueTimersFireInSchedulingOrderAndCancellingStopsALaterOne)
{
    NX::Timer::Handle c;
    NX::Timer::Handle a = timer->schedule(-1.0, false, record("a"));
    NX::Timer::Handle b = timer->schedule(0.5, false, [&] {
        runs.push_back("b");
        c.cancel();
    });
    c = timer->schedule(0.2, false, record("c"));
    NX::Timer::Handle d = timer->schedule(0.0, false, record("d"));
    frame(1.0);
    EXPECT_EQ((std::vector<std::string> { "a", "b", "d" }), runs);
}

TEST_F(TimerTest, EmptyCallbackGoesThroughItsRepeats)
{
    NX::Timer::Handle empty = timer->schedule(0.5, true, nullptr);
    NX::Timer::Handle after = timer->schedule(0.5, true, record("after"));
    frame(0.5);
    frame(0.5);
    EXPECT_EQ(2u, runs.size());
}

TEST_F(TimerTest, MovingTheWallClockMovesDueTimes)
{
    NX::Timer::Handle back = timer->schedule(10.0, false, record("back"));
    clock.shiftWallClock(-3600.0);
    frame(10.0);
    EXPECT_TRUE(runs.empty()) << "an hour later than asked";
    frame(3600.0);
    EXPECT_EQ((std::vector<std::string> { "back" }), runs);

    NX::Timer::Handle forward = timer->schedule(600.0, false, record("forward"));
    clock.shiftWallClock(3600.0);
    frame(0.0);
    EXPECT_EQ((std::vector<std::string> { "back", "forward" }), runs);
}

TEST_F(TimerTest, HandleOutlivingTheTimerListDoesNothing)
{
    auto keep = std::make_shared<int>(0);
    NX::Timer::Handle handle = timer->schedule(1.0, false, [this, keep] { runs.push_back("f"); });
    timer.reset();
    // the list let the callback go with it; the handle's late cancel finds nothing to run or free
    EXPECT_EQ(1, keep.use_count());
    handle.cancel();
    NX::Timer::Handle other = std::move(handle);
    other.cancel();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(1, keep.use_count());
}

} // namespace
