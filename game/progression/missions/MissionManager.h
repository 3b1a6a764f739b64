#pragma once

#include "game/online/Rewards.h"
#include "game/progression/missions/MissionConfig.h"
#include "game/progression/missions/MissionEntry.h"
#include "game/progression/missions/MissionInstance.h"
#include "game/progression/missions/MissionManagerDelegate.h"
#include "nxkit/core/Shared.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BaseElement;
class ZString;

/// Owns the player's missions: builds them from the configuration in three rotation
/// queues whose windows end at 12:00 UTC, hands them the game events, slides a banner up
/// for each completed one and pays rewards when the map claims them. Main thread only.
class MissionManager : public MissionConfigDelegate, public TimelineDelegate {
public:
    /// Created on first use.
    static MissionManager* instance();
    /// Always true: the missions are part of every edition.
    static bool missionsEnabled() { return true; }

    MissionManager();
    ~MissionManager() override;
    MissionManager(const MissionManager&) = delete;
    MissionManager& operator=(const MissionManager&) = delete;

    /// A launch's start: the configuration and the missions read anew from this launch's storage, its bus told
    /// to the missions, and no listener or banner kept from an application ended earlier in the process.
    void restart();
    /// Rebuilds and saves every mission.
    void onMissionsConfigUpdated() override;
    /// Builds the missions anew from the configuration and schedules the queues.
    void rebuildMissions();
    /// The instance for one entry, with its saved state.
    static std::unique_ptr<MissionInstance> createMission(const MissionEntry& entry);

    /// Appended; the same listener may be added twice.
    void addListener(MissionManagerDelegate* listener);
    /// Every occurrence; safe from inside a listener call.
    void removeListener(MissionManagerDelegate* listener);
    bool hasListener(const MissionManagerDelegate* listener) const;

    /// Hands the event to every active mission.
    void onGameEvent(int32_t code, const Missions::EventArg& arg);
    /// An integer event about nothing in particular (id 0).
    void onGameEvent(int32_t code, int32_t amount);

    bool hasActiveMissions() const;
    /// Seconds to the nearest window end among the active missions; INT64_MAX with none.
    int64_t getNearestTimeout() const;
    /// The active mission with the least time left, the first on ties; null with none.
    MissionInstance* getNearestMission() const;
    /// Pays the first mission of that id: the given reward (the one the player was shown),
    /// else a draw from its list. Returns what was paid; nothing for an unknown id.
    std::optional<Rewards::Result> claimMissionReward(int32_t missionId,
                                                      const std::optional<Rewards::Result>& given = std::nullopt);

    /// Once a frame: shows the next banner when none is showing, and ends a banner whose
    /// screen went away before its slide finished.
    void tryShowNotification();
    /// Shows the oldest queued banner on the current screen; whether it did.
    bool showNextNotification();
    void timelineFinished(Timeline* timeline) override;

    /// Re-rolls the widget's flag when the edition changes.
    void setWidgetEdition(ZString* edition, int32_t percent);
    bool isWidgetEnabled() const { return widgetEnabled; }

    /// In queue order.
    const std::vector<std::unique_ptr<MissionInstance>>& getMissions() const { return missions; }
    size_t queuedNotifications() const { return notifications.size(); }
    bool isNotificationShowing() const { return notificationShowing; }

private:
    /// What restart does after the configuration is read.
    void startLaunch();
    void queueBanner(const MissionInstance& mission);
    /// The banner on screen has ended: the next one, or the listeners hear the end.
    void bannerEnded();

    std::vector<MissionManagerDelegate*> listeners;
    std::deque<utility::shared<BaseElement>> notifications;
    bool notificationShowing = false;
    /// The wrapper on screen; its parent is cleared when its screen drops it.
    utility::shared<BaseElement> shownWrapper;
    bool widgetEnabled = false;
    std::vector<std::unique_ptr<MissionInstance>> missions;
};
