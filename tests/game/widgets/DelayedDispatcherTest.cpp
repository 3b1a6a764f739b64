/*
 * Exercises a dispatcher that calls a function with a target and an argument once a delay has run
 * out. Tests schedule named entries, step time with frame() and compare the names recorded in the
 * log. Much of the checking concerns changes made during an update: callbacks that schedule,
 * cancel or release the dispatcher itself. Entries are handed over by address, so they have to
 * outlive any update that may fire them.
 */
#include "game/widgets/DelayedDispatcher.h"

#include "nxkit/core/ZAutoreleasePool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The target of every test entry: records which entries fired, in order.
struct Log {
    std::vector<std::string> fired;
};

/// The argument of a test entry: its name and what its callback does besides recording.
struct Entry {
    explicit Entry(std::string newName, std::function<void()> newAlso = {})
        : name(std::move(newName)), also(std::move(newAlso))
    {
    }
    std::string name;
    std::function<void()> also;
};

void record(void* target, void* argument)
{
    auto* entry = static_cast<Entry*>(argument);
    // The name is logged before the extra action runs, so an entry that cancels itself or others
    // still shows up as fired.
    static_cast<Log*>(target)->fired.push_back(entry->name);
    // An empty std::function tests false, and calling one would throw.
    if (entry->also)
        entry->also();
}

class DelayedDispatcherTest : public testing::Test {
protected:
    void SetUp() override
    {
        dispatcher = DelayedDispatcher::create();
        dispatcher->retain();
        // Drained right after the retain, so the fixture's own count is what keeps the dispatcher
        // alive. Tests that release it themselves rely on that.
        ZAutoreleasePool::drain();
    }
    void TearDown() override
    {
        // Null when a test has already given up the fixture's count.
        if (dispatcher)
            dispatcher->release();
        ZAutoreleasePool::drain();
    }

    void schedule(Entry& entry, float delay) { dispatcher->scheduleDispatch(&log, record, &entry, delay); }
    void cancel(Entry& entry) { dispatcher->cancelDispatch(&log, record, &entry); }
    /// One frame: the update, then the end-of-frame pool drain.
    std::vector<std::string> frame(float delta)
    {
        // Cleared first, so the result holds the names from this update alone.
        log.fired.clear();
        dispatcher->update(delta);
        ZAutoreleasePool::drain();
        return log.fired;
    }

    using Names = std::vector<std::string>;
    DelayedDispatcher* dispatcher = nullptr;
    Log log;
};

TEST_F(DelayedDispatcherTest, DueEntriesFireTogetherInSchedulingOrder)
{
    Entry half{"0.5"}, quarterA{"0.25 a"}, quarterB{"0.25 b"};
    schedule(half, 0.5f);
    schedule(quarterA, 0.25f);
    schedule(quarterB, 0.25f);
    // Steps of 0.125 add up exactly in binary, so the second frame lands on 0.25 and the fourth on
    // 0.5. An entry is therefore due when its delay is reached, not just when it is passed.
    EXPECT_EQ(frame(0.125f), Names{});
    EXPECT_EQ(frame(0.125f), (Names{"0.25 a", "0.25 b"}));
    EXPECT_EQ(frame(0.125f), Names{});
    EXPECT_EQ(frame(0.125f), Names{"0.5"});
    EXPECT_EQ(dispatcher->dispatches->count(), 0);
}

TEST_F(DelayedDispatcherTest, EntryScheduledByACallbackWaitsForTheNextUpdate)
{
    Entry later{"later"};
    Entry first{"first", [&] { schedule(later, 0.0f); }};
    schedule(first, 0.0f);
    EXPECT_EQ(frame(0.1f), Names{"first"});
    EXPECT_EQ(frame(0.1f), Names{"later"});
}

TEST_F(DelayedDispatcherTest, CancelAllIsDeferredToTheNextUpdate)
{
    Entry a{"a"}, b{"b"};
    schedule(a, 0.0f);
    // Only marks the cancellation; the next update carries it out and also drops b, although b was
    // scheduled after the call.
    dispatcher->cancelAllDispatches();
    schedule(b, 0.0f);
    EXPECT_EQ(frame(0.1f), Names{});
    EXPECT_EQ(dispatcher->dispatches->count(), 0);
    EXPECT_FALSE(dispatcher->cancelAllPending);
}

