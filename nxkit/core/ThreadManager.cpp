/*
 * Runs queued functions on worker threads and on the thread that built the manager. addTask wraps
 * a function in a task and pushes it on the shared queue; the worker loop, the frame loop and the
 * single-task calls all end in searchOneTask, which pops a task and runs it on the calling thread.
 * The types a thread serves are thread-local, set by the constructor and by runWorker. Once the
 * destructor sets m_stopping, searches take no further tasks.
 */
#include "nxkit/core/ThreadManager.h"

#include "nxkit/core/Log.h"

#include <chrono>
#include <future>

namespace NX3 {

namespace {

const ThreadType kSearchOrder[4] = {ThreadType::Worker, ThreadType::Main, ThreadType::Main2, ThreadType::Main3};

// A thread that neither built a manager nor entered runWorker has types 0: runOneTask returns
// false there at once, while helpWithOneTask can still take worker tasks.
ThreadManager::ThreadInfo& currentThreadInfo()
{
    static thread_local ThreadManager::ThreadInfo info;
    return info;
}

} // namespace

// m_lock guards m_finished and m_continuations together, so a continuation is either stored before
// run drains the list or queued directly afterwards; none falls in between.
class ThreadManager::TaskImpl : public ITask {
public:
    TaskImpl(std::function<void()> function, std::weak_ptr<TaskQueue> queue)
        : m_function(std::move(function)), m_future(m_promise.get_future().share()), m_queue(std::move(queue))
    {
        if (!m_function)
            log(LogLevel::Error, LogTags::Threads, "A task without a function was queued; it does nothing.");
    }

    void run() override
    {
        // a second call would fulfil the promise twice
        if (m_started.exchange(true))
            return;
        if (m_function)
            m_function();
        // Taken only after the function has returned, so the function may call then or isDone on
        // its own task without deadlocking.
        std::lock_guard<std::mutex> lock(m_lock);
        m_finished = true;
        // queued before the promise, so whoever waited for this task finds them queued
        for (Continuation& continuation : m_continuations)
            queue(continuation.type, std::move(continuation.task));
        m_continuations.clear();
        m_promise.set_value();
    }

    bool isDone() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_finished;
    }

    void wait() override { m_future.wait(); }

    bool waitFor(int64_t milliseconds) override
    {
        return m_future.wait_for(std::chrono::milliseconds(milliseconds)) == std::future_status::ready;
    }

    std::shared_ptr<ITask> then(ThreadType type, std::function<void()> function) override
    {
        auto task = std::make_shared<TaskImpl>(std::move(function), m_queue);
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_finished)
            queue(type, task);
        else
            m_continuations.push_back({type, task});
        return task;
    }

    /// Queues a task; one whose manager is gone never runs.
    void queue(ThreadType type, std::shared_ptr<ITask> task)
    {
        if (std::shared_ptr<TaskQueue> target = m_queue.lock()) {
            if (!target->push(type, std::move(task)))
                log(LogLevel::Error, LogTags::Threads, "Invalid thread type %1; the task will never run.",
                    static_cast<int>(type));
        }
    }

private:
    struct Continuation {
        ThreadType type;
        std::shared_ptr<ITask> task;
    };

    std::function<void()> m_function;
    std::promise<void> m_promise;
    std::shared_future<void> m_future;
    // weak: a task may outlive its manager in a caller's hands
    std::weak_ptr<TaskQueue> m_queue;
    // Claimed by an exchange, so of several run calls only one gets to the function; m_finished
    // follows later, when the function has returned.
    std::atomic<bool> m_started{false};
    std::mutex m_lock;
    std::vector<Continuation> m_continuations;
    bool m_finished = false;
};

ThreadManager::ThreadManager(uint64_t threadCount, SteadyClock clock, RunMode mode)
    : m_queue(std::make_shared<TaskQueue>()),
      m_threadCount(threadCount != 0 ? threadCount : automaticThreadCount(std::thread::hardware_concurrency())),
      m_clock(std::move(clock)),
      m_mode(mode)
{
    currentThreadInfo() = {kMainThreadTypes, 0};
}

