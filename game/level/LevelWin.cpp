/*
 * Turns a finished level into a score, coins and stored progress. The entry point is score: it
 * reads the win from the current GameState, feeds the results to the level's challenge and
 * computes the score, then, for a counted win, updates the progress and works out the coins. Old
 * values are read before they are overwritten, because improvements, first-time rewards and record
 * marks are measured against them. The arithmetic sits in functions that take plain values, such
 * as winScore and winCoins.
 */
#include "game/level/LevelWin.h"

#include "game/economy/CustomizationItems.h"
#include "game/level/LevelDigests.h"
#include "game/map/LevelNode.h"
#include "game/map/MapStructure.h"
#include "game/map/popups/CoinFruitsEvent.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/Log.h"

#include <cmath>
#include <utility>

namespace {

constexpr float kWinTimeBonusSeconds = 30.0f;
constexpr int32_t kCoinReasonLevelBonus = 2;
constexpr int32_t kCoinReasonCoinFruits = 3;
/// The map number of the first level that may hold coin fruits.
constexpr int32_t kFirstCoinFruitLevel = 6;
constexpr int32_t kGameModes = 3;

/// Adds a fruit challenge's coin-fruit coins to the event's total; nothing without the event's state.
void reportCoinFruitCoins(int32_t coins)
{
    if (const auto event = coinFruitsEvent())
        event->addBonusCoins(coins);
}

/// The challenge's results of the win in its mode, then its score.
int32_t scoreTheChallenge(GameState& state, float time, LevelWin::Result& result)
{
    LevelChallenge& challenge = state.currentChallenge();
    const int32_t mode = state.getGameMode();
    const int32_t stars = state.getStars();
    const bool clover = state.getClovers() > 0;
    // The challenge needs its results before isFulfilled is asked below, since in mode 2 a met
    // challenge adds to the score. Only mode 1 passes a fruit count; the others pass -1.
    if (mode == 0)
        challenge.setResults(stars, stars * 1000, clover, -1);
    else if (mode == 1)
        challenge.setResults(0, 0, clover, state.getFruits());
    else if (mode == 2)
        challenge.setResults(stars, 0, clover, -1);
    const int32_t score = LevelWin::winScore(mode, stars, state.getFruits(), time, challenge.isFulfilled(),
                                             challenge.hasConditions(), result.timeScore, result.starScore);
    if (mode == 0) {
        // the challenge of the normal mode is measured against the whole score
        challenge.setResults(stars, score, clover, -1);
    }
    return score;
}

/// The progress takes a counted win: stars, medal, best score, clover, completion; the outcome gets what it earned.
void storeTheWin(GameState& state, const LevelWin::Play& play, LevelWin::Result& result)
{
    Events::Game::LevelOutcome& outcome = result.outcome;
    const int32_t pack = play.pack;
    const int32_t level = play.level;
    const int32_t mode = outcome.mode;
    const int32_t stars = outcome.stars;
    const int32_t score = outcome.score;
    LevelChallenge& challenge = state.currentChallenge();
    const bool completedBefore = isLevelCompleted(pack, level);
    const bool modeDoneBefore = isLevelModeDone(pack, level, mode);
    result.newBestStars = getLevelStars(pack, level) < stars;
    if (result.newBestStars)
        setLevelStars(pack, level, stars);
    outcome.challenge = challenge.hasConditions();
    if (outcome.challenge) {
        challenge.setAlreadyCompleted(modeDoneBefore && (mode != 0 || stars <= getLevelStars(pack, level)));
        outcome.medal = challenge.isFulfilled();
        if (outcome.medal && (mode == 1 || mode == 2))
            setLevelModeDone(pack, level, mode, true);
    }
    const int32_t oldScore = getLevelScore(pack, level, mode);
    // A score goes into the progress only if it beats the stored one and the level file matches
    // its expected digest. The cheap comparison comes first, so the file is read and hashed only
    // for a better score.
    if (score > oldScore && verifyLevelDigest(levelDigestLoader(), pack, level)) {
        setLevelScore(pack, level, mode, score);
        outcome.record = score - oldScore;
        NX3::log(NX3::LogLevel::Info, "Level", "Best score %1 stored for %2-%3, mode %4", score, pack, level, mode);
    }
    if (outcome.challenge && play.friendScores) {
        // The friends' scores are compared with a sum over the modes: this win's score for the
        // mode played, the stored best for the other two. A mode 0 win of 3750 with 700 and 2500
        // stored gives 6950.
        int32_t total = 0;
        for (int32_t other = 0; other < kGameModes; ++other)
            total += other == mode ? score : getLevelScore(pack, level, other);
        outcome.friendBeaten = LevelWin::beatsAFriend(total, play.friendScores(pack, level));
    }
    if (state.getClovers() > 0)
        setCloverCollected(pack, level, true);
    // True only if the flag turned from unset to set during this win; a repeat win gives false.
    const bool modeDoneNow = !modeDoneBefore && isLevelModeDone(pack, level, mode);
    outcome.coins = LevelWin::winCoins(LevelWin::WinCoins{mode, LevelWin::isCoinFruitLevel(pack, level), score - oldScore,
                                                          modeDoneNow, state.getCoinFruits(), LevelWin::traceCoinBonus()},
                                       LevelWin::coinFruitConfiguration().get(), result.gainReason);
    state.setCoinsEarned(outcome.coins);
    if (result.gainReason == kCoinReasonCoinFruits)
        reportCoinFruitCoins(outcome.coins);
    setLevelCompleted(pack, level, true);
    onLevelWon(pack, level);
    // A first win leaves this false even when its score was stored as a record.
    result.recordImproved = outcome.record > 0 && completedBefore;
}

} // namespace

