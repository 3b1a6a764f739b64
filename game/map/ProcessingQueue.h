#pragma once

#include <cstddef>
#include <deque>

class ProcessingQueue;

/// Something a map node has to show; it calls `ProcessingQueue::finish` with itself when done.
class ProcessingQueueElement {
public:
    virtual void process(ProcessingQueue* queue) = 0;
    virtual ~ProcessingQueueElement() = default;
};

class ProcessingQueueDelegate {
public:
    virtual void onItemProcessed(ProcessingQueue* queue, ProcessingQueueElement* element) = 0;
    virtual void onQueueFinished(ProcessingQueue* queue) = 0;
    virtual ~ProcessingQueueDelegate() = default;
};

/// The map's pending actions, shown one after another while the map screen is up.
/// Holds its elements without owning them. Main thread only.
class ProcessingQueue {
public:
    static ProcessingQueue* instance();

    void setDelegate(ProcessingQueueDelegate* newDelegate) { delegate = newDelegate; }
    /// Appends; does not start the queue.
    void add(ProcessingQueueElement* element);
    void start();
    /// The element's first entry leaves the queue and the next one gets its turn; nothing
    /// when the element is not queued.
    void finish(ProcessingQueueElement* element);
    /// Idle, every entry dropped.
    void stop();
    /// Removes every entry of an element that is going away.
    void forget(ProcessingQueueElement* element);

    bool isRunning() const { return running; }
    size_t size() const { return entries.size(); }

private:
    void processNext();

    ProcessingQueueDelegate* delegate = nullptr;
    std::deque<ProcessingQueueElement*> entries;
    bool running = false;
};
