#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <string>

class AchievementNotificationFabric;
class AchievementNotificationView;
class AchievementReporter;
class ZDictionary;
class ZString;

/// One achievement: its progress is kept as a percentage (0 to 100) in the
/// preferences under "PREFS_ACHIEVEMENT__<identifier>", reported to the
/// reporting service when there is one, and announced through the
/// notification queue. Achievements are registered at initialisation and
/// live for the process. Main thread.
class Achievement : public ZObject {
public:
    enum Kind : uint8_t { ReachedOnce = 0, Counted = 2, Percent = 3 };

    /// A progress record as Game Center keeps it.
    struct GameCenterRecord {
        std::string identifier;
        bool completed = false;
        /// Game Center's percent × target ÷ 100.
        float value = 0.0f;
    };

    /// Every initialised achievement, in order of initialisation.
    static ZArray<Achievement>* getAll();
    /// Empties the registry, as at the process's start: an achievement held nowhere else goes. For a process that
    /// registers its achievements again (tests).
    static void clearRegistry();
    /// Moves with each registration and each clearing, so that a holder of what the registry gave can tell its
    /// copy is out of date.
    static uint32_t registryChanges();
    /// The stored percentage; 0 when none is stored.
    static double getStoredProgress(const ZString* identifier);
    static void storeProgress(const ZString* identifier, double percent);
    /// identifier → stored percentage (single precision, as a real number) of
    /// every registered achievement with some progress; autoreleased.
    static ZDictionary* collectProgress();
    /// Queues a notification for the first registered achievement with the identifier.
    static void notifyCompleted(const ZString* identifier);
    /// Not owned.
    static void setNotificationFabric(AchievementNotificationFabric* fabric);
    /// The reporting service (not owned); null: progress is only stored.
    static void setReporter(AchievementReporter* reporter);
    /// Shows the first queued notification when it is not showing yet.
    static void showNextNotification();
    static AchievementNotificationView* firstNotification();
    /// Takes the element out of the queue: the index it had, or -1.
    static int32_t removeNotification(AchievementNotificationView* element);

    /// Registers the achievement; target must be positive for the counted kinds.
    Achievement* initWithId(ZString* identifier, int64_t titleStringId, uint8_t kind, int32_t target,
        ResourceId iconResourceId);
    void dealloc() override;
    const char* className() const override { return "Achievement"; }

    /// Stores min(percent, 100) and reports it; a first completion is
    /// announced in game when the service shows no banner of its own.
    void setProgress(double percent);
    void complete();
    void setCount(int32_t count);
    void addCount(int32_t delta);
    /// Always false here: tracking goes on.
    bool isAlreadyCompleted() const;
    /// Whether the stored progress has reached 100.
    bool isCompleted() const;
    /// Raises the stored progress to what Game Center knows; never lowers it.
    void syncFromGameCenter(const GameCenterRecord& record);
    /// Creates the notification element, queues it and shows it when it is
    /// the only one queued; null without a fabric.
    AchievementNotificationView* enqueueNotification();

    ZString* identifier = nullptr;
    /// Same text as identifier; names the cloud-side entries.
    ZString* alternateId = nullptr;
    int64_t titleStringId = -1;
    uint8_t kind = ReachedOnce;
    ResourceId iconResourceId;
    int32_t target = 0;
};
