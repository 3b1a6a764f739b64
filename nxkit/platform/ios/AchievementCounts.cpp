#include "nxkit/platform/ios/AchievementCounts.h"

#include "nxkit/core/ZArray.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/GameCenter.h"


AchievementCounts getAchievementCounts()
{
    AchievementCounts counts;
    ZArray<Achievement>* all = Achievement::getAll();
    counts.total = all->count();
    const GameCenter* client = GameCenter::current();
    counts.unlocked = client ? client->getUnlockedAchievementsCount() : -1;
    // signed out the service counts nothing: the progress stored here tells what the player has earned
    if (counts.unlocked < 0) {
        counts.unlocked = 0;
        for (int32_t i = 0; i < counts.total; ++i)
            counts.unlocked += Achievement::getStoredProgress(all->objectAtIndex(i)->identifier) >= 100.0 ? 1 : 0;
    }
    return counts;
}
