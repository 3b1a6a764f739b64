/*
 * Keeps the registry of achievements, their saved progress in percent, and a queue of completion
 * notifications. Achievements register themselves in initWithId; counts are converted to percent,
 * saved in the preferences and then passed to the reporter. The preferences hold the only progress
 * value, so completion is worked out from them on request. Notifications are built by the
 * installed fabric and queue up behind the first. Registry, queue, fabric and reporter are
 * process-wide statics without locks.
 */
#include "nxkit/platform/ios/Achievement.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/AchievementNotificationFabric.h"
#include "nxkit/platform/ios/AchievementNotificationView.h"
#include "nxkit/platform/ios/AchievementReporter.h"

#include <algorithm>

namespace {

AchievementNotificationFabric* g_fabric = nullptr;
AchievementReporter* g_reporter = nullptr;
uint32_t g_registryChanges = 0;

// The queue is made by the first enqueue; callers that only look pass false and must handle null.
ZArray<AchievementNotificationView>* notificationQueue(bool create)
{
    static ZArray<AchievementNotificationView>* queue = nullptr;
    // growth step 10, as init makes it
    if (!queue && create)
        queue = (new ZArray<AchievementNotificationView>())->init();
    return queue;
}

ZString* progressKey(const ZString* identifier)
{
    // The format adds its own underscore, so "abc" is stored under "PREFS_ACHIEVEMENT__abc".
    // Changing this would orphan saved progress. The identifier must not be null.
    return ZString::format("%1_%2", "PREFS_ACHIEVEMENT_", identifier->getUtf8String());
}

// counts mean nothing without a positive target
bool hasTarget(const Achievement* achievement)
{
    // Callers divide by target, so this also keeps zero out of the divisor.
    if (achievement->target > 0)
        return true;
    NX3::log(NX3::LogLevel::Error, NX3::LogTags::Achievements, "Achievement %1 has no target; count ignored",
        achievement->identifier ? achievement->identifier->getUtf8String() : std::string());
    return false;
}

ZArray<Achievement>*& registry()
{
    // init gives growth step 10
    static ZArray<Achievement>* all = (new ZArray<Achievement>())->init();
    return all;
}

} // namespace

ZArray<Achievement>* Achievement::getAll()
{
    return registry();
}

void Achievement::clearRegistry()
{
    // A reference to the static pointer, so the assignment below replaces the registry itself.
    // Pointers obtained earlier from getAll must not be kept across this call.
    ZArray<Achievement>*& all = registry();
    all->release();
    all = (new ZArray<Achievement>())->init();
    ++g_registryChanges;
}

uint32_t Achievement::registryChanges()
{
    return g_registryChanges;
}

double Achievement::getStoredProgress(const ZString* identifier)
{
    if (!identifier || !Preferences::instance)
        return 0.0;
    return Preferences::instance->getDoubleForKey(progressKey(identifier), 0.0);
}

void Achievement::storeProgress(const ZString* identifier, double percent)
{
    if (!identifier || !Preferences::instance) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Achievements, "No preferences to keep achievement progress in");
        return;
    }
    Preferences::instance->setDoubleForKey(percent, progressKey(identifier), false);
}

ZDictionary* Achievement::collectProgress()
{
    ZDictionary* progress = ZDictionary::create();
    ZArray<Achievement>* all = getAll();
    for (int32_t i = 0; i < all->count(); ++i) {
        Achievement* achievement = all->objectAtIndex(i);
        const float stored = static_cast<float>(getStoredProgress(achievement->identifier));
        // Achievements without progress are left out, so a missing key means zero.
        if (stored > 0.0f)
            progress->setObjectForKey(ZNumber::numberWithDouble(stored), achievement->identifier);
    }
    return progress;
}

// Queues a notification for the first match and leaves stored progress alone; a null or unknown
// identifier does nothing.
void Achievement::notifyCompleted(const ZString* identifier)
{
    ZArray<Achievement>* all = getAll();
    for (int32_t i = 0; i < all->count(); ++i) {
        Achievement* achievement = all->objectAtIndex(i);
        if (identifier && achievement->identifier->isEqualToString(identifier)) {
            achievement->enqueueNotification();
            return;
        }
    }
}

void Achievement::setNotificationFabric(AchievementNotificationFabric* fabric)
{
    // Kept as a plain pointer without a retain, so the fabric must outlive its use here or be
    // replaced by null first.
    g_fabric = fabric;
}

void Achievement::setReporter(AchievementReporter* reporter)
{
    g_reporter = reporter;
}

