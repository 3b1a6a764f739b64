/*
 * Collects changes to achievements and passes them on later, one achievement for each flush.
 * achieve, setPercent and increase store a pending value and put the object in a shared first-in,
 * first-out queue; flushPending takes the front one out and calls its report, which hands the
 * value to the framework achievement. The three kinds differ in how a second change before the
 * report combines with the first: it changes nothing, replaces the count or adds to it.
 */
#include "game/progression/achievements/Mok2Achievement.h"

#include "nxkit/platform/ios/Achievement.h"

#include <algorithm>
#include <vector>

namespace {

struct PendingQueue {
    std::vector<Mok2Achievement*> achievements;
    float accumulated = 0.0f;
};

PendingQueue& pendingQueue()
{
    static PendingQueue queue;
    return queue;
}

} // namespace

void Mok2Achievement::dealloc()
{
    // The queue holds plain pointers without a reference, so an object that goes away while queued
    // must be taken out here, or a later flush would call report on freed memory.
    std::vector<Mok2Achievement*>& queued = pendingQueue().achievements;
    queued.erase(std::remove(queued.begin(), queued.end(), this), queued.end());
    if (achievement)
        achievement->release();
    achievement = nullptr;
    ZObject::dealloc();
}

void Mok2Achievement::createAchievement(ZString* identifier, int64_t titleStringId, uint8_t kind, int32_t target,
                                        ResourceId icon)
{
    ZObject::init();
    // made before the process-long holders of the achievements, so it outlives them at exit
    pendingQueue();
    // the registry keeps its own count; this one is ours
    achievement = (new Achievement())->initWithId(identifier, titleStringId, kind, target, icon);
}

void Mok2Achievement::queuePending(Mok2Achievement* achievement)
{
    std::vector<Mok2Achievement*>& queued = pendingQueue().achievements;
    // An achievement already queued keeps its place; its new change is in the pending value, which
    // report reads when its turn comes.
    if (achievement && std::find(queued.begin(), queued.end(), achievement) == queued.end())
        queued.push_back(achievement);
}

void Mok2Achievement::flushPending(float frameSeconds)
{
    PendingQueue& queue = pendingQueue();
    queue.accumulated += frameSeconds;
    // A frame of 0 seconds reports nothing and leaves the queue as it is. A frame of 0.016 seconds
    // reports one achievement, so three queued ones need three such frames.
    if (queue.accumulated <= 0.0f)
        return;
    queue.accumulated = 0.0f;
    if (queue.achievements.empty())
        return;
    // out of the queue before the report, so a grant the report sets off queues it again
    Mok2Achievement* first = queue.achievements.front();
    queue.achievements.erase(queue.achievements.begin());
    first->report();
}

size_t Mok2Achievement::queuedCount()
{
    return pendingQueue().achievements.size();
}

bool Mok2Achievement::isCompleted() const
{
    return achievement && achievement->isCompleted();
}

ResourceId Mok2Achievement::getIcon() const
{
    return achievement ? achievement->iconResourceId : ResourceId();
}

Mok2OnceAchievement* Mok2OnceAchievement::initWithId(ZString* identifier, int64_t titleStringId, int32_t target,
                                                     ResourceId icon)
{
    createAchievement(identifier, titleStringId, Achievement::ReachedOnce, target, icon);
    return this;
}

void Mok2OnceAchievement::achieve()
{
    pending = true;
    queuePending(this);
}

void Mok2OnceAchievement::report()
{
    if (!pending || !achievement)
        return;
    // Cleared before the call, so a grant that the framework sets off in return stays pending for
    // the next report instead of being wiped.
    pending.reset();
    achievement->complete();
}

Mok2PercentAchievement* Mok2PercentAchievement::initWithId(ZString* identifier, int64_t titleStringId,
                                                           int32_t target, ResourceId icon)
{
    createAchievement(identifier, titleStringId, Achievement::Percent, target, icon);
    return this;
}

void Mok2PercentAchievement::setPercent(int32_t count)
{
    // Replaces what was waiting: counts of 30 and then 33 before the flush report 33 only.
    pending = count;
    queuePending(this);
}

void Mok2PercentAchievement::report()
{
    if (!pending || !achievement)
        return;
    const int32_t count = *pending;
    pending.reset();
    achievement->setCount(count);
}

Mok2CountAchievement* Mok2CountAchievement::initWithId(ZString* identifier, int64_t titleStringId, int32_t target,
                                                       ResourceId icon)
{
    createAchievement(identifier, titleStringId, Achievement::Counted, target, icon);
    return this;
}

void Mok2CountAchievement::increase(int32_t delta)
{
    // Adds to what was waiting: increases of 1, 1 and 3 before the flush become a single
    // addCount(5).
    pending = pending.value_or(0) + delta;
    queuePending(this);
}

void Mok2CountAchievement::report()
{
    if (!pending || !achievement)
        return;
    const int32_t delta = *pending;
    pending.reset();
    achievement->addCount(delta);
}
