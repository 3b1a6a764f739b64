#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>

class ISoundBackend;

/// The one way the product plays sound effects and music. Owns the on/off state
/// of audio, music and effects (kept in the preference "AUDIO_STATE"), remembers
/// the last music so it can restart it, and hands the playing to its platform
/// backend. A service of the locator, made and registered by the application.
/// Sounds must be loaded in the resource manager first; the resource kind tells
/// an effect (2, 4) from music (3). Main thread only.
class SoundMgr : public ZObject {
public:
    /// State bits.
    static constexpr int32_t kAudio = 1;
    static constexpr int32_t kMusic = 2;
    static constexpr int32_t kEffects = 4;

    /// The registered sound manager, or null.
    static SoundMgr* instance();
    /// 7: everything on; the product's preference default.
    static int32_t defaultState() { return kAudio | kMusic | kEffects; }

    /// Makes the backend through `ISoundBackend::factory` and loads the state.
    SoundMgr* init() override;
    void dealloc() override;
    const char* className() const override { return "SoundMgr"; }

    /// Loops: 0 once, -1 or more than 0 repeats. Music ignores the gain.
    virtual void play(int64_t number, int32_t loops, float gain);
    virtual void play(int64_t number, int32_t loops);
    virtual void play(int64_t number);
    /// Plays the last music again when it is loaded and nothing is paused.
    virtual void replayMusic();
    /// Stops one playing instance.
    virtual void stop(int64_t number);
    /// Stops up to `count` instances (-1: all).
    virtual void stop(int64_t number, int32_t count);
    virtual void suspend();
    virtual void resume();
    virtual void pauseAll();
    virtual void resumeAll();
    /// Flips the bits of the mask (1: the master switch, which saves and
    /// restores the others), applies, stores and announces the new state.
    virtual void toggle(int32_t mask);
    virtual void enable(int32_t mask);
    virtual void disable(int32_t mask);
    /// True when every bit of the mask is set.
    virtual bool isEnabled(int32_t mask);
    virtual void stopAll();
    virtual void stopAllSounds();
    virtual void stopMusic();
    virtual void setVolume(int64_t number, float gain);
    /// Reads "AUDIO_STATE" (0 when missing); music is not started.
    virtual void loadState();
    /// Brings the players in line with the state of one bit (2 or 4).
    virtual void applyState(int32_t mask);

    void setMusicVolume(float gain);
    float getMusicVolume();

    int32_t getState() const { return state; }
    int64_t getLastMusic() const { return lastMusic; }
    bool isPaused() const { return paused; }
    /// Null when the platform installed no backend.
    ISoundBackend* getBackend() const { return backend; }

private:
    void setMoviesMuted(bool muted);

    ISoundBackend* backend = nullptr;
    /// Bits 1, 2, 4; while the master switch is off, the upper half keeps the
    /// lower half as it was.
    int32_t state = 0;
    int64_t lastMusic = -1;
    bool paused = false;
};
