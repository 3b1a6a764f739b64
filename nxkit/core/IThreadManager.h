#pragma once

#include "nxkit/core/ITask.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace NX3 {

/// Runs tasks on a pool of worker threads or on the main thread after each frame.
class IThreadManager {
public:
    virtual ~IThreadManager() = default;

    /// Bit set of the thread types the calling thread serves; 0 for a thread that serves none.
    virtual int32_t getCurrentThreadTypes() = 0;
    /// Queues `function` under `type`; any thread may call it.
    virtual std::shared_ptr<ITask> addTask(ThreadType type, std::function<void()> function) = 0;
    /// Runs one task of the calling thread's types; with `wait`, sleeps until there is one.
    virtual bool runOneTask(bool wait) = 0;
    /// As `runOneTask`, also taking worker tasks.
    virtual bool helpWithOneTask(bool wait) = 0;
    /// Runs the calling thread's tasks within the per-frame budget; true when none is left.
    virtual bool runTasksForFrame() = 0;
    virtual uint64_t getThreadCount() = 0;
    /// The body of each worker thread.
    virtual void runWorker() = 0;
};

} // namespace NX3
