#pragma once

#include "game/progression/achievements/Mok2Achievement.h"

#include <cstdint>
#include <unordered_map>

class Achievement;
class ZString;

// The game's 27 achievements. Each accessor creates and registers its achievement on the
// first call and returns the same object for the rest of the process. Identifiers are the
// build table's bundle id, a point and the name. Main thread only.

Mok2OnceAchievement* acForestCompleted();
Mok2PercentAchievement* acForestPerfect();
Mok2OnceAchievement* acSandCompleted();
Mok2PercentAchievement* acSandPerfect();
Mok2OnceAchievement* acJunkyardCompleted();
Mok2PercentAchievement* acJunkyardPerfect();
Mok2OnceAchievement* acParkCompleted();
Mok2PercentAchievement* acParkPerfect();
Mok2OnceAchievement* acUndergroundCompleted();
Mok2PercentAchievement* acUndergroundPerfect();
Mok2CountAchievement* acRopes200();
Mok2CountAchievement* acAir10();
Mok2OnceAchievement* acCuriosity();
Mok2CountAchievement* acMissions100();
Mok2CountAchievement* acCatch10();
Mok2CountAchievement* acBaloons100();
Mok2CountAchievement* acSeaStars10();
Mok2OnceAchievement* acTipTongue();
Mok2CountAchievement* acGremlins100();
Mok2OnceAchievement* acLevitation();
Mok2OnceAchievement* acCreepyFlight();
Mok2OnceAchievement* acBookaAlert();
Mok2OnceAchievement* acMarketCompleted();
Mok2PercentAchievement* acMarketPerfect();
Mok2CountAchievement* acSlowSteady();
Mok2OnceAchievement* acBakeryCompleted();
Mok2PercentAchievement* acBakeryPerfect();

/// The map's packs by index (0 Forest to 6 Bakery); null outside 0 to 6.
Mok2OnceAchievement* packCompletedAchievement(int32_t pack);
Mok2PercentAchievement* packPerfectAchievement(int32_t pack);
/// Every achievement but the two Bakery ones, as the achievements screen shows them.
void createScreenAchievements();
/// Every achievement the game defines, in the registry.
void createAllAchievements();

/// Title string id (a STR_MENU id's raw value) to its description's: the string after it.
const std::unordered_map<int64_t, int64_t>& achievementTextIds();
/// The localized title; null without a text.
ZString* getAchievementTitle(const Achievement* achievement);
/// The localized description; the empty text when the title is not one of ours.
ZString* getAchievementDescription(const Achievement* achievement);
