/*
 * Plays sounds on a fixed set of OpenAL sources, called channels: one for music, the rest for
 * effects. play() sends music to its own channel and lets playOnFreeChannel() find one for an
 * effect. A channel's buffer field mirrors what is attached to its source, 0 meaning nothing, and
 * it stays set after a sound has ended so the channel can be reused cheaply. audioUnavailable
 * keeps the methods away from sources that were never generated. While suspended is set, starts
 * and ordinary stops are ignored.
 */
#include "nxkit/platform/ios/SoundMgrImpl.h"

#include "nxkit/app/OALSound.h"
#include "nxkit/app/SoundResources.h"
#include "nxkit/core/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>
#include <utility>

namespace {

/// Where every channel sits, as the product's sounds were mixed for.
constexpr ALfloat kSourcePosition[3] = {0.0f, -70.0f, 25.0f};
// The position above is about 74.3 units from the origin. With OpenAL's default listener and
// distance model, a mono sound is therefore scaled by 50 / 74.3, about 0.67.
constexpr ALfloat kReferenceDistance = 50.0f;

// Read in init(), so a change reaches the next backend; an existing one keeps its channelCount.
int32_t sourceCount = SoundMgrImpl::kMaxChannelCount;

// Any channel count but 1 is taken as stereo and any depth but 8 as 16 bits, so samples must come
// in one of these four forms.
ALenum alFormat(const SoundSamples& samples)
{
    if (samples.channels == 1)
        return samples.bitsPerChannel == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return samples.bitsPerChannel == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

/// Errors are read and dropped after each group of calls; none is reported.
void clearError()
{
    alGetError();
}

} // namespace

void SoundMgrImpl::install(std::shared_ptr<SoundOutput> output)
{
    // The lambda shares ownership of the output, so each backend the factory makes uses the same
    // one. With a null output, each gets a SystemSoundOutput of its own.
    ISoundBackend::factory = [output] { return static_cast<ISoundBackend*>(SoundMgrImpl::create(output)); };
}

SoundMgrImpl* SoundMgrImpl::create(std::shared_ptr<SoundOutput> output)
{
    auto* backend = new SoundMgrImpl();
    backend->output = output ? std::move(output) : std::make_shared<SystemSoundOutput>();
    return backend->init();
}

void SoundMgrImpl::setSourceCount(int32_t count)
{
    // The lower bound leaves a channel for effects beside the music channel; a request for 1 gives
    // 2.
    sourceCount = std::clamp(count, 2, kMaxChannelCount);
}

int32_t SoundMgrImpl::getSourceCount()
{
    return sourceCount;
}

SoundMgrImpl* SoundMgrImpl::init()
{
    ZObject::init();
    channelCount = sourceCount;
    for (Channel& channel : channels)
        channel = Channel();
    openDevice();
    clearError();
    suspended = false;
    return this;
}

void SoundMgrImpl::openDevice()
{
    device = output->openDevice();
    if (device)
        context = alcCreateContext(device, output->contextAttributes());
    // Without a device no context is created, so this test covers a missing device, a missing
    // context and one that cannot be made current. Whatever was created is undone, context before
    // device.
    if (!context || !alcMakeContextCurrent(context)) {
        NX3::log(NX3::LogLevel::Info, NX3::LogTags::Sound, "No audio device: sound stays off");
        if (context)
            alcDestroyContext(context);
        if (device)
            output->closeDevice(device);
        context = nullptr;
        device = nullptr;
        audioUnavailable = true;
        return;
    }
    // suspend() and resume() check this flag because the pause calls belong to an optional
    // extension.
    canPauseDevice = alcIsExtensionPresent(device, "ALC_SOFT_pause_device") == ALC_TRUE;
    for (int32_t i = 0; i < channelCount; ++i) {
        Channel& channel = channels[i];
        alGenSources(1, &channel.source);
        alSourcefv(channel.source, AL_POSITION, kSourcePosition);
        alSourcef(channel.source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    }
}

void SoundMgrImpl::dealloc()
{
    if (!audioUnavailable) {
        // The order matters to OpenAL: sources go while their context is current, the context must
        // not be current when it is destroyed, and the device is closed after its context.
        for (int32_t i = 0; i < channelCount; ++i) {
            Channel& channel = channels[i];
            alSourceStop(channel.source);
            alSourcei(channel.source, AL_BUFFER, 0);
            alDeleteSources(1, &channel.source);
        }
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        output->closeDevice(device);
    }
    output.reset();
    ISoundBackend::dealloc();
}

ALint SoundMgrImpl::channelState(int32_t index) const
{
    // Without audio each channel reads as stopped, so callers need no check of their own.
    ALint state = AL_STOPPED;
    if (!audioUnavailable)
        alGetSourcei(channels[index].source, AL_SOURCE_STATE, &state);
    return state;
}

bool SoundMgrImpl::isPlayingOrPaused(int32_t index) const
{
    const ALint state = channelState(index);
    return state == AL_PLAYING || state == AL_PAUSED;
}

void SoundMgrImpl::play(int64_t number, int32_t loops, float gain)
{
    // A sound asked for while suspended is dropped, not kept for resume().
    if (suspended)
        return;
    const int32_t kind = SoundResources::kind(number);
    if (SoundResources::isEffect(kind)) {
        OALSound* sound = SoundResources::loaded(number);
        if (!sound)
            return;
        // 0 plays once; -1 or a positive number loops until stopped. The flag sits on the shared
        // sound object, but channels already playing keep their setting, since start() copies it
        // to the source.
        sound->loop = loops == -1 || loops > 0;
        playOnFreeChannel(sound, kFirstEffectChannel, channelCount - 1, gain);
    } else if (SoundResources::isMusic(kind)) {
        // a new music does not cut the current one: callers stop it first
        if (channelState(kMusicChannel) == AL_PLAYING || isOtherAudioPlaying())
            return;
        playOnChannel(number, kMusicChannel, true, gain);
    }
}

// The source must already hold the sound's buffer. Loop and gain are set before playing, so they
// hold from the first sample.
void SoundMgrImpl::start(int32_t index, const OALSound* sound, float gain)
{
    Channel& channel = channels[index];
    channel.gain = gain;
    alSourcei(channel.source, AL_LOOPING, sound->loop ? AL_TRUE : AL_FALSE);
    alSourcef(channel.source, AL_GAIN, gain);
    startChannel(index);
}

// OpenAL refuses a new buffer on a playing or paused source, so callers pass an idle channel or
// stop it first.
void SoundMgrImpl::attach(int32_t index, OALSound* sound, float gain)
{
    Channel& channel = channels[index];
    channel.buffer = sound->buffer;
    alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(sound->buffer));
    start(index, sound, gain);
}

void SoundMgrImpl::playOnFreeChannel(OALSound* sound, int32_t first, int32_t last, float gain)
{
    // a sound without a buffer (unreadable file, no audio) plays as silence
    if (suspended || audioUnavailable || !sound || sound->playableBuffer() == 0)
        return;
    // Three passes, best choice first: an idle channel that already holds this buffer, then an
    // empty channel, then an idle one whose old buffer is replaced. Say three effect channels hold
    // A (ended), B (playing) and nothing: A would reuse the first, C takes the third, and D after
    // it replaces A. When all are busy the new sound is dropped and nothing is cut off.
    for (int32_t i = first; i <= last; ++i) {
        if (channels[i].buffer == sound->buffer && !isPlayingOrPaused(i)) {
            start(i, sound, gain);
            return;
        }
    }
    for (int32_t i = first; i <= last; ++i) {
        if (channels[i].buffer == 0) {
            attach(i, sound, gain);
            return;
        }
    }
    for (int32_t i = first; i <= last; ++i) {
        if (!isPlayingOrPaused(i)) {
            attach(i, sound, gain);
            return;
        }
    }
}

void SoundMgrImpl::playOnChannel(int64_t number, int32_t index, bool loop, float gain)
{
    if (suspended || audioUnavailable)
        return;
    OALSound* sound = SoundResources::loaded(number);
    if (!sound || sound->playableBuffer() == 0)
        return;
    sound->loop = loop;
    // play() turns music away only while the channel is playing, so a paused one can get here and
    // must be stopped before attach() changes its buffer.
    if (channels[index].buffer != 0)
        alSourceStop(channels[index].source);
    attach(index, sound, gain);
}

void SoundMgrImpl::startChannel(int32_t index)
{
    if (suspended)
        return;
    alSourcePlay(channels[index].source);
    clearError();
}

void SoundMgrImpl::stopChannel(int32_t index)
{
    if (!suspended)
        detach(index);
}

// Unlike stopChannel(), this works while suspended too. Clearing the field makes the channel count
// as empty in playOnFreeChannel(), and taking the buffer off the source lets OpenAL delete it.
void SoundMgrImpl::detach(int32_t index)
{
    Channel& channel = channels[index];
    if (audioUnavailable || channel.buffer == 0)
        return;
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, 0);
    channel.buffer = 0;
}

