/*
 * Lets other objects follow a level by overriding just the notices they need, since the empty
 * bodies cover the rest.
 */
#pragma once

#include <cstdint>

/// Listener of the level record; every operation does nothing by default.
class GameStateDelegate {
public:
    /// Why a level starts.
    enum StartReason : int32_t {
        // The numbers matter: GameState keeps the reason as a plain integer, with -1 for none, and
        // casts it to this type.
        START_PLAIN = 0,
        START_NEXT_LEVEL = 1,
        START_AFTER_LEAVE = 2,
        START_AFTER_STOP_5 = 3,
        START_HINT_PLAYBACK = 4,
    };

    virtual ~GameStateDelegate() = default;

    virtual void onGameModeChanged(int32_t) {}
    virtual void onStarsChanged(int32_t) {}
    virtual void onCloversChanged(int32_t) {}
    virtual void onFruitsChanged(int32_t) {}
    virtual void onPowerUpUsed(int32_t) {}
    virtual void onWin() {}
    virtual void onLose() {}
    virtual void onPause() {}
    virtual void onResume() {}
    virtual void onNextLevel() {}
    virtual void onStart(StartReason) {}
    virtual void onLeave(int32_t) {}
    virtual void onStop(int32_t) {}
    virtual void onStopWithoutEnergy(int32_t) {}
};
