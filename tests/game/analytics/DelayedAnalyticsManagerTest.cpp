/*
 * Drives the delayed sending manager with a manual clock and a delegate whose answers the test
 * sets, then compares what was sent with an ordered list. Events enter through addFirst() and
 * addSecond(), one helper for each queue, and leave on add, on process(), on a timer tick from
 * runFrames(), on flush() or on destruction. The Script object is shared between test and
 * delegate, so it can be changed while the manager runs and read after the manager is gone. The
 * last test leaves the manager out and checks the startup timeout alone.
 */
#include "game/analytics/DelayedAnalyticsManager.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "tests/core/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using mok::delayedanalytics::Decision;

namespace {

/// Sends into a shared list ("1:<name>" for the first queue, "2:<name>" for
/// the second) and decides what the test sets.
class ScriptedDelegate : public mok::delayedanalytics::Delegate {
public:
    struct Script {
        Decision decision = Decision::Send;
        int decideCalls = 0;
        int amendedEvents = 0;
        std::vector<std::string> sent;
    };

    explicit ScriptedDelegate(std::shared_ptr<Script> script) : script(std::move(script)) { }

    void send(ZString* name, ZDictionary*) override { script->sent.push_back("1:" + name->getUtf8String()); }
    void send(const NX3::AnalyticsEvent& event, NX3::AnalyticsCategory) override
    {
        // at() throws if amendEvent() has not run on this event, so a second queue event sent
        // without amendment fails the test.
        const NX3::AnalyticsParameter& order = event.parameters.at("amended").second;
        script->sent.push_back("2:" + event.name + "#" + std::to_string(*order.get<long long>()));
    }
    Decision decide() override
    {
        ++script->decideCalls;
        return script->decision;
    }
    // numbered as it leaves, so a test sees amendment happen at send time
    void amendEvent(NX3::AnalyticsEvent& event) override
    {
        // The cast matters: send() reads the number back with get<long long>(), which needs
        // exactly that type.
        event.setParameter("amended", NX3::Any(static_cast<long long>(++script->amendedEvents)), NX3::defaultAnalyticsCategory);
    }
    bool shouldHold() override { return false; }

private:
    std::shared_ptr<Script> script;
};

class DelayedAnalyticsManagerTest : public ::testing::Test {
protected:
    // Managers are locals of the test bodies, so they have already flushed and gone when the pool
    // releases the strings and dictionaries made by addFirst().
    ~DelayedAnalyticsManagerTest() override { ZAutoreleasePool::drain(); }

    std::unique_ptr<mok::delayedanalytics::Manager> makeManager()
    {
        return std::make_unique<mok::delayedanalytics::Manager>(
            std::make_unique<ScriptedDelegate>(script), timers, clock.steady());
    }

    void addFirst(mok::delayedanalytics::Manager& manager, const char* name)
    {
        manager.add(ZString::createWithStdString(name), ZDictionary::create());
    }
    void addSecond(mok::delayedanalytics::Manager& manager, const char* name)
    {
        NX3::AnalyticsEvent event;
        event.name = name;
        manager.add(std::move(event), NX3::defaultAnalyticsCategory);
    }

    /// Runs frames of 1/60 s for `seconds`, ticking the timer list as the frame loop does.
    void runFrames(double seconds)
    {
        // Rounding keeps a product that falls just below a whole number from losing a frame: 9.9 s
        // gives 594 frames and 1.0 / 60 gives one.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame) {
            clock.advance(1.0 / 60);
            timers.update();
        }
    }

    ManualClock clock;
    // Built from clock, so it must stay declared after it.
    NX::Timer timers{clock.system()};
    std::shared_ptr<ScriptedDelegate::Script> script = std::make_shared<ScriptedDelegate::Script>();
};

} // namespace

TEST_F(DelayedAnalyticsManagerTest, EmptyQueuesAskTheDelegateNothing)
{
    auto manager = makeManager();
    manager->process();
    runFrames(1.0);
    EXPECT_EQ(script->decideCalls, 0);
}

TEST_F(DelayedAnalyticsManagerTest, SendsOnePerQueueMoreThanTheIntervalApart)
{
    auto manager = makeManager();
    addFirst(*manager, "A");
    EXPECT_EQ(script->sent, (std::vector<std::string>{"1:A"})) << "nothing sent yet, so the first goes at once";
    // The second queue has sent nothing yet, but B still waits: the interval is shared by both
    // queues and began with A.
    addSecond(*manager, "B");
    addFirst(*manager, "C");
    clock.advance(1.1);
    manager->process();
    EXPECT_EQ(script->sent.size(), 1u) << "exactly 1100 ms still holds";
    // One microsecond past 1.1 s is enough because the comparison is strict. The single step then
    // sends the head of each queue, the first queue before the second.
    clock.advance(0.000001);
    manager->process();
    EXPECT_EQ(script->sent, (std::vector<std::string>{"1:A", "1:C", "2:B#1"}));
}