void SoundMgrImpl::stop(int64_t number, int32_t count)
{
    if (suspended)
        return;
    const int32_t kind = SoundResources::kind(number);
    if (SoundResources::isMusic(kind)) {
        stopChannel(kMusicChannel);
        return;
    }
    if (!SoundResources::isEffect(kind) || audioUnavailable)
        return;
    const OALSound* sound = SoundResources::loaded(number);
    if (!sound || sound->buffer == 0)
        return;
    int32_t stopped = 0;
    // Lower channels go first, and -1 stops all. For a sound playing on channels 2, 4 and 5, a
    // count of 2 stops 2 and 4. Channels that hold the buffer but have ended are not counted.
    for (int32_t i = 0; i < channelCount && (count == -1 || stopped < count); ++i) {
        if (channels[i].buffer == sound->buffer && isPlayingOrPaused(i)) {
            stopChannel(i);
            ++stopped;
        }
    }
}

void SoundMgrImpl::stopAll()
{
    for (int32_t i = 0; i < channelCount; ++i)
        stopChannel(i);
}

void SoundMgrImpl::stopAllSounds()
{
    for (int32_t i = kFirstEffectChannel; i < channelCount; ++i)
        stopChannel(i);
}

void SoundMgrImpl::stopMusic()
{
    stopChannel(kMusicChannel);
}

