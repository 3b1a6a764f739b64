#include "game/progression/missions/MissionManager.h"

MissionManager* MissionManager::instance()
{
    static MissionManager manager;
    return &manager;
}

void MissionManager::onGameEvent(int32_t code, int32_t value)
{
    recordedEvents.emplace_back(code, value);
}
