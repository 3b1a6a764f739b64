#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZObject.h"

/// A plain function of (target, argument) called by the dispatcher.
using DispatchCallback = void (*)(void* target, void* argument);

/// One pending call of a `DelayedDispatcher`.
class Dispatch : public ZObject {
public:
    const char* className() const override { return "Dispatch"; }

    virtual Dispatch* initWithTarget(void* newTarget, DispatchCallback newCallback, void* newArgument,
                                     float newDelay);
    /// callback(target, argument) when both are set; otherwise nothing.
    virtual void dispatch();

    /// Seconds still to wait; may go below 0.
    float delay = 0.0f;
    /// Not retained.
    void* target = nullptr;
    DispatchCallback callback = nullptr;
    /// Not retained.
    void* argument = nullptr;
};

/// Runs plain callbacks after a delay in seconds of frame time. Its owner
/// advances it once a frame; entries due in one update fire in scheduling
/// order. A callback may schedule (the new entry waits for the next update)
/// and cancel any entry: a cancelled entry never fires. Main thread only.
class DelayedDispatcher : public ZObject {
public:
    /// Initialised and autoreleased.
    static DelayedDispatcher* create();

    DelayedDispatcher* init() override;
    /// Releases the pending entries without calling them.
    void dealloc() override;
    const char* className() const override { return "DelayedDispatcher"; }

    /// Calls callback(target, argument) once `delay` seconds of updates have passed.
    virtual void scheduleDispatch(void* target, DispatchCallback callback, void* argument, float delay);
    /// Counts every entry down by delta and fires the due ones.
    virtual void update(float delta);
    /// Deferred: the next update drops every entry, also those scheduled until then.
    virtual void cancelAllDispatches();
    /// Removes the earliest entry with these three values; nothing when none matches.
    virtual void cancelDispatch(void* target, DispatchCallback callback, void* argument);

    bool cancelAllPending = false;
    /// Owned; entries in scheduling order.
    ZArray<Dispatch>* dispatches = nullptr;
};
