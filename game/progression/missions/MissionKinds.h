#pragma once

#include "game/progression/missions/MissionInstance.h"

#include <unordered_map>
#include <vector>

/// Counts only events whose id is in the list (a candy skin, a finger trace).
class SpecificIdsMission : public MissionInstance {
public:
    SpecificIdsMission(const MissionEntry& entry, const Json::Value& state, std::vector<int64_t> ids);
    void onEvent(int32_t code, const Missions::EventArg& arg) override;

private:
    std::vector<int64_t> ids;
};

/// Any of the interrupt codes wipes the progress ("in a row" missions).
class InterruptableMission : public MissionInstance {
public:
    InterruptableMission(const MissionEntry& entry, const Json::Value& state, std::vector<int32_t> interruptCodes);
    void onEvent(int32_t code, const Missions::EventArg& arg) override;

private:
    std::vector<int32_t> interruptCodes;
};

/// Stars picked up in a level wait until the level is won (code 4); the next level
/// start (code 5) drops those of an attempt that was not won. The pending part is not saved.
class StarMission : public MissionInstance {
public:
    StarMission(const MissionEntry& entry, const Json::Value& state, int32_t ownCode);
    void onEvent(int32_t code, const Missions::EventArg& arg) override;

private:
    MissionValue pendingValue;
    std::set<int64_t> pendingIds;
    int64_t pendingStamp = 0;
    int32_t ownCode = 0;
};

/// Levels won without stars, counted per pack: the value is the best pack's count.
class CompletePackNoStarMission : public MissionInstance {
public:
    CompletePackNoStarMission(const MissionEntry& entry, const Json::Value& state);
    void onEvent(int32_t code, const Missions::EventArg& arg) override;
    Json::Value serialize() const override;

private:
    std::vector<uint64_t> levels;
};

/// One level won in several different hats: the value is the most hats of one level.
class CompleteLevelInHatsMission : public MissionInstance {
public:
    CompleteLevelInHatsMission(const MissionEntry& entry, const Json::Value& state);
    void onEvent(int32_t code, const Missions::EventArg& arg) override;
    Json::Value serialize() const override;

private:
    bool hasHat(int64_t level, int32_t hat) const;

    std::unordered_multimap<int64_t, int32_t> hatsByLevel;
    int32_t bestCount = 0;
};
