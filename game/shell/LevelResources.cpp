/*
 * Answers from a generated table which resources a level or a whole pack needs, and queues the
 * needed ones not yet loaded. Levels lie in consecutive rows, 24 to a pack.
 */
#include "game/shell/LevelResources.h"

#include "game/shell/BuildSwitches.h"
#include "nxbuild_generated/LevelResourceTable.h"
#include "nxkit/app/ResourceMgr.h"

namespace {

constexpr int64_t kLevelResourcesLevelsPerPack = 24;

bool rowHolds(int64_t row, int64_t resource)
{
    // A row ends at its first -1 or when all slots are used, so entries after a -1 are not seen.
    for (int32_t slot = 0; slot < kLevelResourceSlots && LevelResourceTable[row][slot] != -1; ++slot)
        if (LevelResourceTable[row][slot] == resource)
            return true;
    return false;
}

} // namespace

bool isResourceUsedInPack(int64_t resource, int32_t pack)
{
    if (pack < 0)
        return false;
    // the last pack has only six rows: the scan ends with the table
    for (int64_t row = pack * kLevelResourcesLevelsPerPack; row < (pack + 1) * kLevelResourcesLevelsPerPack && row < kLevelResourceRows; ++row)
        if (rowHolds(row, resource))
            return true;
    return false;
}

bool isResourceUsedInLevel(int64_t resource, int32_t pack, int32_t level)
{
    if (pack < 0 || level < 0)
        return false;
    if (isAdsFreeBuild())
        return isResourceUsedInPack(resource, pack);
    // Pack 2, level 3 gives row 51. The level should stay below 24: pack 0 with level 24 would
    // read row 24, pack 1's first.
    const int64_t row = pack * kLevelResourcesLevelsPerPack + level;
    return row < kLevelResourceRows && rowHolds(row, resource);
}

void queueLevelResources(ResourceMgr* manager, const std::vector<int64_t>& resources, int32_t pack, int32_t level)
{
    for (int64_t resource : resources)
        if (isResourceUsedInLevel(resource, pack, level) && !manager->isResourceLoaded(resource))
            manager->addToQueue(resource);
}
