#pragma once

#include "game/shell/GameReports.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CoinFruitRewards;

/// A won level scored: the score and its shown parts, the medal, the coins, and the progress that takes the win.
namespace LevelWin {

/// The score of a win and the shown time and star scores.
int32_t winScore(int32_t mode, int32_t stars, int32_t fruits, float time, bool challengeMet, bool challengeHasGoals,
                 int32_t& timeScore, int32_t& starScore);
/// Coins for a score improvement: whole hundreds, with the finger trace's bonus share.
int32_t coinsForWin(int32_t improvement, float traceBonus);
/// What a win pays in coins besides the score.
struct WinCoins {
    int32_t mode = 0;
    bool coinFruitLevel = false;
    int32_t improvement = 0;
    /// The mode was done for the first time by this win.
    bool modeDoneNow = false;
    int32_t coinFruits = 0;
    float traceBonus = 0.0f;
};
/// The coins of a win and their gain reason: the coin fruits of a fruit challenge on a coin-fruit level (3),
/// else, while the coin-fruit event runs, the mode's fixed reward at its first completion (2), else the
/// improvement's coins (2). coinFruits may be null (no event).
int32_t winCoins(const WinCoins& win, const CoinFruitRewards* coinFruits, int32_t& gainReason);
/// The coin-fruit event's configuration when the feature is registered.
std::shared_ptr<const CoinFruitRewards> coinFruitConfiguration();
/// The event is on and the level's map number is a coin level.
bool isCoinFruitLevel(int32_t pack, int32_t level);
/// The event is on and the map number (from 1) is a coin level.
bool isCoinFruitLevelNumber(int32_t number);
/// The bonus share of the equipped finger trace, 0 for the others.
float traceCoinBonus();
/// Whether a win's total over the three modes beats at least one friend's score of the level.
bool beatsAFriend(int32_t total, const std::vector<int32_t>& friendScores);

/// The level played to its win.
struct Play {
    int32_t pack = 0;
    int32_t level = 0;
    float time = 0.0f;
    int32_t ropesCut = 0;
    /// A production level: the win goes into the progress.
    bool counted = false;
    /// The friends' scores of the level; may be empty.
    std::function<std::vector<int32_t>(int32_t pack, int32_t level)> friendScores;
};

/// What the result screen and the coins' credit need besides the report.
struct Result {
    Events::Game::LevelOutcome outcome;
    /// The wallet's gain reason of the outcome's coins.
    int32_t gainReason = 0;
    /// A level won before beat its best score.
    bool recordImproved = true;
    bool newBestStars = true;
    int32_t timeScore = 0;
    int32_t starScore = 0;
};

/// Scores the game state's current win: the challenge's results, the score, and for a counted win the stars,
/// medal, best score, clover, completion and coin-fruit coins stored in the progress.
Result score(const Play& play);

} // namespace LevelWin
