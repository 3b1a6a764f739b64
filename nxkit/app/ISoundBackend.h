#pragma once

#include "nxkit/core/ZObject.h"
#include "nxkit/app/SoundSamples.h"

#include <cstdint>
#include <functional>

/// The playing half of the sound manager, behind which a platform library sits
/// (OpenAL in the platform layer). Main thread only, except `createBuffer`,
/// which the resource loader thread may call.
class ISoundBackend : public ZObject {
public:
    /// Installed by the platform layer: its backend, initialised, one owned
    /// reference. Without it the sound manager plays nothing.
    static inline std::function<ISoundBackend*()> factory;
    /// Installed by the platform layer (or a test): whether another program is
    /// playing audio, before which the music gives way. Unset: never.
    static inline std::function<bool()> otherAudioProbe;
    static bool isOtherAudioPlaying() { return otherAudioProbe && otherAudioProbe(); }

    const char* className() const override { return "ISoundBackend"; }

    /// Effects (kinds 2, 4) on a free channel; music (kind 3) on the music channel.
    virtual void play(int64_t number, int32_t loops, float gain) = 0;
    /// Stops up to `count` playing instances of the sound (-1: all).
    virtual void stop(int64_t number, int32_t count) = 0;
    virtual void stopAll() = 0;
    virtual void stopAllSounds() = 0;
    virtual void stopMusic() = 0;
    /// The application resigns active: audio goes silent.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void setVolume(int64_t number, float gain) = 0;
    virtual void setMusicVolume(float gain) = 0;
    virtual float getMusicVolume() = 0;
    /// Frees every channel still holding the buffer.
    virtual void stopBuffer(uint32_t buffer) = 0;
    /// A platform buffer filled with the samples; 0 when audio is unavailable.
    virtual uint32_t createBuffer(const SoundSamples& samples) = 0;
    virtual void deleteBuffer(uint32_t buffer) = 0;
};
