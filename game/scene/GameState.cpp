/*
 * Keeps the counters, mode and start and stop reasons of the current level and tells the
 * registered delegates when they change or the level moves on. Scene code calls in with what
 * happened; most methods update a field and then pass the news through notify. leaveLevel and stop
 * also leave behind a reason that the following start hands to the delegates and then clears. The
 * counters last until resetLevelCounters, while the game mode and the delegates outlive it.
 */
#include "game/scene/GameState.h"

#include "game/scene/LevelChallenge.h"
#include "game/scene/LevelNeighbours.h"

GameState* GameState::instance()
{
    // Built once, on first use. The tally source calls instance() again, so it may run only after
    // this initialiser has finished.
    static GameState* const state = [] {
        static GameState made;
        // the services read the level's numbers through the model, never this record
        setLevelTallySource([] { return GameState::instance()->tally(); });
        return &made;
    }();
    return state;
}

LevelTally GameState::tally() const
{
    LevelTally numbers;
    numbers.gameMode = m_gameMode;
    numbers.stars = m_stars;
    numbers.powerUpsUsed = m_powerUpsUsed;
    numbers.balloonsUsed = m_balloonsUsed;
    numbers.bombsUsed = m_bombsUsed;
    numbers.teleportsUsed = m_teleportsUsed;
    numbers.hintsUsed = m_hintsUsed;
    return numbers;
}

// Walks the live set, so a delegate must not remove itself during a call: that would invalidate
// the iterator the loop stands on.
template <class Call>
void GameState::notify(Call call)
{
    for (GameStateDelegate* delegate : m_delegates)
        call(delegate);
}

// The set ignores a second registration and doesn't own the delegate, which has to be removed
// before it is destroyed.
void GameState::addDelegate(GameStateDelegate* delegate)
{
    m_delegates.insert(delegate);
}

void GameState::removeDelegate(GameStateDelegate* delegate)
{
    m_delegates.erase(delegate);
}

void GameState::resetLevelCounters()
{
    m_stars = m_clovers = m_fruits = m_coinFruits = 0;
    m_powerUpsUsed = m_teleportsUsed = m_bombsUsed = m_balloonsUsed = m_hintsUsed = 0;
    m_coinsEarned = 0;
}

void GameState::start()
{
    // Read before the level is played, so a win in this run doesn't change the answer.
    m_completedBeforeStart = LevelNeighbours::isCurrentLevelCompleted();
    // -1 means that no reason was left, and counts as START_PLAIN.
    const auto reason = static_cast<StartReason>(m_nextStartReason == -1 ? 0 : m_nextStartReason);
    notify([reason](GameStateDelegate* d) { d->onStart(reason); });
    // Cleared after the notice, so delegates can still read the reason during onStart; one they
    // set there is lost.
    m_nextStartReason = -1;
}

void GameState::leaveLevel(int32_t kind)
{
    notify([kind](GameStateDelegate* d) { d->onLeave(kind); });
    m_nextStartReason = kind == 3 ? GameStateDelegate::START_NEXT_LEVEL : GameStateDelegate::START_AFTER_LEAVE;
}

void GameState::levelWon()
{
    notify([](GameStateDelegate* d) { d->onWin(); });
}

void GameState::levelLost()
{
    notify([](GameStateDelegate* d) { d->onLose(); });
}

void GameState::pause()
{
    notify([](GameStateDelegate* d) { d->onPause(); });
}

void GameState::resume()
{
    notify([](GameStateDelegate* d) { d->onResume(); });
}

void GameState::nextLevel()
{
    notify([](GameStateDelegate* d) { d->onNextLevel(); });
}

void GameState::stop(int32_t reason)
{
    // Stored even when the stop is turned into the no-energy notice below.
    m_stopReason = reason;
    // Reasons 0, 5 and 6 pass without energy. With energy limited and empty, reason 2 sends
    // onStopWithoutEnergy and no onStop, while reason 6 sends onStop and leaves
    // START_HINT_PLAYBACK for the next start.
    const bool mayStop = LevelNeighbours::isEnergyUnlimited() || !LevelNeighbours::isEnergyEmpty() || reason == 0 ||
                         reason == 5 || reason == 6;
    if (!mayStop) {
        notify([](GameStateDelegate* d) { d->onStopWithoutEnergy(0); });
        m_nextStartReason = GameStateDelegate::START_PLAIN;
        return;
    }
    notify([reason](GameStateDelegate* d) { d->onStop(reason); });
    if (reason == 5)
        m_nextStartReason = GameStateDelegate::START_AFTER_STOP_5;
    else if (reason == 6)
        m_nextStartReason = GameStateDelegate::START_HINT_PLAYBACK;
    else
        m_nextStartReason = GameStateDelegate::START_PLAIN;
}

void GameState::starCollected()
{
    // The local copy gives every delegate the same number, even if one of them changes the record
    // meanwhile.
    const int32_t stars = ++m_stars;
    notify([stars](GameStateDelegate* d) { d->onStarsChanged(stars); });
}

void GameState::cloverCollected()
{
    const int32_t clovers = ++m_clovers;
    notify([clovers](GameStateDelegate* d) { d->onCloversChanged(clovers); });
}

void GameState::fruitCollected()
{
    const int32_t fruits = ++m_fruits;
    notify([fruits](GameStateDelegate* d) { d->onFruitsChanged(fruits); });
}

void GameState::coinFruitCollected()
{
    ++m_coinFruits;
}

void GameState::usePowerUp(int32_t kind)
{
    // Kind 0, no power-up, is dropped here without a count or a notice.
    if (kind < 1 || kind > 5)
        return;
    ++m_powerUpsUsed;
    switch (kind) {
    case 2:
        ++m_balloonsUsed;
        break;
    case 3:
        ++m_hintsUsed;
        break;
    case 4:
        ++m_teleportsUsed;
        break;
    case 5:
        ++m_bombsUsed;
        break;
    // Kind 1 has no counter of its own and shows only in the total.
    default:
        break;
    }
    notify([kind](GameStateDelegate* d) { d->onPowerUpUsed(kind); });
}

void GameState::setGameMode(int32_t mode)
{
    m_gameMode = mode;
    if (mode == 1)
        LevelNeighbours::markFruitChallengeTutorialPlayed();
    notify([mode](GameStateDelegate* d) { d->onGameModeChanged(mode); });
}

LevelChallenge& GameState::currentChallenge() const
{
    if (m_gameMode == 2)
        return LevelChallenge::challengeInstance();
    if (m_gameMode == 1)
        return LevelChallenge::fruitChallengeInstance();
    // Modes other than 1 and 2 share the default challenge.
    return LevelChallenge::defaultInstance();
}

bool GameState::isHintTutorialLevel() const
{
    return LevelNeighbours::currentPack() == 0 && LevelNeighbours::currentLevel() == 7 && m_gameMode == 0;
}
