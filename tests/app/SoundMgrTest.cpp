/*
 * Runs SoundMgr against a backend that writes each request down as text, and compares those texts
 * with the expected ones. The fixture installs the backend factory, then builds a SoundTestBundle,
 * whose resources and application feed the manager. Tests set the stored audio state, trigger
 * play, toggle, pause or suspension, and check the backend calls, the state, the movie mute and
 * the AudioStateChanged events together. The recorded calls are a shared list, so tests clear it
 * once their preparation is done.
 */
#include "nxkit/app/SoundMgr.h"

#include "nxkit/app/AudioStateChanged.h"
#include "nxkit/app/ISoundBackend.h"
#include "nxkit/app/MovieMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "tests/app/SoundTestBundle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

/// Records what the sound manager asks of its backend.
class RecordingBackend : public ISoundBackend {
public:
    // Holds a reference to the caller's list, which therefore has to outlive the backend.
    explicit RecordingBackend(Calls& calls) : calls(calls) { }
    void play(int64_t n, int32_t loops, float gain) override
    {
        // std::to_string prints a float with six decimals, so a gain of 0.5 is recorded as
        // "0.500000" and the expected texts must be written that way.
        calls.push_back("play " + std::to_string(n) + " " + std::to_string(loops) + " " + std::to_string(gain));
    }
    void stop(int64_t n, int32_t count) override { calls.push_back("stop " + std::to_string(n) + " " + std::to_string(count)); }
    void stopAll() override { calls.push_back("stopAll"); }
    void stopAllSounds() override { calls.push_back("stopAllSounds"); }
    void stopMusic() override { calls.push_back("stopMusic"); }
    void suspend() override { calls.push_back("suspend"); }
    void resume() override { calls.push_back("resume"); }
    void pauseAll() override { calls.push_back("pauseAll"); }
    void resumeAll() override { calls.push_back("resumeAll"); }
    // The volume and buffer requests go unrecorded, so loading a sound does not disturb exact
    // comparisons of the list.
    void setVolume(int64_t, float) override { }
    void setMusicVolume(float) override { }
    float getMusicVolume() override { return 0.0f; }
    void stopBuffer(uint32_t) override { }
    // Counts from 1, because buffer 0 means that a sound has none.
    uint32_t createBuffer(const SoundSamples&) override { return ++lastBuffer; }
    void deleteBuffer(uint32_t) override { }

    Calls& calls;
    uint32_t lastBuffer = 0;
};

class SoundMgrTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before the bundle is built, so that a backend is there for any sound loaded while it
        // is being made.
        ISoundBackend::factory = [this] { return static_cast<ISoundBackend*>((new RecordingBackend(calls))->init()); };
        bundle = std::make_unique<SoundTestBundle>();
        sounds = SoundMgr::instance();
        events = NX3::getEventBus()->subscribeVoid<Events::AudioStateChanged>(
            [this](const Events::AudioStateChanged& e) { announced.push_back(e); });
    }
    void TearDown() override
    {
        // Teardown runs in reverse: the subscription ends first, then the bundle goes, and the
        // factory is cleared last. Both lambdas capture this fixture, so neither may stay behind
        // in shared state.
        events.unsubscribe();
        bundle.reset();
        ISoundBackend::factory = nullptr;
    }

    static int32_t storedState()
    {
        // The default of -1 tells a missing entry from a stored state of 0.
        return Preferences::instance->getIntForKey(ZString::createWithUtf8("AUDIO_STATE"), -1);
    }

    Calls calls;
    std::unique_ptr<SoundTestBundle> bundle;
    SoundMgr* sounds = nullptr;
    std::vector<Events::AudioStateChanged> announced;
    NX3::Subscription events;
};

// One toggle and its outcome. In the state, bit 1 is the master switch, 2 is music and 4 is
// effects; the upper 16 bits keep the switches that were on when the master went off.
struct ToggleCase {
    const char* name;
    int32_t before;
    int32_t mask;
    int32_t after;
    Calls calls;
    bool moviesMuted;
};

