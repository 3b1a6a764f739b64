#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>

/// A player's progress as the screens read it: the local player's, live from
/// the preferences, or a friend's from the progress server. 7 packs of 24
/// levels, all indices 0-based.
class ProgressData : public ZObject {
public:
    static constexpr int32_t kPacks = 7;
    static constexpr int32_t kLevels = 24;

    /// The progress server's player number; -1 for the local player.
    virtual int64_t playerId() = 0;
    virtual int32_t pack() = 0;
    virtual int32_t level() = 0;
    virtual int32_t medals() = 0;
    virtual int32_t hatCode() = 0;
    /// 0 outside packs 0..6 and levels 0..23: the friends' leaderboard also asks
    /// for the event packs.
    virtual int32_t levelScore(int32_t pack, int32_t level) = 0;

    static bool isLevelInRange(int32_t pack, int32_t level)
    {
        return pack >= 0 && pack < kPacks && level >= 0 && level < kLevels;
    }
};

/// The local player's progress, read at every call.
class LocalProgressData : public ProgressData {
public:
    static LocalProgressData* create();
    const char* className() const override { return "LocalProgressData"; }

    int64_t playerId() override { return -1; }
    int32_t pack() override;
    int32_t level() override;
    int32_t medals() override;
    int32_t hatCode() override;
    /// The sum of the level's scores in modes 0, 1 and 2.
    int32_t levelScore(int32_t pack, int32_t level) override;
};