namespace LevelWin {

// For a time of 12.5 s, 17.5 s are left of the 30, so the bonus is 1750; from 30 s on it is 0.
// With 2 stars mode 0 gives 2000 + 1750 = 3750. Mode 1 ignores time: 7 fruits give 700. Mode 2
// gives the bonus, plus 2000 if the challenge has goals and they are met.
int32_t winScore(int32_t mode, int32_t stars, int32_t fruits, float time, bool challengeMet, bool challengeHasGoals,
                 int32_t& timeScore, int32_t& starScore)
{
    // in single precision, as the shown numbers were always computed
    const float left = std::fmax(0.0f, kWinTimeBonusSeconds - time);
    const auto bonus = static_cast<int32_t>(std::ceil(left * 100.0f / 10.0f * 10.0f));
    timeScore = bonus;
    starScore = 0;
    switch (mode) {
    case 0:
        starScore = stars * 1000;
        return starScore + bonus;
    case 1:
        // -1 instead of 0 keeps a mode without a time score apart from a win that was too slow for
        // a bonus.
        timeScore = -1;
        return fruits * 100;
    case 2:
        return challengeHasGoals && challengeMet ? bonus + 2000 : bonus;
    default:
        timeScore = 0;
        return 0;
    }
}

std::shared_ptr<const CoinFruitRewards> coinFruitConfiguration()
{
    const auto event = coinFruitsEvent();
    return event ? event->rewards() : nullptr;
}

bool isCoinFruitLevel(int32_t pack, int32_t level)
{
    const LevelNode* node = MapStructure::instance()->getLevelNode(pack, level);
    return node && isCoinFruitLevelNumber(node->getOrdinal());
}

bool isCoinFruitLevelNumber(int32_t number)
{
    const auto configuration = coinFruitConfiguration();
    return configuration && configuration->isEnabled() && configuration->isCoinLevel(number, kFirstCoinFruitLevel);
}

// The branches are tried in order. A fruit challenge on a coin-fruit level pays per coin fruit, so
// 7 of them with a 0.25 trace bonus give 8.75, floored to 8; without a running event it pays 0 but
// keeps that gain reason. Elsewhere a running event replaces the score's coins, so a better score
// alone earns nothing then.
int32_t winCoins(const WinCoins& win, const CoinFruitRewards* coinFruits, int32_t& gainReason)
{
    gainReason = kCoinReasonLevelBonus;
    const bool eventOn = coinFruits && coinFruits->isEnabled();
    if (win.mode == 1 && win.coinFruitLevel) {
        gainReason = kCoinReasonCoinFruits;
        return static_cast<int32_t>(std::floor((1.0f + win.traceBonus) * static_cast<float>(eventOn ? win.coinFruits : 0)));
    }
    if (eventOn) {
        // while the event runs a first completion of the mode pays its fixed reward instead of the score's
        if (!win.modeDoneNow)
            return 0;
        return static_cast<int32_t>(
            std::floor((1.0f + win.traceBonus) * static_cast<float>(coinFruits->getFixedReward(win.mode))));
    }
    return coinsForWin(win.improvement, win.traceBonus);
}

int32_t coinsForWin(int32_t improvement, float traceBonus)
{
    if (improvement <= 0)
        return 0;
    // The integer division drops the part hundred before the bonus: an improvement of 1250 counts
    // as 12, and with a 0.1 bonus 13.2 is floored to 13.
    return static_cast<int32_t>(std::floor(static_cast<float>(improvement / 100) * (1.0f + traceBonus)));
}

float traceCoinBonus()
{
    static const std::pair<const char*, float> bonuses[] = {{"fingertrace2", 0.1f}, {"fingertrace3", 0.2f},
        {"fingertrace4", 0.25f}, {"fingertrace5", 0.15f}, {"fingertrace7", 0.1f}, {"fingertrace8", 0.1f},
        {"fingertrace9", 0.1f}};
    // The first selected trace in the table decides; bonuses are not added up.
    for (const auto& [name, bonus] : bonuses) {
        if (PurchaseHelper::getAmount(PurchaseHelper::makeItemId(name)) == PurchaseHelper::Selected)
            return bonus;
    }
    return 0.0f;
}

bool beatsAFriend(int32_t total, const std::vector<int32_t>& friendScores)
{
    for (int32_t friendScore : friendScores) {
        if (friendScore < total)
            return true;
    }
    return false;
}

Result score(const Play& play)
{
    GameState* state = GameState::instance();
    Result result;
    Events::Game::LevelOutcome& outcome = result.outcome;
    outcome.pack = play.pack;
    outcome.level = play.level;
    outcome.mode = state->getGameMode();
    outcome.stars = state->getStars();
    outcome.time = play.time;
    outcome.ropesCut = play.ropesCut;
    outcome.hat = CustomizationItems::getSelectedHatNumber();
    outcome.score = scoreTheChallenge(*state, play.time, result);
    outcome.counted = play.counted;
    // An uncounted win still returns its score, but leaves the progress alone and keeps the
    // defaults of Result, such as gain reason 0.
    if (play.counted)
        storeTheWin(*state, play, result);
    return result;
}

} // namespace LevelWin
