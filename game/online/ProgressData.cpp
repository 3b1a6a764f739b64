/*
 * Answers each progress question for the local player by asking the shell and store helpers at the
 * moment of the call. The object holds no values of its own, so two calls can differ when progress
 * changes between them.
 */
#include "game/online/ProgressData.h"

#include "game/shell/GameProgress.h"
#include "game/store/StoreHelper.h"

LocalProgressData* LocalProgressData::create()
{
    auto* progress = new LocalProgressData();
    progress->init();
    progress->autorelease();
    return progress;
}

int32_t LocalProgressData::pack()
{
    return getCurrentPack();
}

int32_t LocalProgressData::level()
{
    return getCurrentLevel();
}

int32_t LocalProgressData::medals()
{
    return getTotalMedals();
}

int32_t LocalProgressData::hatCode()
{
    return StoreHelper::getSelectedHatCode();
}

int32_t LocalProgressData::levelScore(int32_t pack, int32_t level)
{
    // Checked before the lookups, so getLevelScore gets no index outside the 7 by 24 table.
    if (!isLevelInRange(pack, level))
        return 0;
    return getLevelScore(pack, level, 0) + getLevelScore(pack, level, 1) + getLevelScore(pack, level, 2);
}
