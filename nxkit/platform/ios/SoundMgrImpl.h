#pragma once

#include "nxkit/app/ISoundBackend.h"
#include "nxkit/platform/ios/SoundOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>

class OALSound;

/// The sound manager's backend on OpenAL (OpenAL Soft): one device, one context
/// and up to 36 sources ("channels", 36 unless the product sets fewer before
/// the backend is made); channel 0 plays music, the others share the effects. No audio device is a normal case: audio is then unavailable for
/// the life of the backend and every operation is silent. While suspended
/// (the application resigned active) the device is paused and play, stop and
/// pause requests do nothing. Main thread only, except `createBuffer`.
class SoundMgrImpl : public ISoundBackend {
public:
    static constexpr int32_t kMaxChannelCount = 36;
    static constexpr int32_t kMusicChannel = 0;
    static constexpr int32_t kFirstEffectChannel = 1;

    /// One channel: its source, the buffer attached (0: free) and the gain last set.
    struct Channel {
        ALuint source = 0;
        ALuint buffer = 0;
        float gain = 0.0f;
    };

    /// Points `ISoundBackend::factory` at this backend, playing on the output (null: the system's device).
    static void install(std::shared_ptr<SoundOutput> output = nullptr);
    /// Sources of backends made from now on, clamped to 2..36 (music and at least one effect).
    static void setSourceCount(int32_t count);
    static int32_t getSourceCount();
    /// Initialised, one owned reference, on the output (null: the system's device).
    static SoundMgrImpl* create(std::shared_ptr<SoundOutput> output = nullptr);

    /// Opens the output's device; without one, audio is unavailable.
    SoundMgrImpl* init() override;
    /// Deletes the sources, the context and closes the device.
    void dealloc() override;
    const char* className() const override { return "SoundMgrImpl"; }

    void play(int64_t number, int32_t loops, float gain) override;
    void stop(int64_t number, int32_t count) override;
    void stopAll() override;
    void stopAllSounds() override;
    void stopMusic() override;
    /// Pauses the device (`alcDevicePauseSOFT`): suspending the context alone
    /// does not silence OpenAL Soft.
    void suspend() override;
    void resume() override;
    void pauseAll() override;
    void resumeAll() override;
    void setVolume(int64_t number, float gain) override;
    void setMusicVolume(float gain) override;
    float getMusicVolume() override;
    void stopBuffer(uint32_t buffer) override;
    uint32_t createBuffer(const SoundSamples& samples) override;
    void deleteBuffer(uint32_t buffer) override;

    /// The first of: a stopped channel holding the sound, a free channel, any
    /// stopped channel, among first to last. None: the sound is dropped.
    void playOnFreeChannel(OALSound* sound, int32_t first, int32_t last, float gain);
    /// Replaces whatever the channel plays with the loaded sound of the number.
    void playOnChannel(int64_t number, int32_t channel, bool loop, float gain);
    void startChannel(int32_t index);
    /// Stops the channel and frees it.
    void stopChannel(int32_t index);

    bool isAudioUnavailable() const { return audioUnavailable; }
    bool isSuspended() const { return suspended; }
    int32_t getChannelCount() const { return channelCount; }
    const Channel& getChannel(int32_t index) const { return channels[index]; }
    /// AL_PLAYING, AL_PAUSED, AL_STOPPED or AL_INITIAL; AL_STOPPED without audio.
    ALint channelState(int32_t index) const;

private:
    bool isPlayingOrPaused(int32_t index) const;
    void attach(int32_t index, OALSound* sound, float gain);
    void start(int32_t index, const OALSound* sound, float gain);
    /// Stops and frees the channel, suspended or not.
    void detach(int32_t index);
    void openDevice();

    std::shared_ptr<SoundOutput> output;
    ALCcontext* context = nullptr;
    ALCdevice* device = nullptr;
    Channel channels[kMaxChannelCount];
    /// The sources in use, fixed at init.
    int32_t channelCount = kMaxChannelCount;
    bool audioUnavailable = false;
    bool suspended = false;
    bool canPauseDevice = false;
};