void Achievement::showNextNotification()
{
    AchievementNotificationView* first = firstNotification();
    // A first view that already has timelines is left as it is.
    if (first && first->timelinesCount() == 0)
        first->showNotification();
}

AchievementNotificationView* Achievement::firstNotification()
{
    ZArray<AchievementNotificationView>* queue = notificationQueue(false);
    return queue ? queue->objectAtIndex(0) : nullptr;
}

int32_t Achievement::removeNotification(AchievementNotificationView* element)
{
    ZArray<AchievementNotificationView>* queue = notificationQueue(false);
    if (!queue || !element)
        return -1;
    const int32_t count = queue->count();
    for (int32_t index = 0; index < count; ++index) {
        if (queue->items[index] != element)
            continue;
        // Closes the gap by hand without touching reference counts: removing index 0 of 3 moves
        // slots 1 and 2 down and clears slot 2. The two counters must follow, or the array would
        // still count the emptied slot.
        std::copy(queue->items + index + 1, queue->items + count, queue->items + index);
        queue->items[count - 1] = nullptr;
        --queue->lastIndex;
        --queue->nonNullCount;
        // released last: its dealloc may touch the queue again
        element->release();
        return index;
    }
    return -1;
}

Achievement* Achievement::initWithId(
    ZString* identifier, int64_t titleStringId, uint8_t kind, int32_t target, ResourceId iconResourceId)
{
    ZObject::init();
    if (identifier) {
        // One retain for each of the two fields that share the string; dealloc releases both.
        identifier->retain();
        identifier->retain();
    }
    this->identifier = identifier;
    this->alternateId = identifier;
    this->titleStringId = titleStringId;
    this->kind = kind;
    this->target = target;
    this->iconResourceId = iconResourceId;
    getAll()->addObject(this);
    // The counter moves with each addition and clearing, so a caller can compare values to notice
    // a changed registry.
    ++g_registryChanges;
    return this;
}

void Achievement::dealloc()
{
    zReleaseHeld(identifier);
    zReleaseHeld(alternateId);
    ZObject::dealloc();
}

void Achievement::setProgress(double percent)
{
    const double clamped = std::min(percent, 100.0);
    // Saved before reporting, so progress is kept even when no reporter is installed.
    storeProgress(identifier, clamped);
    if (!g_reporter)
        return;
    // The report comes first; a notification is queued here only if it returned true and the
    // reporter's own notifications are suppressed.
    if (g_reporter->reportAchievementPercent(identifier, clamped) && g_reporter->notificationsSuppressed())
        enqueueNotification();
}

void Achievement::complete()
{
    setProgress(100.0);
}

void Achievement::setCount(int32_t count)
{
    if (!hasTarget(this))
        return;
    // 3 of 4 gives 75. The 100.0 makes this a floating-point division, and counts at or above
    // target give exactly 100.
    setProgress(count < target ? count * 100.0 / target : 100.0);
}

void Achievement::addCount(int32_t delta)
{
    if (!hasTarget(this))
        return;
    // Adds to the stored percentage, not to a count: 50 stored plus 2 of 10 gives 70. setProgress
    // applies the cap.
    setProgress(getStoredProgress(identifier) + delta * 100.0 / target);
}

bool Achievement::isAlreadyCompleted() const
{
    return false;
}

bool Achievement::isCompleted() const
{
    return getStoredProgress(identifier) >= 100.0;
}

void Achievement::syncFromGameCenter(const GameCenterRecord& record)
{
    // Stored progress can only rise here: a record of 7 of 10 lifts 50 to 70 but leaves 80 alone.
    // Writing through storeProgress rather than setProgress means nothing is reported back or
    // announced.
    if (kind == Counted || kind == Percent) {
        if (!hasTarget(this))
            return;
        const double known = record.value < target ? record.value * 100.0 / target : 100.0;
        if (known > getStoredProgress(identifier))
            storeProgress(identifier, known);
    } else if (kind == ReachedOnce && record.completed) {
        storeProgress(identifier, 100.0);
    }
}

AchievementNotificationView* Achievement::enqueueNotification()
{
    if (!g_fabric) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Achievements, "No notification fabric; %1 is not announced",
            identifier ? identifier->getUtf8String() : std::string());
        return nullptr;
    }
    ZArray<AchievementNotificationView>* queue = notificationQueue(true);
    AchievementNotificationView* element = g_fabric->createNotification(this);
    if (!element)
        return nullptr;
    queue->addObject(element);
    // Only a view that enters an empty queue is shown at once; later ones wait for
    // showNextNotification.
    if (queue->count() == 1)
        element->showNotification();
    return element;
}
