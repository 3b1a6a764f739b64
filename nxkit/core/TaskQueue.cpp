#include "nxkit/core/TaskQueue.h"

namespace NX3 {

int TaskQueue::indexOf(ThreadType type)
{
    switch (type) {
    case ThreadType::Worker:
        return 0;
    case ThreadType::Main:
        return 1;
    case ThreadType::Main2:
        return 2;
    case ThreadType::Main3:
        return 3;
    }
    return -1;
}

bool TaskQueue::push(ThreadType type, std::shared_ptr<ITask> task)
{
    const int index = indexOf(type);
    if (index < 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_queues[index].push_back(std::move(task));
    }
    // every sleeper, not one: the main thread and the workers wait for different
    // types, and a wake-up taken by a thread that cannot run the task would be lost
    m_wakeup.notify_all();
    return true;
}

std::shared_ptr<ITask> TaskQueue::pop(ThreadType type)
{
    const int index = indexOf(type);
    if (index < 0)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    std::deque<std::shared_ptr<ITask>>& queue = m_queues[index];
    if (queue.empty())
        return nullptr;
    std::shared_ptr<ITask> task = std::move(queue.front());
    queue.pop_front();
    return task;
}

void TaskQueue::waitForTask(int32_t types, const std::atomic<bool>& stopping)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_wakeup.wait(lock, [&] { return stopping.load() || hasTask(types); });
}

size_t TaskQueue::waiting(int32_t types)
{
    std::lock_guard<std::mutex> lock(m_lock);
    size_t count = 0;
    for (ThreadType type : {ThreadType::Worker, ThreadType::Main, ThreadType::Main2, ThreadType::Main3}) {
        if (types & static_cast<int32_t>(type))
            count += m_queues[indexOf(type)].size();
    }
    return count;
}

void TaskQueue::wakeAll()
{
    // taking the lock orders the wake-up after any sleeper's test of `stopping`
    { std::lock_guard<std::mutex> lock(m_lock); }
    m_wakeup.notify_all();
}

bool TaskQueue::hasTask(int32_t types) const
{
    for (int i = 0; i < 4; ++i) {
        if ((types & (1 << i)) && !m_queues[i].empty())
            return true;
    }
    return false;
}

} // namespace NX3