// Turning the master off moves 7 up to 0x70000, and turning it on moves it back. A saved half of 0
// or of the master alone would bring back silence, so it becomes 7. Clearing bit 4 from 5 leaves
// only the master, which collapses to 0, while setting bit 4 from 0 adds the master and gives 5.
// Movies are muted in exactly the rows whose final state lacks bit 4.
const ToggleCase kToggleCases[] = {
    {"all on, master off: saved in the upper half", 7, 1, 0x70000, {"stopAll"}, true},
    {"master back on: restored", 0x70000, 1, 7, {}, false},
    {"never written, master on: everything on", 0, 1, 7, {}, false},
    {"only the master was saved: everything on", 0x10000, 1, 7, {}, false},
    {"music alone was saved", 0x30000, 1, 3, {"stopAllSounds"}, true},
    {"music off", 7, 2, 5, {"stopMusic"}, false},
    {"effects off with music off: all off", 5, 4, 0, {"stopAllSounds"}, true},
    {"effects on from all off: master too", 0, 4, 5, {}, false},
    {"effects off", 7, 4, 3, {"stopAllSounds"}, true},
    {"music on again", 5, 2, 7, {}, false},
    {"all off clears a saved half", 0x70005, 4, 0, {"stopAllSounds"}, true},
};

TEST_F(SoundMgrTest, ToggleTable)
{
    for (const ToggleCase& c : kToggleCases) {
        SCOPED_TRACE(c.name);
        SoundTestBundle::setAudioState(c.before);
        // Earlier rows leave calls and events behind, so both lists are emptied just before the
        // toggle under test.
        calls.clear();
        announced.clear();
        sounds->toggle(c.mask);
        EXPECT_EQ(sounds->getState(), c.after);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(MovieMgr::instance()->mute, c.moviesMuted);
        EXPECT_EQ(storedState(), c.after);
        // One toggle makes one announcement, however many bits it changes. The assertion also
        // guards the index below.
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0].audioOn, sounds->isEnabled(SoundMgr::kAudio));
        EXPECT_EQ(announced[0].musicOn, sounds->isEnabled(SoundMgr::kMusic));
        EXPECT_EQ(announced[0].effectsOn, sounds->isEnabled(SoundMgr::kEffects));
    }
}

TEST_F(SoundMgrTest, MasterSwitchOffAndOnRestartsTheLastMusic)
{
    SoundTestBundle::setAudioState(7);
    bundle->load(SoundTestBundle::kMusic);
    sounds->play(SoundTestBundle::kMusic);
    sounds->toggle(SoundMgr::kAudio);
    // Drops the stopAll of switching off, so that only the restart is compared.
    calls.clear();
    sounds->toggle(SoundMgr::kAudio);
    EXPECT_EQ(sounds->getState(), 7);
    EXPECT_EQ(calls, (Calls{"play 3 0 1.000000"}));
}

