#pragma once

#include "game/progression/missions/MissionEntry.h"

#include <cstdint>
#include <string>
#include <unordered_set>

class ZString;

/// Game-event codes the posters and the missions share.
namespace Missions {

enum GameEvent : int32_t {
    RopesCut = 0,
    StarCollected = 1,
    StarByCharacter = 2,
    MovingStar = 3,
    LevelWonKey = 4,
    LevelStarted = 5,
    LevelWonPack = 6,
    IntoWater = 7,
    Swimming = 8,
    WaterBottom = 9,
    FlewAway = 10,
    WonWithStars = 11,
    WonNoRopeCut = 15,
    WonInHat = 16,
    FedInAir = 17,
    CandyEaten = 18,
    BalloonPopped = 19,
    BalloonAdded = 20,
    FiveBalloons = 21,
    ThreeRopesOneSwipe = 22,
    TwoPumps = 23,
    PumpPushed = 24,
    QuickWin = 25,
    TeleportChewing = 26,
    ChallengeMet = 27,
    ChallengeMissed = 28,
    FruitChallengeMet = 29,
    ChallengeModeMet = 30,
    ConsumeMoney = 31,
    CollectMoney = 32,
    FruitCollected = 33,
    FruitToCharacter = 34,
    FallenFruit = 35,
    ModeStarted = 36,
    BestScoreImproved = 39,
    TriggerActivated = 40,
    FriendBeaten = 41,
};

/// The STR_MENU index of the time-limit suffix ("%1" minutes).
constexpr int32_t kTimeLimitText = 538;

} // namespace Missions

/// Every code the type counts; empty for a name it does not know (exact text).
std::unordered_set<int32_t> getEventCodesForType(const std::string& type);
/// The STR_MENU index of the type's description, or −1.
int64_t getMissionTextId(const std::string& type);
/// The text shown for a mission: its description with the count, and the time limit when it has one;
/// the type name itself when there is no description. Autoreleased.
ZString* missionDescriptionText(const MissionEntry& entry);
