#include "nxkit/core/ThreadManager.h"

#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

using NX3::ITask;
using NX3::ThreadManager;
using NX3::ThreadType;

namespace {

// bounded waits for work on other threads; generous so a loaded machine never trips them
const int64_t kPatienceMs = 20000;

size_t processThreadCount()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// Runs main-thread tasks until `done` holds; each round blocks until a task arrives.
template <typename Done>
void pumpMainUntil(ThreadManager& manager, Done done)
{
    while (!done())
        manager.runOneTask(true);
}

struct CountCase {
    const char* name;
    unsigned hardwareThreads;
    uint64_t workers;
};

TEST(ThreadManager, AutomaticThreadCountLeavesTheMainThreadItsCore)
{
    const CountCase cases[] = {
        {"unknown hardware", 0, 1}, {"one thread", 1, 1},      {"two threads", 2, 1},
        {"four threads", 4, 3},     {"sixteen threads", 16, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.workers, ThreadManager::automaticThreadCount(c.hardwareThreads));
    }
    ThreadManager automatic;
    EXPECT_EQ(ThreadManager::automaticThreadCount(std::thread::hardware_concurrency()), automatic.getThreadCount());
    EXPECT_EQ(5u, ThreadManager(5).getThreadCount());
}

TEST(ThreadManager, WorkersStartWithTheFirstTask)
{
    const size_t before = processThreadCount();
    ThreadManager manager(3);
    EXPECT_EQ(before, processThreadCount());
    EXPECT_EQ(NX3::kMainThreadTypes, manager.getCurrentThreadTypes());
    ASSERT_TRUE(manager.addTask(ThreadType::Worker, [] {})->waitFor(kPatienceMs));
    // at least: a sanitizer may start a helper thread of its own with the first thread
    EXPECT_LE(before + 3, processThreadCount());
}

TEST(ThreadManager, WorkerTaskHopsBackToTheMainThreadWithAContinuation)
{
    ThreadManager manager(2);
    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id workerId;
    std::thread::id continuationId;
    int32_t workerTypes = 0;
    auto task = manager.addTask(ThreadType::Worker, [&] {
        workerId = std::this_thread::get_id();
        workerTypes = manager.getCurrentThreadTypes();
    });
    auto continuation = task->then(ThreadType::Main, [&] { continuationId = std::this_thread::get_id(); });
    ASSERT_TRUE(task->waitFor(kPatienceMs));
    EXPECT_NE(mainId, workerId);
    EXPECT_EQ(NX3::kWorkerThreadTypes, workerTypes);
    // continuations are queued by the time the task counts as done
    EXPECT_TRUE(manager.runTasksForFrame());
    EXPECT_TRUE(continuation->isDone());
    EXPECT_EQ(mainId, continuationId);
}

TEST(ThreadManager, MainTaskAddedByAWorkerRunsAfterTheNextFrame)
{
    ThreadManager manager(1);
    std::atomic<bool> ran{false};
    std::shared_ptr<ITask> mainTask;
    auto worker = manager.addTask(ThreadType::Worker,
                                  [&] { mainTask = manager.addTask(ThreadType::Main2, [&] { ran = true; }); });
    ASSERT_TRUE(worker->waitFor(kPatienceMs));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(manager.runTasksForFrame());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(mainTask->isDone());
}

struct FrameCase {
    const char* name;
    std::vector<int> taskMicroseconds;
    // tasks run by each successive frame, and what the frame returns
    std::vector<int> runsPerFrame;
    std::vector<bool> frameEmptied;
};

/// Queues the case's tasks, each moving the manager's clock on by its time, and runs its frames.
void expectFrames(const FrameCase& c, RunMode mode = {})
{
    SCOPED_TRACE(c.name);
    int64_t now = 0;
    ThreadManager manager(1, [&] { return now; }, mode);
    int ran = 0;
    for (int micros : c.taskMicroseconds) {
        manager.addTask(ThreadType::Main, [&, micros] {
            now += micros * int64_t{1000};
            ++ran;
        });
    }
    for (size_t frame = 0; frame < c.runsPerFrame.size(); ++frame) {
        SCOPED_TRACE(frame);
        const int before = ran;
        EXPECT_EQ(c.frameEmptied[frame], manager.runTasksForFrame());
        EXPECT_EQ(c.runsPerFrame[frame], ran - before);
    }
}

TEST(ThreadManager, FrameBudgetRunsTasksUntilTheOneThatCrossesIt)
{
    const FrameCase cases[] = {
        {"ten tasks of 1 ms", std::vector<int>(10, 1000), {4, 4, 2}, {false, false, true}},
        {"one long task still runs", {10000}, {1, 0}, {false, true}},
        {"short tasks all fit", std::vector<int>(5, 100), {5}, {true}},
        {"no tasks", {}, {0}, {true}},
        {"just below the budget goes on", {3333, 5000, 1}, {2, 1}, {false, true}},
    };
    for (const auto& c : cases)
        expectFrames(c);
}

TEST(ThreadManager, WithoutTheBudgetAFrameRunsTheTasksWaitingAtItsStart)
{
    const FrameCase cases[] = {
        {"ten tasks of 1 ms", std::vector<int>(10, 1000), {10}, {true}},
        {"one long task and a short one", {10000, 1}, {2}, {true}},
        {"no tasks", {}, {0}, {true}},
    };
    for (const auto& c : cases)
        expectFrames(c, RunMode{true});
    {
        SCOPED_TRACE("a task that queues itself again runs once a frame");
        ThreadManager manager(1, steadyNanoseconds, RunMode{true});
        int ran = 0;
        std::function<void()> again = [&] {
            if (++ran < 3)
                manager.addTask(ThreadType::Main, again);
        };
        manager.addTask(ThreadType::Main, again);
        EXPECT_FALSE(manager.runTasksForFrame());
        EXPECT_EQ(1, ran);
        EXPECT_FALSE(manager.runTasksForFrame());
        EXPECT_TRUE(manager.runTasksForFrame());
        EXPECT_EQ(3, ran);
    }
}

TEST(ThreadManager, ContinuationIsQueuedOnceWhetherAddedBeforeOrAfterTheRun)
{
    ThreadManager manager(1);
    std::vector<std::string> order;
    auto first = manager.addTask(ThreadType::Main, [&] { order.push_back("first"); });
    auto before = first->then(ThreadType::Main3, [&] { order.push_back("added before"); });
    EXPECT_TRUE(manager.runOneTask(false));
    EXPECT_EQ(std::vector<std::string>{"first"}, order);
    EXPECT_FALSE(before->isDone());
    auto after = first->then(ThreadType::Main3, [&] { order.push_back("added after"); });
    EXPECT_TRUE(manager.runTasksForFrame());
    EXPECT_EQ((std::vector<std::string>{"first", "added before", "added after"}), order);
    EXPECT_TRUE(before->isDone());
    EXPECT_TRUE(after->isDone());
    // running a task again does nothing, and queues nothing
    first->run();
    EXPECT_FALSE(manager.runOneTask(false));
    EXPECT_EQ(3u, order.size());
}

TEST(ThreadManager, SuccessiveSearchesStartAtSuccessiveTypes)
{
    ThreadManager manager(1);
    std::string order;
    for (const char* name : {"a1", "a2"})
        manager.addTask(ThreadType::Main, [&, name] { order += name; });
    for (const char* name : {"b1", "b2"})
        manager.addTask(ThreadType::Main2, [&, name] { order += name; });
    manager.addTask(ThreadType::Main3, [&] { order += "c1"; });
    while (manager.runOneTask(false)) {
    }
    // searches start at Main, Main, Main2, Main3, Worker...: no type drains before the others run
    EXPECT_EQ("a1a2b1c1b2", order);
}

TEST(ThreadManager, WaitForReportsWhetherTheTaskHasRun)
{
    ThreadManager manager(1);
    auto task = manager.addTask(ThreadType::Main, [] {});
    EXPECT_FALSE(task->waitFor(1));
    EXPECT_FALSE(task->isDone());
    EXPECT_TRUE(manager.runOneTask(false));
    EXPECT_TRUE(task->waitFor(0));
    task->wait();
    EXPECT_TRUE(task->isDone());
}

TEST(ThreadManager, ThreadThatServesNoTypeRunsNothing)
{
    ThreadManager manager(1);
    bool ran = false;
    manager.addTask(ThreadType::Main, [&] { ran = true; });
    std::future<std::pair<int32_t, bool>> other = std::async(std::launch::async, [&] {
        const int32_t types = manager.getCurrentThreadTypes();
        return std::make_pair(types, manager.runOneTask(false) || manager.runOneTask(true));
    });
    ASSERT_EQ(std::future_status::ready, other.wait_for(std::chrono::milliseconds(kPatienceMs)));
    EXPECT_EQ(std::make_pair(0, false), other.get());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(manager.runOneTask(false));
    EXPECT_TRUE(ran);
}

TEST(ThreadManager, HelpWithOneTaskTakesWorkerTasksToo)
{
    ThreadManager manager(1);
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto blocker = manager.addTask(ThreadType::Worker, [&] {
        started.set_value();
        released.wait();
    });
    ASSERT_EQ(std::future_status::ready, started.get_future().wait_for(std::chrono::milliseconds(kPatienceMs)));
    std::thread::id ranOn;
    auto helped = manager.addTask(ThreadType::Worker, [&] { ranOn = std::this_thread::get_id(); });
    EXPECT_FALSE(manager.runOneTask(false));
    EXPECT_TRUE(manager.helpWithOneTask(false));
    EXPECT_EQ(std::this_thread::get_id(), ranOn);
    release.set_value();
    EXPECT_TRUE(blocker->waitFor(kPatienceMs));
}

TEST(ThreadManager, BadTasksAreLoggedAndNeverCrash)
{
    RecordingLogObserver log;
    // a still clock: on a busy machine the frame budget would end the run before the continuation
    ThreadManager manager(1, [] { return int64_t {0}; });
    bool invalidRan = false;
    auto invalid = manager.addTask(static_cast<ThreadType>(3), [&] { invalidRan = true; });
    EXPECT_TRUE(log.contains("Invalid thread type 3"));
    auto empty = manager.addTask(ThreadType::Main, nullptr);
    EXPECT_TRUE(log.contains("without a function"));
    bool continued = false;
    empty->then(ThreadType::Main, [&] { continued = true; });
    EXPECT_TRUE(manager.runTasksForFrame());
    EXPECT_TRUE(empty->isDone());
    EXPECT_TRUE(continued);
    EXPECT_FALSE(invalidRan);
    EXPECT_FALSE(invalid->isDone());
}

TEST(ThreadManager, DestructionJoinsIdleWorkersAndDropsQueuedTasks)
{
    bool ran = false;
    std::shared_ptr<ITask> pending;
    {
        ThreadManager manager(4);
        ASSERT_TRUE(manager.addTask(ThreadType::Worker, [] {})->waitFor(kPatienceMs));
        pending = manager.addTask(ThreadType::Main, [&] { ran = true; });
    }
    EXPECT_FALSE(ran);
    EXPECT_FALSE(pending->isDone());
    // the manager is gone: a continuation has nowhere to go, and nothing breaks
    auto orphan = pending->then(ThreadType::Main, [&] { ran = true; });
    pending->run();
    EXPECT_TRUE(pending->isDone());
    EXPECT_FALSE(orphan->isDone());
}

TEST(ThreadManager, ManyProducersAndContinuationsEachRunOnce)
{
    const int kProducers = 3;
    const int kTasksPerProducer = 300;
    const int kTotal = kProducers * kTasksPerProducer;
    ThreadManager manager(4);
    std::atomic<int> workerRuns{0};
    std::atomic<int> thenAddedLate{0};
    int mainRuns = 0;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&] {
            for (int i = 0; i < kTasksPerProducer; ++i) {
                auto task = manager.addTask(ThreadType::Worker, [&] { ++workerRuns; });
                // races the task's own run: queued once either way
                if (task->isDone())
                    ++thenAddedLate;
                task->then(ThreadType::Main, [&] { ++mainRuns; });
            }
        });
    }
    pumpMainUntil(manager, [&] { return mainRuns == kTotal; });
    for (std::thread& producer : producers)
        producer.join();
    EXPECT_EQ(kTotal, workerRuns.load());
    EXPECT_EQ(kTotal, mainRuns);
    EXPECT_TRUE(manager.runTasksForFrame());
    EXPECT_EQ(kTotal, mainRuns);
}

} // namespace
