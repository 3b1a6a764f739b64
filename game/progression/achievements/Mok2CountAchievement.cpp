/*
 * Hands out one shared counter, created at zero on first use.
 */
#include "game/progression/achievements/Mok2CountAchievement.h"

Mok2CountAchievement& Mok2CountAchievement::acMissions100()
{
    static Mok2CountAchievement achievement;
    return achievement;
}
