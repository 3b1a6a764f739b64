/*
 * Gates all sound on one state word and hands what may play to the backend. A play call looks up
 * the resource kind of the number, sorts it into effect or music and tests the matching bit. After
 * loading, the state changes only through toggle(), which rewrites the word, brings players and
 * movies in line, saves it and posts an event; enable() and disable() call it when isEnabled()
 * shows a change is due. Without a backend the playing calls do nothing, yet the state is still
 * kept.
 */
#include "nxkit/app/SoundMgr.h"

#include "nxkit/app/AudioStateChanged.h"
#include "nxkit/app/ISoundBackend.h"
#include "nxkit/app/MovieMgr.h"
#include "nxkit/app/SoundResources.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"

namespace {

/// The bits below the master switch that say something is on (values 2 to 32768).
constexpr uint32_t kLowerSwitches = 0xFFFE;

ZString* audioStateKey()
{
    // kept for the life of the process
    static ZString* const key = [] {
        ZString* string = ZString::createWithUtf8("AUDIO_STATE");
        string->retain();
        return string;
    }();
    return key;
}

} // namespace

SoundMgr* SoundMgr::instance()
{
    return NX3::Services::instance()->get<SoundMgr>().get();
}

SoundMgr* SoundMgr::init()
{
    ZObject::init();
    state = 0;
    lastMusic = -1;
    if (ISoundBackend::factory)
        backend = ISoundBackend::factory();
    loadState();
    return this;
}

void SoundMgr::dealloc()
{
    zReleaseHeld(backend);
    ZObject::dealloc();
}

// A number of neither kind, such as one with no record (-1), is dropped silently. Switching the
// master off clears the lower bits, so testing the effects or music bit alone is enough here.
void SoundMgr::play(int64_t number, int32_t loops, float gain)
{
    const int32_t kind = SoundResources::kind(number);
    if (SoundResources::isEffect(kind)) {
        if (isEnabled(kEffects) && backend)
            backend->play(number, loops, gain);
    } else if (SoundResources::isMusic(kind)) {
        // remembered even while music is off, so turning it on starts it
        lastMusic = number;
        if (isEnabled(kMusic) && backend)
            backend->play(number, loops, 1.0f);
    }
}

void SoundMgr::play(int64_t number, int32_t loops)
{
    play(number, loops, 1.0f);
}

void SoundMgr::play(int64_t number)
{
    play(number, 0, 1.0f);
}

// Goes through play(), so the music bit is tested once more there and a disabled state stays
// silent.
void SoundMgr::replayMusic()
{
    if (lastMusic != -1 && SoundResources::loaded(lastMusic) && !paused)
        play(lastMusic, 0, 1.0f);
}

void SoundMgr::stop(int64_t number)
{
    stop(number, 1);
}

void SoundMgr::stop(int64_t number, int32_t count)
{
    if (backend)
        backend->stop(number, count);
}

void SoundMgr::suspend()
{
    if (backend)
        backend->suspend();
}

void SoundMgr::resume()
{
    if (backend)
        backend->resume();
}

void SoundMgr::pauseAll()
{
    paused = true;
    if (backend)
        backend->pauseAll();
}

void SoundMgr::resumeAll()
{
    paused = false;
    if (backend)
        backend->resumeAll();
}

void SoundMgr::toggle(int32_t mask)
{
    auto bits = static_cast<uint32_t>(state);
    if (mask == kAudio) {
        // From 7 the shift gives 0x70000: bits 1, 2 and 4 all read as off, yet the 7 is still
        // there to bring back.
        if (isEnabled(kAudio)) {
            // the lower half waits in the upper half until the switch comes back
            state = static_cast<int32_t>(bits << 16);
            stopAll();
            setMoviesMuted(true);
        } else {
            // Unsigned, so the shift brings in zeros. A saved 0x30000 comes back as 3, music
            // without effects; a state of 0 stays 0, gets 2 and 4 added and ends as 7.
            bits >>= 16;
            // nothing was saved: everything comes on
            if (bits < kMusic)
                bits += kMusic | kEffects;
            // Must be stored before the applyState() calls, which read the new bits through
            // isEnabled().
            state = static_cast<int32_t>(bits | kAudio);
            applyState(kMusic);
            applyState(kEffects);
        }
    } else {
        // From 7, flipping effects gives 3. Flipping music next gives 1, with no lower switch
        // left, so the state becomes 0 and the master goes off too.
        bits ^= static_cast<uint32_t>(mask);
        state = (bits & kLowerSwitches) ? static_cast<int32_t>(bits | kAudio) : 0;
    }
    // For kAudio this matches neither branch, as the master's work is done above.
    applyState(mask);
    if (Preferences::instance)
        Preferences::instance->setIntForKey(state, audioStateKey(), true);
    // Posted last, so a subscriber that asks back finds the state applied and saved.
    NX3::getEventBus()->post(Events::AudioStateChanged{isEnabled(kAudio), isEnabled(kMusic), isEnabled(kEffects)});
}

void SoundMgr::enable(int32_t mask)
{
    if (!isEnabled(mask))
        toggle(mask);
}

void SoundMgr::disable(int32_t mask)
{
    if (isEnabled(mask))
        toggle(mask);
}

bool SoundMgr::isEnabled(int32_t mask)
{
    return (state & mask) == mask;
}

void SoundMgr::stopAll()
{
    if (backend)
        backend->stopAll();
}

void SoundMgr::stopAllSounds()
{
    if (backend)
        backend->stopAllSounds();
}

void SoundMgr::stopMusic()
{
    if (backend)
        backend->stopMusic();
}

void SoundMgr::setVolume(int64_t number, float gain)
{
    if (backend)
        backend->setVolume(number, gain);
}

void SoundMgr::loadState()
{
    state = Preferences::instance ? Preferences::instance->getIntForKey(audioStateKey(), 0) : 0;
    // Movies have no bit of their own; they follow the effects bit.
    setMoviesMuted(!isEnabled(kEffects));
}

void SoundMgr::applyState(int32_t mask)
{
    if (mask == kEffects) {
        setMoviesMuted(!isEnabled(kEffects));
        if (!isEnabled(kEffects))
            stopAllSounds();
    } else if (mask == kMusic) {
        if (isEnabled(kMusic))
            replayMusic();
        else
            stopMusic();
    }
}

void SoundMgr::setMusicVolume(float gain)
{
    if (backend)
        backend->setMusicVolume(gain);
}

float SoundMgr::getMusicVolume()
{
    return backend ? backend->getMusicVolume() : 0.0f;
}

void SoundMgr::setMoviesMuted(bool muted)
{
    if (MovieMgr* movies = MovieMgr::instance())
        movies->mute = muted;
}