TEST_F(DelayedAnalyticsManagerTest, HeldEventsLeaveOnePerQueuePerTimerTick)
{
    auto manager = makeManager();
    script->decision = Decision::Hold;
    for (const char* name : {"A", "B", "C"}) {
        addFirst(*manager, name);
        addSecond(*manager, name);
    }
    runFrames(2.0);
    EXPECT_TRUE(script->sent.empty());
    script->decision = Decision::Send;
    std::vector<int64_t> sendTimes;
    // The limit of 600 frames (10 s) only ends the loop if events stop leaving; three steps a
    // little over 1.1 s apart fit well within it.
    for (int frame = 0; frame < 600 && script->sent.size() < 6; ++frame) {
        const size_t before = script->sent.size();
        runFrames(1.0 / 60);
        if (script->sent.size() != before) {
            EXPECT_EQ(script->sent.size(), before + 2) << "one event of each queue per step";
            sendTimes.push_back(clock.nanoseconds);
        }
    }
    // Timed steps alternate between the queues, unlike a flush, which empties the first queue
    // before it starts on the second.
    EXPECT_EQ(script->sent, (std::vector<std::string>{"1:A", "2:A#1", "1:B", "2:B#2", "1:C", "2:C#3"}));
    ASSERT_EQ(sendTimes.size(), 3u);
    for (size_t i = 1; i < sendTimes.size(); ++i) {
        const int64_t gap = sendTimes[i] - sendTimes[i - 1];
        EXPECT_GT(gap, 1100000000);
        // the first tick after the interval: at most one timer period and one frame late
        EXPECT_LE(gap, 1100000000 + 120000000 + 16666667 + 1);
    }
}

TEST_F(DelayedAnalyticsManagerTest, HoldForKeepsEverythingBackThatLong)
{
    auto manager = makeManager();
    manager->holdFor(10);
    addFirst(*manager, "A");
    addSecond(*manager, "B");
    addFirst(*manager, "C");
    runFrames(9.9);
    EXPECT_TRUE(script->sent.empty());
    runFrames(0.2);
    // C stays queued: the hold ended at 10 s, and the step that sent A and B started a new
    // interval, of which at most 0.1 s has passed.
    EXPECT_EQ(script->sent, (std::vector<std::string>{"1:A", "2:B#1"}));
}

TEST_F(DelayedAnalyticsManagerTest, DecisionsOutsideSendAndHold)
{
    // One row sets what decide() answers while four events are added and what it answers for the
    // process() call after that.
    struct DecisionCase {
        const char* name;
        Decision onAdd;
        Decision onProcess;
        std::vector<std::string> sent;
        size_t left; ///< events a later flush still finds
    };
    const DecisionCase cases[] = {
        {"drop all empties both queues", Decision::Hold, Decision::DropAll, {}, 0},
        {"flush all sends everything in order", Decision::Hold, Decision::FlushAll, {"1:A", "1:C", "2:B#1", "2:D#2"}, 0},
        {"an unknown value holds when processing", Decision::Hold, static_cast<Decision>(9), {}, 4},
        {"an unknown value drops when adding", static_cast<Decision>(9), Decision::FlushAll, {}, 0},
        {"drop all when adding drops the event", Decision::DropAll, Decision::FlushAll, {}, 0},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case keeps the results apart; the manager of the previous case was
        // destroyed at the end of its round and held its own reference to the old script.
        script = std::make_shared<ScriptedDelegate::Script>();
        auto manager = makeManager();
        script->decision = c.onAdd;
        addFirst(*manager, "A");
        addSecond(*manager, "B");
        addFirst(*manager, "C");
        addSecond(*manager, "D");
        script->decision = c.onProcess;
        manager->process();
        EXPECT_EQ(script->sent, c.sent);
        script->decision = Decision::FlushAll;
        // Cleared so that the size after flush() counts just the events that process() had left
        // queued, for example 4 in the case that holds.
        script->sent.clear();
        manager->flush();
        EXPECT_EQ(script->sent.size(), c.left);
    }
}

TEST_F(DelayedAnalyticsManagerTest, DestructionFlushesInOrderIgnoringHoldAndInterval)
{
    auto manager = makeManager();
    addFirst(*manager, "A");
    addSecond(*manager, "B");
    // A has already left when it was added. The other four are kept back by the hold and by the
    // interval, and the clock never moves, so only destruction can send them.
    manager->holdFor(100);
    addFirst(*manager, "C");
    addSecond(*manager, "D");
    addSecond(*manager, "E");
    manager.reset();
    EXPECT_EQ(script->sent, (std::vector<std::string>{"1:A", "1:C", "2:B#1", "2:D#2", "2:E#3"}));
    // The timer list outlives the manager, so a timer still registered would call into a destroyed
    // object during these frames.
    runFrames(1.0); // the timer went with the manager
}

namespace {

class StartupDelegate : public mok::delayedanalytics::DelegateWithStartupTimeout {
public:
    using DelegateWithStartupTimeout::DelegateWithStartupTimeout;
    // With true, decide() answers Hold until the timeout has elapsed and Send afterwards; with
    // false it answers Send at once.
    bool shouldHold() override { return hold; }
    bool hold = true;
};

} // namespace

TEST(DelegateWithStartupTimeout, HoldsUntilStrictlyAfterElevenSecondsThenStaysElapsed)
{
    ManualClock clock;
    StartupDelegate delegate(clock.steady());
    EXPECT_EQ(delegate.decide(), Decision::Hold);
    delegate.hold = false;
    EXPECT_EQ(delegate.decide(), Decision::Send) << "shouldHold decides before the timeout";
    delegate.hold = true;
    clock.advance(11.0);
    EXPECT_FALSE(delegate.isStartupTimeoutElapsed()) << "11 s exactly has not passed yet";
    EXPECT_EQ(delegate.decide(), Decision::Hold);
    clock.nanoseconds += 1;
    EXPECT_TRUE(delegate.isStartupTimeoutElapsed());
    EXPECT_EQ(delegate.decide(), Decision::Send);
    // Back at exactly 11 s, where the same question was answered false above, so only a remembered
    // result can still be true.
    clock.nanoseconds -= 1; // a latched answer does not look at the clock again
    EXPECT_TRUE(delegate.isStartupTimeoutElapsed());
}
