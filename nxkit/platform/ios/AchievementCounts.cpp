#include "nxkit/platform/ios/AchievementCounts.h"

#include "nxkit/core/ZArray.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/GameCenter.h"

#include <algorithm>

AchievementCounts getAchievementCounts()
{
    AchievementCounts counts;
    if (const GameCenter* client = GameCenter::current())
        counts.unlocked = std::max(client->getUnlockedAchievementsCount(), 0); // -1 when signed out
    counts.total = Achievement::getAll()->count();
    return counts;
}