void SoundMgrImpl::suspend()
{
    if (suspended)
        return;
    suspended = true;
    if (audioUnavailable)
        return;
    if (canPauseDevice)
        alcDevicePauseSOFT(device);
    clearError();
}

void SoundMgrImpl::resume()
{
    if (!suspended)
        return;
    // Cleared before the music is stopped below, because stopChannel() does nothing while this is
    // set.
    suspended = false;
    if (audioUnavailable)
        return;
    if (canPauseDevice)
        alcDeviceResumeSOFT(device);
    alcMakeContextCurrent(context);
    alcProcessContext(context);
    // the music gives way to another program's audio
    if (isOtherAudioPlaying())
        stopChannel(kMusicChannel);
    clearError();
}

void SoundMgrImpl::pauseAll()
{
    if (suspended || audioUnavailable)
        return;
    for (int32_t i = 0; i < channelCount; ++i) {
        // Only playing channels are paused, so AL_PAUSED later tells resumeAll() which ones to
        // start again.
        if (channelState(i) == AL_PLAYING)
            alSourcePause(channels[i].source);
    }
    clearError();
}

void SoundMgrImpl::resumeAll()
{
    if (suspended || audioUnavailable)
        return;
    for (int32_t i = 0; i < channelCount; ++i) {
        // alSourcePlay() carries a paused source on from where it stopped.
        if (channelState(i) == AL_PAUSED)
            startChannel(i);
    }
}

void SoundMgrImpl::setVolume(int64_t number, float gain)
{
    if (audioUnavailable)
        return;
    const OALSound* sound = SoundResources::loaded(number);
    if (!sound || sound->buffer == 0)
        return;
    // Reaches just the copies playing or paused now; a later start brings its own gain.
    for (int32_t i = 0; i < channelCount; ++i) {
        if (channels[i].buffer == sound->buffer && isPlayingOrPaused(i)) {
            channels[i].gain = gain;
            alSourcef(channels[i].source, AL_GAIN, gain);
        }
    }
    clearError();
}

void SoundMgrImpl::setMusicVolume(float gain)
{
    if (audioUnavailable)
        return;
    // Kept here as well because getMusicVolume() reads this field. The next music started
    // overwrites it with its own gain.
    channels[kMusicChannel].gain = gain;
    alSourcef(channels[kMusicChannel].source, AL_GAIN, gain);
    clearError();
}

float SoundMgrImpl::getMusicVolume()
{
    return channels[kMusicChannel].gain;
}

void SoundMgrImpl::stopBuffer(uint32_t buffer)
{
    // also while suspended: the buffer is about to go, no channel may keep it
    for (int32_t i = 0; i < channelCount; ++i) {
        // 0 marks an empty channel, so a request for buffer 0 must match none.
        if (buffer != 0 && channels[i].buffer == buffer)
            detach(i);
    }
}

uint32_t SoundMgrImpl::createBuffer(const SoundSamples& samples)
{
    if (audioUnavailable)
        return 0;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (buffer == 0)
        return 0;
    // alBufferData() copies the bytes, so the samples need not outlive this call.
    alBufferData(buffer, alFormat(samples), samples.bytes.data(), static_cast<ALsizei>(samples.bytes.size()),
                 samples.sampleRate);
    return buffer;
}

void SoundMgrImpl::deleteBuffer(uint32_t buffer)
{
    if (audioUnavailable || buffer == 0)
        return;
    ALuint name = buffer;
    // OpenAL does not delete a buffer still attached to a source, so stopBuffer() has to come
    // first.
    alDeleteBuffers(1, &name);
    clearError();
}
