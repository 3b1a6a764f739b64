#pragma once

#include <cstdint>
#include <utility>
#include <vector>

/// Hands game events to the active missions. Until the missions land it only
/// keeps the events it was told, in order. Main thread only.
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

private:
    std::vector<std::pair<int32_t, int32_t>> recordedEvents;
};
