#pragma once

#include "game/online/Mok2CloudDataChunk.h"
#include "game/shell/GameProgress.h"

#include <cstdint>
#include <string>
#include <vector>

/// The level status and extended status words of packs 0 to 6, levels 0 to 23.
/// Applying also opens the map nodes and cartoons the restored levels reach, and the nodes after a level won only
/// on the other device.
class Mok2ProgressCloudData : public Mok2CloudDataChunk {
public:
    /// "PREFS_LEVEL_STATUS__%1_%2" and "PREFS_LEVEL_STATUS_EXT1_%1_%2".
    static std::string statusKey(int32_t pack, int32_t level);
    static std::string extendedKey(int32_t pack, int32_t level);
    /// Flag bits or-ed, the two counted fields each the larger, bits 23 to 31 dropped.
    static int64_t mergeStatus(int64_t a, int64_t b);
    /// The low and the high field each the larger, bits 26 to 31 dropped.
    static int64_t mergeExtendedStatus(int64_t local, int64_t cloud);

    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) override;
    ZDictionary* collect() override;
    void apply(ZDictionary* merged) override;

private:
    static void openMapFor(int32_t lastPack, int32_t lastLevel, const std::vector<LevelRef>& wonElsewhere);
};
