#include "game/progression/missions/MissionManager.h"

#include "game/progression/missions/MissionManagerDelegate.h"

#include <algorithm>

MissionManager* MissionManager::instance()
{
    static MissionManager manager;
    return &manager;
}

void MissionManager::onGameEvent(int32_t code, int32_t value)
{
    recordedEvents.emplace_back(code, value);
}

void MissionManager::addDelegate(MissionManagerDelegate* delegate)
{
    if (delegate && !hasDelegate(delegate))
        delegates.push_back(delegate);
}

void MissionManager::removeDelegate(MissionManagerDelegate* delegate)
{
    delegates.erase(std::remove(delegates.begin(), delegates.end(), delegate), delegates.end());
}

bool MissionManager::hasDelegate(const MissionManagerDelegate* delegate) const
{
    return std::find(delegates.begin(), delegates.end(), delegate) != delegates.end();
}

void MissionManager::notifyNotificationsFinished()
{
    const std::vector<MissionManagerDelegate*> told = delegates;
    for (MissionManagerDelegate* delegate : told) {
        if (hasDelegate(delegate))
            delegate->missionNotificationsFinished();
    }
}
