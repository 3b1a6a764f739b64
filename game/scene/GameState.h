#pragma once

#include "game/scene/GameStateDelegate.h"
#include "game/shell/LevelTally.h"

#include <cstdint>
#include <set>

class LevelChallenge;

/// The process-wide record of the level being played: what was collected,
/// which power-ups were used, the game mode, the last result and why the
/// next start happens. Every change goes to the delegates, in address order.
class GameState {
public:
    using StartReason = GameStateDelegate::StartReason;

    static GameState* instance();

    void addDelegate(GameStateDelegate* delegate);
    void removeDelegate(GameStateDelegate* delegate);

    /// The counters, score and coins back to 0; called when a level starts.
    void resetLevelCounters();
    void start();
    void setNextStartReason(int32_t reason) { m_nextStartReason = reason; }
    int32_t getNextStartReason() const { return m_nextStartReason; }
    void leaveLevel(int32_t kind);
    void levelWon();
    void levelLost();
    void pause();
    void resume();
    void nextLevel();
    void stop(int32_t reason);

    void starCollected();
    void cloverCollected();
    void fruitCollected();
    /// Counted without notice.
    void coinFruitCollected();
    /// Kinds 1 candy rain, 2 balloons, 3 hints, 4 teleport, 5 bomb; others do nothing.
    void usePowerUp(int32_t kind);
    void setGameMode(int32_t mode);

    /// The challenge of the current game mode.
    LevelChallenge& currentChallenge() const;
    bool isHintTutorialLevel() const;

    int32_t getStars() const { return m_stars; }
    int32_t getClovers() const { return m_clovers; }
    int32_t getFruits() const { return m_fruits; }
    int32_t getCoinFruits() const { return m_coinFruits; }
    int32_t getPowerUpsUsed() const { return m_powerUpsUsed; }
    int32_t getBalloonsUsed() const { return m_balloonsUsed; }
    int32_t getTeleportsUsed() const { return m_teleportsUsed; }
    int32_t getBombsUsed() const { return m_bombsUsed; }
    int32_t getHintsUsed() const { return m_hintsUsed; }
    int32_t getGameMode() const { return m_gameMode; }
    int32_t getCoinsEarned() const { return m_coinsEarned; }
    void setCoinsEarned(int32_t coins) { m_coinsEarned = coins; }
    bool isCompletedBeforeStart() const { return m_completedBeforeStart; }
    bool isMedalTutorialPending() const { return m_medalTutorialPending; }
    void setMedalTutorialPending(bool pending) { m_medalTutorialPending = pending; }
    int32_t getStopReason() const { return m_stopReason; }
    void setStopReason(int32_t reason) { m_stopReason = reason; }
    /// The numbers above, as the model hands them on.
    LevelTally tally() const;

private:
    template <class Call>
    void notify(Call call);

    int32_t m_stars = 0;
    int32_t m_clovers = 0;
    int32_t m_fruits = 0;
    int32_t m_coinFruits = 0;
    int32_t m_powerUpsUsed = 0;
    int32_t m_teleportsUsed = 0;
    int32_t m_bombsUsed = 0;
    int32_t m_balloonsUsed = 0;
    int32_t m_hintsUsed = 0;
    int32_t m_coinsEarned = 0;
    bool m_completedBeforeStart = false;
    bool m_medalTutorialPending = false;
    int32_t m_gameMode = 0;
    int32_t m_nextStartReason = GameStateDelegate::START_AFTER_LEAVE;
    int32_t m_stopReason = -1;
    std::set<GameStateDelegate*> m_delegates;
};