// The flag is set before the wake-up, so a woken worker sees it and leaves its loop. A task
// already running is finished first, because join waits for it.
ThreadManager::~ThreadManager()
{
    m_stopping = true;
    m_queue->wakeAll();
    for (std::thread& thread : m_threads)
        thread.join();
}

// 8 hardware threads give 7 workers; 2, 1 and 0 all give 1.
uint64_t ThreadManager::automaticThreadCount(unsigned hardwareThreads)
{
    // 0 means the hardware could not tell
    return hardwareThreads > 2 ? hardwareThreads - 1 : 1;
}

int32_t ThreadManager::getCurrentThreadTypes()
{
    return currentThreadInfo().types;
}

std::shared_ptr<ITask> ThreadManager::addTask(ThreadType type, std::function<void()> function)
{
    // Several threads may add the first task at once; call_once starts the workers a single time
    // and holds the others back until they exist.
    std::call_once(m_startOnce, [this] { startWorkers(); });
    auto task = std::make_shared<TaskImpl>(std::move(function), m_queue);
    task->queue(type, task);
    return task;
}

bool ThreadManager::runOneTask(bool wait)
{
    return searchOneTask(getCurrentThreadTypes(), wait);
}

// The main thread searches 14 | 1 = 15 here, so it can run worker tasks itself.
bool ThreadManager::helpWithOneTask(bool wait)
{
    return searchOneTask(getCurrentThreadTypes() | kWorkerThreadTypes, wait);
}

// The clock is read after a task, so a waiting task runs even if it alone exceeds the budget. With
// tasks of 2 ms, 0.002 s goes on and 0.004 s returns false; true means a search ran nothing.
bool ThreadManager::runTasksForFrame()
{
    if (m_mode.framesOnly)
        return runWaitingTasks();
    const int64_t start = m_clock();
    for (;;) {
        if (!runOneTask(false))
            return true;
        const double elapsed = static_cast<double>(m_clock() - start) / 1000000000.0;
        if (!(static_cast<float>(elapsed) < kFrameBudgetSeconds))
            return false;
    }
}

bool ThreadManager::runWaitingTasks()
{
    const int32_t types = getCurrentThreadTypes();
    for (size_t left = m_queue->waiting(types); left > 0; --left) {
        if (!runOneTask(false))
            return true;
    }
    return m_queue->waiting(types) == 0;
}

void ThreadManager::runWorker()
{
    currentThreadInfo() = {kWorkerThreadTypes, 0};
    while (!m_stopping)
        searchOneTask(kWorkerThreadTypes, true);
}

// False means no task ran: no type to serve, nothing waiting with `wait` off, or the manager
// stopping.
bool ThreadManager::searchOneTask(int32_t types, bool wait)
{
    // nothing could ever arrive; waiting would block for good
    if (types == 0)
        return false;
    ThreadInfo& info = currentThreadInfo();
    const int64_t first = info.rotation++;
    while (!m_stopping) {
        // successive searches start at successive types, so no type starves the others
        for (int64_t i = 0; i < 4; ++i) {
            // With first = 5 the order is Main, Main2, Main3, Worker, since 5 % 4 = 1 and the
            // index wraps after 3.
            const ThreadType type = kSearchOrder[(first + i) % 4];
            if (!(types & static_cast<int32_t>(type)))
                continue;
            if (std::shared_ptr<ITask> task = m_queue->pop(type)) {
                task->run();
                return true;
            }
        }
        if (!wait)
            return false;
        // Another thread may pop the task first, so waking leads to a new search.
        m_queue->waitForTask(types, m_stopping);
    }
    return false;
}

void ThreadManager::startWorkers()
{
    m_threads.reserve(m_threadCount);
    for (uint64_t i = 0; i < m_threadCount; ++i)
        m_threads.emplace_back([this] { runWorker(); });
}

} // namespace NX3
