/*
 * Keeps a list of pending calls and counts them down by the frame time passed to `update`.
 * Scheduling appends an entry, `update` fires and removes those that have run out, and
 * `cancelDispatch` takes one out at once. `cancelAllDispatches` only raises a flag that the start
 * of the next `update` acts on. Targets and arguments are raw pointers, so whoever schedules a
 * call must keep them alive until it fires or is cancelled.
 */
#include "game/widgets/DelayedDispatcher.h"

#include "nxkit/core/Shared.h"
#include "nxkit/ui/ZArrayOps.h"

#include <vector>

Dispatch* Dispatch::initWithTarget(void* newTarget, DispatchCallback newCallback, void* newArgument, float newDelay)
{
    if (!ZObject::init())
        return nullptr;
    target = newTarget;
    callback = newCallback;
    argument = newArgument;
    delay = newDelay;
    return this;
}

void Dispatch::dispatch()
{
    // An entry without a target does nothing when due, yet `update` still removes it.
    if (callback && target)
        callback(target, argument);
}

DelayedDispatcher* DelayedDispatcher::create()
{
    DelayedDispatcher* dispatcher = (new DelayedDispatcher())->init();
    dispatcher->autorelease();
    return dispatcher;
}

DelayedDispatcher* DelayedDispatcher::init()
{
    if (!ZObject::init())
        return nullptr;
    dispatches = (new ZArray<Dispatch>())->init();
    cancelAllPending = false;
    return this;
}

void DelayedDispatcher::dealloc()
{
    zReleaseAndSet(dispatches, static_cast<ZArray<Dispatch>*>(nullptr));
    ZObject::dealloc();
}

void DelayedDispatcher::scheduleDispatch(void* target, DispatchCallback callback, void* argument, float delay)
{
    auto* entry = new Dispatch();
    entry->autorelease();
    entry->initWithTarget(target, callback, argument, delay);
    dispatches->addObject(entry);
}

void DelayedDispatcher::update(float delta)
{
    // a callback may release the dispatcher's last owner
    const utility::shared<DelayedDispatcher> self(this);
    // Read once, before the countdown: a callback that cancels everything does not stop the
    // entries still due in the current update.
    if (cancelAllPending) {
        zArrayRemoveAll(dispatches);
        cancelAllPending = false;
    }
    // Callbacks may cancel entries before or after their own, which moves the
    // array under any index: walk a held copy and skip what has left the array.
    std::vector<utility::shared<Dispatch>> snapshot;
    snapshot.reserve(static_cast<size_t>(dispatches->count()));
    for (int32_t i = 0; i < dispatches->count(); ++i)
        snapshot.emplace_back(dispatches->objectAtIndex(i));
    for (const utility::shared<Dispatch>& held : snapshot) {
        Dispatch* entry = held.get();
        if (zArrayIndexOf(dispatches, entry) < 0)
            continue;
        entry->delay -= delta;
        // A delay of 0.5 with steps of 0.2 goes 0.3, 0.1, -0.1 and fires in the third update;
        // exactly 0 fires too.
        if (entry->delay > 0.0f)
            continue;
        entry->dispatch();
        // The index is looked up again because the callback may have moved the entries.
        zArrayRemoveShifting(dispatches, zArrayIndexOf(dispatches, entry));
    }
}

void DelayedDispatcher::cancelAllDispatches()
{
    cancelAllPending = true;
}

void DelayedDispatcher::cancelDispatch(void* target, DispatchCallback callback, void* argument)
{
    for (int32_t i = 0; i < dispatches->count(); ++i) {
        const Dispatch* entry = dispatches->objectAtIndex(i);
        if (entry->target == target && entry->callback == callback && entry->argument == argument) {
            zArrayRemoveShifting(dispatches, i);
            return;
        }
    }
}
