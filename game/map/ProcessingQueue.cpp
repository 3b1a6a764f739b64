/*
 * Runs queued elements one at a time. start hands the front element to process, and that element's
 * call to finish removes it and moves on to the next. When none are left, the delegate is told and
 * the queue goes idle.
 */
#include "game/map/ProcessingQueue.h"

#include <algorithm>

ProcessingQueue* ProcessingQueue::instance()
{
    static ProcessingQueue queue;
    return &queue;
}

void ProcessingQueue::add(ProcessingQueueElement* element)
{
    entries.push_back(element);
}

void ProcessingQueue::start()
{
    if (running)
        return;
    running = true;
    processNext();
}

void ProcessingQueue::processNext()
{
    if (!entries.empty()) {
        entries.front()->process(this);
        return;
    }
    // running is still true during this call, so start() called from the delegate returns at once.
    if (delegate)
        delegate->onQueueFinished(this);
    running = false;
    entries.clear();
}

void ProcessingQueue::finish(ProcessingQueueElement* element)
{
    const auto entry = std::find(entries.begin(), entries.end(), element);
    if (entry == entries.end())
        return;
    if (delegate)
        delegate->onItemProcessed(this, element);
    // the delegate may have changed the queue
    const auto again = std::find(entries.begin(), entries.end(), element);
    if (again != entries.end())
        entries.erase(again);
    // The delegate may have called stop() above, and then nothing more is processed.
    if (running)
        processNext();
}

void ProcessingQueue::stop()
{
    running = false;
    entries.clear();
}

void ProcessingQueue::forget(ProcessingQueueElement* element)
{
    entries.erase(std::remove(entries.begin(), entries.end(), element), entries.end());
}
