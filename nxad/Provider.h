#pragma once

#include "nxad/Requester.h"
#include "nxkit/core/Any.h"

#include <algorithm>
#include <list>
#include <memory>

namespace nxad {

/// Loads one `T` at a time for a first-in, first-out queue of requesters. A subclass
/// starts a load in `startRequest` and answers it once with `deliver` or `fail`, on the
/// main thread.
template <typename T>
class Provider {
public:
    Provider() = default;
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    /// Everyone still queued is told of the failure, head first; nothing is aborted.
    virtual ~Provider()
    {
        std::list<Requester<T>*> waiting;
        waiting.swap(queue);
        for (Requester<T>* requester : waiting) {
            requester->onFailed();
        }
    }

    virtual void setDescription(NX3::Any description) = 0;
    virtual NX3::Any& getDescription() = 0;

    /// Queues `requester`; starts a load when none is running. One requester may be queued
    /// several times and gets one answer per entry.
    void request(Requester<T>* requester)
    {
        queue.push_back(requester);
        if (!busy) {
            busy = true;
            startRequest();
        }
    }

    /// Ends `requester`'s first entry with `onFailed`, aborting the load when it is the one
    /// being served. False when it is not queued.
    bool cancelRequest(Requester<T>* requester)
    {
        const auto it = std::find(queue.begin(), queue.end(), requester);
        if (it == queue.end()) {
            return false;
        }
        if (busy && it == queue.begin()) {
            const size_t length = queue.size();
            abortRequest();
            // a subclass that did not answer the aborted load itself
            if (queue.size() == length) {
                fail();
            }
            return true;
        }
        queue.erase(it);
        requester->onFailed();
        return true;
    }

    /// Drops every entry of `requester` without telling it, except the one being served,
    /// which is cancelled. Owners call it from their destructors. False when not queued.
    bool removeRequester(Requester<T>* requester)
    {
        const auto it = std::find(queue.begin(), queue.end(), requester);
        if (it == queue.end()) {
            return false;
        }
        const bool served = busy && it == queue.begin();
        queue.remove(requester);
        if (served) {
            queue.push_front(requester);
            cancelRequest(requester);
        }
        return true;
    }

    /// A load is running.
    bool isBusy() const { return busy; }

protected:
    virtual void startRequest() = 0;
    virtual void abortRequest() { fail(); }

    /// Answers the served request with `object`; an object nobody took is destroyed.
    void deliver(std::unique_ptr<T> object) { complete(&object); }
    void fail() { complete(nullptr); }

private:
    void complete(std::unique_ptr<T>* object)
    {
        if (queue.empty()) {
            return;
        }
        Requester<T>* requester = queue.front();
        queue.pop_front();
        // still busy during the callback, so a request made from it only queues
        if (object == nullptr || !*object) {
            requester->onFailed();
        } else {
            requester->onReceived(*object);
        }
        busy = false;
        if (!queue.empty()) {
            busy = true;
            startRequest();
        }
    }

    bool busy = false;
    std::list<Requester<T>*> queue;
};

/// A provider that keeps a description for diagnostics.
template <typename T>
class DescribedProvider : public Provider<T> {
public:
    void setDescription(NX3::Any value) override { description = std::move(value); }
    NX3::Any& getDescription() override { return description; }

private:
    NX3::Any description;
};

} // namespace nxad