TEST_F(SoundMgrTest, EnableAndDisableToggleOnlyWhenNeeded)
{
    SoundTestBundle::setAudioState(7);
    sounds->enable(SoundMgr::kMusic);
    EXPECT_TRUE(announced.empty());
    sounds->disable(SoundMgr::kMusic);
    EXPECT_EQ(sounds->getState(), 5);
    sounds->disable(SoundMgr::kMusic);
    EXPECT_EQ(sounds->getState(), 5);
    // Three requests but one announcement: enabling music that is on and disabling music that is
    // off change nothing.
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(SoundMgrTest, PlayGoesByTheResourceKind)
{
    SoundTestBundle::setAudioState(7);
    for (int64_t n : {SoundTestBundle::kEffect, SoundTestBundle::kEffectAlt, SoundTestBundle::kMusic})
        bundle->load(n);
    calls.clear();
    sounds->play(SoundTestBundle::kEffect, 2, 0.5f);
    sounds->play(SoundTestBundle::kEffectAlt);
    sounds->play(SoundTestBundle::kMusic, 3, 0.25f); // music ignores the gain
    // Neither a data resource nor an unknown number reaches the backend, and neither replaces the
    // last music.
    sounds->play(SoundTestBundle::kData);
    sounds->play(SoundTestBundle::kUnknown);
    const Calls expected = {"play 1 2 0.500000", "play 2 0 1.000000", "play 3 3 1.000000"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(sounds->getLastMusic(), SoundTestBundle::kMusic);
}

TEST_F(SoundMgrTest, MusicAskedForWhileOffStartsWhenMusicComesOn)
{
    // State 5 is master and effects without music. The music request sends nothing but is
    // remembered, and the toggle to 7 then plays it.
    SoundTestBundle::setAudioState(5);
    bundle->load(SoundTestBundle::kMusic);
    calls.clear();
    sounds->play(SoundTestBundle::kMusic);
    sounds->play(SoundTestBundle::kEffect);
    EXPECT_EQ(calls, (Calls{"play 1 0 1.000000"}));
    calls.clear();
    sounds->toggle(SoundMgr::kMusic);
    EXPECT_EQ(calls, (Calls{"play 3 0 1.000000"}));
}

TEST_F(SoundMgrTest, ReplayMusicNeedsALoadedMusicAndNoPause)
{
    SoundTestBundle::setAudioState(7);
    sounds->replayMusic(); // none asked for yet
    sounds->play(SoundTestBundle::kMusic); // not loaded: remembered only
    calls.clear();
    sounds->replayMusic();
    EXPECT_TRUE(calls.empty());
    bundle->load(SoundTestBundle::kMusic);
    // The replay asked for during the pause must leave no entry between pauseAll and resumeAll,
    // and it is not queued either: the single play comes from the call after resuming.
    sounds->pauseAll();
    sounds->replayMusic();
    sounds->resumeAll();
    sounds->replayMusic();
    EXPECT_EQ(calls, (Calls{"pauseAll", "resumeAll", "play 3 0 1.000000"}));
}

TEST_F(SoundMgrTest, LoadStateReadsThePreferenceAndMutesMoviesWithoutEffects)
{
    // 3 lacks the effects bit, so movies go mute; 5 has it and lacks music, which shows that music
    // plays no part in the mute.
    SoundTestBundle::setAudioState(3);
    EXPECT_EQ(sounds->getState(), 3);
    EXPECT_TRUE(MovieMgr::instance()->mute);
    SoundTestBundle::setAudioState(5);
    EXPECT_FALSE(MovieMgr::instance()->mute);
    EXPECT_EQ(SoundMgr::defaultState(), 7);
}

TEST_F(SoundMgrTest, ApplicationSuspendsAndResumesTheSound)
{
    calls.clear();
    bundle->app->onWillResignActive();
    bundle->app->onDidBecomeActive();
    EXPECT_EQ(calls, (Calls{"suspend", "resume"}));
}

TEST_F(SoundMgrTest, SoundsLoadThroughTheBackendAndBrokenFilesStaySilent)
{
    OALSound* hit = bundle->load(SoundTestBundle::kEffect);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->buffer, 0u);
    // 22050 samples of two bytes each, so the size is counted in bytes.
    EXPECT_EQ(hit->dataSize, 22050u * 2u);
    EXPECT_EQ(hit->sampleRate, 22050);
    OALSound* broken = bundle->load(SoundTestBundle::kBroken);
    ASSERT_NE(broken, nullptr); // the resource still counts as loaded
    EXPECT_EQ(broken->buffer, 0u);
    EXPECT_EQ(broken->dataSize, 0u);
}

// Builds its own bundle instead of using the fixture, because the sound has to be loaded during
// the bundle's construction.
TEST(SoundMgrStartUpTest, ASoundTheRootLoadsAsItIsMadeGetsItsBuffer)
{
    // the product's root loads the start-up sounds as it is made; a sound loaded before the sound manager exists
    // has no buffer and plays as silence
    Calls calls;
    ISoundBackend::factory = [&calls] { return static_cast<ISoundBackend*>((new RecordingBackend(calls))->init()); };
    {
        // The inner scope destroys the bundle while the factory and the list that its lambda
        // refers to still exist.
        SoundTestBundle bundle(SoundTestBundle::kEffect);
        auto* hit = dynamic_cast<OALSound*>(bundle.resources()->getResource(SoundTestBundle::kEffect));
        ASSERT_NE(hit, nullptr);
        EXPECT_NE(hit->buffer, 0u);
    }
    ISoundBackend::factory = nullptr;
}

} // namespace
