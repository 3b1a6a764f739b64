#pragma once

#include "nxkit/core/ITask.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

namespace NX3 {

/// The thread manager's waiting tasks: one first-in first-out queue per thread
/// type behind one mutex, and the condition variable idle threads sleep on.
class TaskQueue {
public:
    /// Appends the task and wakes the sleepers. False, queuing nothing, for an invalid type.
    bool push(ThreadType type, std::shared_ptr<ITask> task);
    /// The first task of that type, or null.
    std::shared_ptr<ITask> pop(ThreadType type);
    /// Sleeps until a task of one of `types` is waiting or `stopping` is set. Both are
    /// tested under the lock, so a task pushed after the caller's last search is seen.
    void waitForTask(int32_t types, const std::atomic<bool>& stopping);
    /// Wakes every sleeper; called after `stopping` is set.
    void wakeAll();
    /// How many tasks of `types` wait.
    size_t waiting(int32_t types);

    /// 0 to 3 for the thread types 1, 2, 4 and 8; -1 for anything else.
    static int indexOf(ThreadType type);

private:
    bool hasTask(int32_t types) const;

    std::mutex m_lock;
    std::condition_variable m_wakeup;
    std::deque<std::shared_ptr<ITask>> m_queues[4];
};

} // namespace NX3