TEST_F(DelayedDispatcherTest, CancelRemovesOnlyTheEarliestMatch)
{
    Entry a{"a"}, other{"other"};
    schedule(a, 0.3f);
    schedule(other, 0.1f);
    schedule(a, 0.1f);
    // Earliest means first scheduled, not first due: the 0.3 entry goes and the 0.1 entry with the
    // same argument stays.
    cancel(a);
    EXPECT_EQ(frame(0.1f), (Names{"other", "a"}));
    EXPECT_EQ(frame(1.0f), Names{}) << "the 0.3 entry was the one cancelled";
    Entry unknown{"unknown"};
    cancel(unknown);
}

TEST_F(DelayedDispatcherTest, EntryWithoutCallbackOrTargetFiresSilently)
{
    // record() would read through both null pointers, so this entry passes only if a missing
    // target suppresses the call. Both entries must still leave the array.
    dispatcher->scheduleDispatch(nullptr, record, nullptr, 0.0f);
    dispatcher->scheduleDispatch(&log, nullptr, nullptr, 0.0f);
    EXPECT_EQ(frame(0.1f), Names{});
    EXPECT_EQ(dispatcher->dispatches->count(), 0);
}

TEST_F(DelayedDispatcherTest, DeallocReleasesPendingEntriesUncalled)
{
    Entry a{"a"};
    schedule(a, 0.0f);
    // Settles pending autoreleases so that retainCount is meaningful: the array's count plus the
    // one taken below make two, and releasing the dispatcher leaves one.
    ZAutoreleasePool::drain();
    Dispatch* pending = dispatcher->dispatches->objectAtIndex(0);
    pending->retain();
    dispatcher->release();
    dispatcher = nullptr;
    EXPECT_EQ(pending->retainCount, 1) << "the array's count was given back";
    pending->release();
    EXPECT_TRUE(log.fired.empty());
}

// A callback that cancels other entries while the update walks them: the
// cancelled ones never fire, every other due entry fires once, in order.
TEST_F(DelayedDispatcherTest, CancellingFromACallbackNeverShiftsTheWalk)
{
    struct Case {
        const char* name;
        std::vector<const char*> cancelledByB;
        Names fired;
        Names firedLater;
    };
    // Scheduling order is slow, a, b, c, d. When b cancels slow at index 0, c would slide from
    // index 3 to b's index 2, and a walk that simply stepped on to 3 would miss it; the second row
    // catches that.
    const Case kCases[] = {
        {"a later due entry", {"c"}, {"a", "b", "d"}, {"slow"}},
        {"an earlier entry that is not due", {"slow"}, {"a", "b", "c", "d"}, {}},
        {"an entry already fired and itself", {"a", "b"}, {"a", "b", "c", "d"}, {"slow"}},
        {"everything else", {"slow", "a", "b", "c", "d"}, {"a", "b"}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Entry slow{"slow"}, a{"a"}, b{"b"}, cEntry{"c"}, d{"d"};
        Entry* byName[] = {&slow, &a, &b, &cEntry, &d};
        b.also = [&] {
            for (const char* name : c.cancelledByB) {
                for (Entry* e : byName) {
                    // Compares text, since the left side is a std::string.
                    if (e->name == name)
                        cancel(*e);
                }
            }
        };
        // The rows share one dispatcher. Because cancelling everything waits for an update, the
        // empty frame must run before scheduling, or this row's entries would be dropped too.
        dispatcher->cancelAllDispatches();
        frame(0.0f);
        schedule(slow, 5.0f);
        for (Entry* e : {&a, &b, &cEntry, &d})
            schedule(*e, 0.1f);
        EXPECT_EQ(frame(0.1f), c.fired);
        // Ten seconds is well past slow's delay of 5, so slow fires here unless b cancelled it.
        EXPECT_EQ(frame(10.0f), c.firedLater) << "nothing fires twice and cancelled entries stay cancelled";
    }
}

TEST_F(DelayedDispatcherTest, CallbackMayReleaseTheDispatcher)
{
    Entry last{"last"};
    Entry releaser{"releaser", [&] {
                       dispatcher->release();
                       // Keeps TearDown from releasing a second time.
                       dispatcher = nullptr;
                   }};
    schedule(releaser, 0.0f);
    schedule(last, 0.0f);
    // The callback nulls the member while the update is still running, so the call goes through a
    // copy. The entry after the releaser must still fire in that same update.
    DelayedDispatcher* running = dispatcher;
    log.fired.clear();
    running->update(0.1f);
    ZAutoreleasePool::drain();
    EXPECT_EQ(log.fired, (Names{"releaser", "last"}));
}

} // namespace
