#include "nxkit/platform/host/BetweenFrames.h"

#include <mutex>
#include <vector>

namespace NX3::Host {

namespace {

std::mutex tasksLock;

std::vector<std::function<void()>>& tasks()
{
    static std::vector<std::function<void()>> added;
    return added;
}

} // namespace

void addBetweenFramesTask(std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(tasksLock);
    tasks().push_back(std::move(task));
}

void runBetweenFramesTasks()
{
    std::vector<std::function<void()>> current;
    {
        // a task may add another: it runs from the next frame on
        std::lock_guard<std::mutex> lock(tasksLock);
        current = tasks();
    }
    for (const std::function<void()>& task : current)
        task();
}

} // namespace NX3::Host
