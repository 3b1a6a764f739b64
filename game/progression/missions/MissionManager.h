#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class MissionManagerDelegate;

/// Hands game events to the active missions. Until the missions land it only
/// keeps the events it was told, in order, and holds a mission list that
/// callers fill. Main thread only.
class MissionManager {
public:
    /// Game-event codes the shell sends.
    enum GameEvent : int32_t { ConsumeMoney = 31, CollectMoney = 32 };

    /// Created on first use.
    static MissionManager* instance();

    /// Hands (code, value) to every active mission.
    void onGameEvent(int32_t code, int32_t value);

    /// The events told since the last clear, as (code, value).
    const std::vector<std::pair<int32_t, int32_t>>& getRecordedEvents() const { return recordedEvents; }
    void clearRecordedEvents() { recordedEvents.clear(); }

    /// Kept, not retained; a listener already there is not added twice.
    void addDelegate(MissionManagerDelegate* delegate);
    void removeDelegate(MissionManagerDelegate* delegate);
    bool hasDelegate(const MissionManagerDelegate* delegate) const;
    /// Tells every listener (a copy of the list, so a listener may remove itself) that the notices ended.
    void notifyNotificationsFinished();
    bool hasActiveMissions() const { return !activeMissions.empty(); }

    /// The ids of the active missions.
    std::vector<std::string> activeMissions;

private:
    std::vector<std::pair<int32_t, int32_t>> recordedEvents;
    std::vector<MissionManagerDelegate*> delegates;
};
