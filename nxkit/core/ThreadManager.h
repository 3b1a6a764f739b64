#pragma once

#include "nxkit/core/Clock.h"
#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/RunMode.h"
#include "nxkit/core/TaskQueue.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace NX3 {

/// Worker pool and main-thread task queue. The thread that constructs the
/// manager becomes its main thread; workers start with the first task.
class ThreadManager : public IThreadManager {
public:
    /// What one thread serves, kept per thread.
    struct ThreadInfo {
        int32_t types = 0;
        /// Counts the thread's searches; picks the type tried first.
        int64_t rotation = 0;
    };

    class TaskImpl;

    /// Main-thread time spent on tasks per frame, in seconds; the task that crosses it finishes.
    static constexpr float kFrameBudgetSeconds = 0.0033333336f;
    /// threadCount 0 picks `automaticThreadCount` of the hardware; the clock times the per-frame budget. A run paced
    /// by its frames alone has no budget: a frame runs every task waiting when its turn comes, so how many run does
    /// not depend on the machine's speed.
    explicit ThreadManager(uint64_t threadCount = 0, SteadyClock clock = steadyNanoseconds, RunMode mode = {});
    /// Stops and joins the workers; tasks still queued never run.
    ~ThreadManager() override;

    ThreadManager(const ThreadManager&) = delete;
    ThreadManager& operator=(const ThreadManager&) = delete;

    int32_t getCurrentThreadTypes() override;
    std::shared_ptr<ITask> addTask(ThreadType type, std::function<void()> function) override;
    bool runOneTask(bool wait) override;
    bool helpWithOneTask(bool wait) override;
    bool runTasksForFrame() override;
    uint64_t getThreadCount() override { return m_threadCount; }
    void runWorker() override;

    /// The hardware's thread count less one (for the main thread), at least 1.
    static uint64_t automaticThreadCount(unsigned hardwareThreads);

private:
    bool searchOneTask(int32_t types, bool wait);
    /// The tasks waiting now, not those they queue; true when none is left.
    bool runWaitingTasks();
    void startWorkers();

    std::shared_ptr<TaskQueue> m_queue;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stopping{false};
    std::once_flag m_startOnce;
    uint64_t m_threadCount = 0;
    SteadyClock m_clock;
    RunMode m_mode;
};

} // namespace NX3
