#pragma once

#include "nxkit/core/ThreadType.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace NX3 {

/// A queued function of the thread manager, run once on a thread that serves its type.
class ITask {
public:
    virtual ~ITask() = default;

    /// Runs the function, then marks the task done and queues its continuations.
    virtual void run() = 0;
    virtual bool isDone() = 0;
    /// Blocks until the task has run.
    virtual void wait() = 0;
    /// Blocks until the task has run or the time has passed; true when it has run.
    virtual bool waitFor(int64_t milliseconds) = 0;
    /// A task queued under `type` once this one has run (at once when it already has).
    virtual std::shared_ptr<ITask> then(ThreadType type, std::function<void()> function) = 0;
};

} // namespace NX3
