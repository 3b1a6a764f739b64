#pragma once

#include "game/online/Rewards.h"
#include "game/progression/missions/MissionEntry.h"

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

/// What every mission answers.
class MissionInterface {
public:
    /// In [0, 1].
    virtual float getProgress() = 0;
    virtual bool isCompleted() const = 0;
    virtual const MissionEntry& getData() const = 0;
    /// The persisted state.
    virtual Json::Value serialize() const = 0;
    virtual ~MissionInterface() = default;
    virtual void onEvent(int32_t code, const Missions::EventArg& arg) = 0;
};

/// A mission counted from game events, with its activity window and its state kept as
/// JSON text under "MISSION_<id>"; also the kind of every type without a class of its own.
class MissionInstance : public MissionInterface {
public:
    /// Copies the entry and reads the saved state; a missing member, or one of the wrong
    /// JSON type (logged), reads as its default.
    MissionInstance(const MissionEntry& entry, const Json::Value& state);

    float getProgress() override;
    bool isCompleted() const override { return completed; }
    const MissionEntry& getData() const override { return entry; }
    Json::Value serialize() const override;
    void onEvent(int32_t code, const Missions::EventArg& arg) override;

    /// Writes the state text under "MISSION_<id>", not forced out to storage.
    void save() const;
    /// Pays the reward once: the given one (the one the player was shown) or, without one,
    /// a draw from the configuration's list of the entry's size; reason 9. A mission that is
    /// not completed or already rewarded pays nothing and returns type 0.
    Rewards::Result claimReward(const std::optional<Rewards::Result>& given = std::nullopt);
    bool isRewarded() const { return rewarded; }

    /// Started, inside the window, not completed.
    bool isActive() const;
    /// Started, inside the window, completed.
    bool isCompletedInWindow() const;
    /// Started, the window has ended, not completed.
    bool isExpired() const;
    /// Seconds to the window's end; negative once past.
    int64_t getRemainingTime() const;
    int64_t getStart() const { return timestampStart; }
    /// Opens the window at start; it ends at the queue's 12:00 UTC boundary.
    void setStart(int64_t start);
    /// Forgets progress, flags and the start.
    void resetForNewPeriod();
    /// The first 12:00 UTC strictly after t, plus days whole days; now for t = −1.
    static int64_t periodEnd(int64_t t, int32_t days);
    /// "MISSION_" and the decimal id.
    static std::string stateKey(int32_t id);

    /// The saved text of a mission, parsed; null when there is none.
    static Json::Value loadState(int32_t id);

protected:
    /// Drops the progress of an attempt older than the timeout; whether anything changed.
    bool resetIfTimedOut();
    /// Whether the event's id was counted already (only when unique).
    bool isCounted(const Missions::EventArg& arg) const;
    /// Steps 1 to 3 of counting: false when the event is not counted (saved when changed).
    bool acceptEvent(int32_t code, const Missions::EventArg& arg);
    void markCountedId(const Missions::EventArg& arg);
    void setValueCount(int32_t count);
    /// Where the window test reads the clock.
    bool insideWindow(int64_t now) const;
    /// Start plus duration, saturated.
    int64_t windowEnd() const;

    MissionEntry entry;
    MissionValue value;
    std::set<int64_t> countedIds;
    int64_t firstAcceptStamp = 0;
    bool completed = false;
    bool rewarded = false;
    int64_t timestampStart = 0;
};

/// Reads members of a saved state, checking each member's JSON type.
namespace MissionState {

int64_t readInt64(const Json::Value& state, const char* key, int32_t id);
/// Non-zero integer (or true) is true.
bool readFlag(const Json::Value& state, const char* key, int32_t id);
/// The comma-separated decimal list of a string member; pieces that are not numbers read as 0.
std::vector<int64_t> readIdList(const Json::Value& state, const char* key, int32_t id);
MissionValue readValue(const Json::Value& state, int32_t id);
/// Logs a member of the wrong type.
void logWrongType(int32_t id, const char* key);

} // namespace MissionState
