/*
 * Tests the OpenAL sound backend through SoundMgr, reading its channels directly to see which
 * sound went where. Channel 0 is for music, effects take the lowest free channel from 1 up, and a
 * channel whose buffer is 0 is free. Most tests play on OpenAL Soft's null driver. Those that need
 * another driver run in a child process, and the loopback tests render sound into a file in steps
 * of their own choosing.
 */
#include "nxkit/platform/ios/SoundMgrImpl.h"
#include "nxkit/platform/ios/LoopbackSoundRecorder.h"

#include "nxkit/app/OALSound.h"
#include "nxkit/app/SoundMgr.h"
#include "tests/app/SoundTestBundle.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using Bundle = SoundTestBundle;

class SoundMgrImplTest : public testing::Test {
protected:
    void SetUp() override
    {
        // the test default, read once per process by OpenAL Soft: no real device is needed
        setenv("ALSOFT_DRIVERS", "null", 0);
        // Has to come before the sound manager's backend is made; the cast below relies on that
        // backend being a SoundMgrImpl.
        SoundMgrImpl::install();
        bundle = std::make_unique<Bundle>();
        Bundle::setAudioState(7);
        sounds = SoundMgr::instance();
        impl = static_cast<SoundMgrImpl*>(sounds->getBackend());
    }
    void TearDown() override
    {
        // The bundle goes first, while the backend hooks are still set. Both hooks are static, so
        // a probe left behind would reach the next test.
        bundle.reset();
        ISoundBackend::factory = nullptr;
        ISoundBackend::otherAudioProbe = nullptr;
    }

    /// The channels whose sources are playing, in order.
    std::vector<int32_t> playing() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < SoundMgrImpl::kMaxChannelCount; ++i) {
            // A paused source does not count as playing.
            if (impl->channelState(i) == AL_PLAYING)
                out.push_back(i);
        }
        return out;
    }

    // Loads the sound as a side effect, and several tests call it just for that, so that a sound
    // is ready before it is played.
    uint32_t bufferOf(int64_t number) const { return bundle->load(number)->buffer; }
    // Stops the source directly in OpenAL, as if the sound had run out: the backend is not told
    // and has to notice it by itself.
    void stopSource(int32_t channel) const { alSourceStop(impl->getChannel(channel).source); }

    std::unique_ptr<Bundle> bundle;
    SoundMgr* sounds = nullptr;
    SoundMgrImpl* impl = nullptr;
};

} // namespace

TEST_F(SoundMgrImplTest, OpensTheNullDeviceWithThirtySixChannels)
{
    ASSERT_NE(impl, nullptr);
    EXPECT_FALSE(impl->isAudioUnavailable());
    for (int32_t i = 0; i < SoundMgrImpl::kMaxChannelCount; ++i) {
        // OpenAL does not give out 0 as the name of a source, so a nonzero value shows that the
        // channel has a real one.
        SCOPED_TRACE(i);
        EXPECT_NE(impl->getChannel(i).source, 0u);
        EXPECT_EQ(impl->getChannel(i).buffer, 0u);
    }
    EXPECT_NE(bufferOf(Bundle::kEffect), 0u);
}

TEST_F(SoundMgrImplTest, TheThirtySixthEffectIsDroppedWhileAllEffectChannelsPlay)
{
    // All sounds are loaded before the first play, so no loading falls between the plays and the
    // early ones are still running when the last is tried.
    for (int32_t i = 0; i < Bundle::kManyEffectCount; ++i)
        bundle->load(Bundle::kManyEffects + i);
    for (int32_t i = 0; i < Bundle::kManyEffectCount; ++i)
        sounds->play(Bundle::kManyEffects + i, -1);
    const std::vector<int32_t> channels = playing();
    ASSERT_EQ(channels.size(), 35u);
    EXPECT_EQ(channels.front(), 1); // channel 0 is kept for music
    EXPECT_EQ(impl->getChannel(0).buffer, 0u);
    // With channel 0 kept back, 36 channels leave 35 for effects. Index 35 is the thirty-sixth
    // effect; it finds no room, and no running sound is cut for it.
    const uint32_t dropped = bufferOf(Bundle::kManyEffects + 35);
    for (int32_t i = 1; i < SoundMgrImpl::kMaxChannelCount; ++i)
        EXPECT_NE(impl->getChannel(i).buffer, dropped);
}

TEST_F(SoundMgrImplTest, ASecondPlayTakesAnotherChannelAndAStoppedChannelIsReused)
{
    const uint32_t hit = bufferOf(Bundle::kEffect);
    bufferOf(Bundle::kEffectAlt);
    sounds->play(Bundle::kEffectAlt); // channel 1
    sounds->play(Bundle::kEffect);    // channel 2
    sounds->play(Bundle::kEffect);    // channel 3
    EXPECT_EQ(playing(), (std::vector<int32_t>{1, 2, 3}));
    stopSource(2);
    stopSource(3);
    // Channels 2 and 3 are both free again; the lower one is taken and gets the new volume.
    sounds->play(Bundle::kEffect, 0, 0.5f);
    EXPECT_EQ(playing(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(impl->getChannel(2).buffer, hit);
    EXPECT_FLOAT_EQ(impl->getChannel(2).gain, 0.5f);
}

TEST_F(SoundMgrImplTest, StopWithACountStopsTheLowestChannelsFirst)
{
    bufferOf(Bundle::kEffect);
    for (int i = 0; i < 3; ++i)
        sounds->play(Bundle::kEffect);
    // Channels 1 to 3 play the same sound. A count of 1 stops channel 1 and frees it; -1 stops all
    // that are left.
    sounds->stop(Bundle::kEffect, 1);
    EXPECT_EQ(playing(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(impl->getChannel(1).buffer, 0u); // freed
    sounds->stop(Bundle::kEffect, -1);
    EXPECT_TRUE(playing().empty());
}

TEST_F(SoundMgrImplTest, MusicPlaysOnChannelZeroAndDoesNotCutTheCurrentMusic)
{
    const uint32_t theme = bufferOf(Bundle::kMusic);
    bufferOf(Bundle::kOtherMusic);
    sounds->play(Bundle::kMusic);
    // Music that starts while other music is playing is dropped, not queued: channel 0 keeps the
    // first buffer.
    sounds->play(Bundle::kOtherMusic);
    EXPECT_EQ(playing(), std::vector<int32_t>{0});
    EXPECT_EQ(impl->getChannel(0).buffer, theme);
    sounds->setMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(sounds->getMusicVolume(), 0.3f);
    sounds->stopMusic();
    EXPECT_TRUE(playing().empty());
}

TEST_F(SoundMgrImplTest, MusicGivesWayToAnotherProgramsAudio)
{
    bufferOf(Bundle::kMusic);
    ISoundBackend::otherAudioProbe = [] { return true; };
    // The probe is asked when music starts. This play is lost, so the music has to be started
    // again once the other audio is gone.
    sounds->play(Bundle::kMusic);
    EXPECT_TRUE(playing().empty());
    ISoundBackend::otherAudioProbe = nullptr;
    sounds->play(Bundle::kMusic);
    ASSERT_EQ(playing(), std::vector<int32_t>{0});
    sounds->suspend();
    ISoundBackend::otherAudioProbe = [] { return true; };
    // Resuming asks the probe again. Music that was playing before is given up and its channel
    // freed, not left paused.
    sounds->resume();
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(impl->getChannel(0).buffer, 0u);
}

TEST_F(SoundMgrImplTest, WhileSuspendedNothingPlaysOrStops)
{
    bufferOf(Bundle::kEffect);
    sounds->play(Bundle::kEffect);
    sounds->suspend();
    EXPECT_TRUE(impl->isSuspended());
    // Neither call is remembered for later: the play takes no channel, and stopAll leaves the
    // first sound to go on after the resume.
    sounds->play(Bundle::kEffect);
    sounds->stopAll();
    EXPECT_NE(impl->getChannel(1).buffer, 0u);
    EXPECT_EQ(impl->getChannel(2).buffer, 0u);
    sounds->resume();
    EXPECT_FALSE(impl->isSuspended());
    EXPECT_EQ(playing(), std::vector<int32_t>{1});
}

TEST_F(SoundMgrImplTest, PauseAllAndResumeAll)
{
    bufferOf(Bundle::kEffect);
    bufferOf(Bundle::kMusic);
    sounds->play(Bundle::kMusic);
    sounds->play(Bundle::kEffect);
    sounds->pauseAll();
    EXPECT_TRUE(sounds->isPaused());
    EXPECT_EQ(impl->channelState(0), AL_PAUSED);
    EXPECT_EQ(impl->channelState(1), AL_PAUSED);
    // A volume set during a pause reaches the channel at once and does not start it.
    sounds->setVolume(Bundle::kEffect, 0.25f);
    EXPECT_FLOAT_EQ(impl->getChannel(1).gain, 0.25f);
    sounds->resumeAll();
    EXPECT_EQ(playing(), (std::vector<int32_t>{0, 1}));
}

TEST_F(SoundMgrImplTest, UnloadingASoundFreesItsChannelsEvenWhileSuspended)
{
    bufferOf(Bundle::kEffect);
    sounds->play(Bundle::kEffect);
    sounds->play(Bundle::kEffect);
    sounds->suspend();
    // Unlike stopAll, unloading works during a suspend too. OpenAL refuses to delete a buffer that
    // is still attached to a source, so the channels have to let go of it first.
    bundle->resources()->unloadResource(Bundle::kEffect);
    ZAutoreleasePool::drain();
    EXPECT_EQ(impl->getChannel(1).buffer, 0u);
    EXPECT_EQ(impl->getChannel(2).buffer, 0u);
    sounds->resume();
    EXPECT_TRUE(playing().empty());
}

TEST_F(SoundMgrImplTest, ASoundThatCouldNotBeReadPlaysAsSilence)
{
    // A file that cannot be decoded still gives a sound object, with buffer 0. Playing it takes no
    // channel.
    OALSound* broken = bundle->load(Bundle::kBroken);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->buffer, 0u);
    sounds->play(Bundle::kBroken);
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(impl->getChannel(1).buffer, 0u);
}

// a queue loads the sounds of screens not shown yet: their samples wait in the file until the first play
TEST_F(SoundMgrImplTest, AQueuedSoundFillsItsBufferAtItsFirstPlay)
{
    ResourceMgr* resources = bundle->resources();
    resources->resetQueue();
    resources->loadResources({Bundle::kEffect, Bundle::kMusic});
    resources->loadQueued(false);
    auto* hit = dynamic_cast<OALSound*>(resources->getResource(Bundle::kEffect));
    auto* theme = dynamic_cast<OALSound*>(resources->getResource(Bundle::kMusic));
    ASSERT_NE(hit, nullptr);
    ASSERT_NE(theme, nullptr);
    // A buffer of 0 is normal here: it means not filled yet, so it does not by itself mark a
    // broken sound.
    EXPECT_EQ(hit->buffer, 0u);
    EXPECT_EQ(theme->buffer, 0u);
    // checked and measured at load all the same
    EXPECT_EQ(hit->dataSize, 22050u * 2u);
    EXPECT_EQ(hit->sampleRate, 22050);

    sounds->play(Bundle::kEffect);
    sounds->play(Bundle::kMusic);
    EXPECT_EQ(playing(), (std::vector<int32_t>{0, 1}));
    EXPECT_NE(hit->buffer, 0u);
    EXPECT_EQ(impl->getChannel(1).buffer, hit->buffer);
    EXPECT_NE(theme->buffer, 0u);
    EXPECT_EQ(impl->getChannel(0).buffer, theme->buffer);
    // the second play takes the buffer the first filled
    const uint32_t filled = hit->buffer;
    // Two channels share one buffer, so the samples are not decoded a second time.
    sounds->play(Bundle::kEffect);
    EXPECT_EQ(impl->getChannel(2).buffer, filled);
    EXPECT_EQ(hit->buffer, filled);
}

TEST_F(SoundMgrImplTest, AQueuedSoundThatCannotBeDecodedIsRefusedAtLoadAndPlaysAsSilence)
{
    RecordingLogObserver log;
    ResourceMgr* resources = bundle->resources();
    resources->resetQueue();
    resources->loadResources({Bundle::kBroken});
    resources->loadQueued(false);
    // The messages so far are kept and compared again after two plays, which must not add to them.
    const std::string atLoad = log.faults();
    EXPECT_NE(atLoad.find("broken.caf"), std::string::npos) << atLoad;
    sounds->play(Bundle::kBroken);
    sounds->play(Bundle::kBroken);
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(log.faults(), atLoad) << "refused once, at load";
}

namespace {

/// The bytes of the "data" chunk of a RIFF WAVE file; empty when there is none.
std::vector<uint8_t> waveData(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first 12 bytes are the RIFF mark, the total size and the WAVE mark. Chunks follow, each
    // with 4 bytes of name and 4 bytes of size, lowest byte first.
    size_t at = 12;
    while (at + 8 <= file.size()) {
        // The top byte is widened before the shift, since moving a value of 128 or more up by 24
        // bits would not fit a signed int.
        const uint32_t size = file[at + 4] | (file[at + 5] << 8) | (file[at + 6] << 16) | (uint32_t(file[at + 7]) << 24);
        // The end is limited to the file's length, so a size field larger than what was written
        // does not read past the end.
        if (std::string(file.begin() + long(at), file.begin() + long(at) + 4) == "data")
            return std::vector<uint8_t>(file.begin() + long(at) + 8, file.begin() + long(std::min(file.size(), at + 8 + size)));
        at += 8 + size;
    }
    return {};
}

/// Runs in a fresh process (OpenAL Soft reads its drivers once): plays the
/// effect through the "wave" writer and answers whether the file holds sound.
int playThroughWaveWriter()
{
    const std::string folder = std::string(std::getenv("NXKIT_HOME") ? std::getenv("NXKIT_HOME") : "/tmp") + "/wave";
    NX3::FileSystemHelpers::createParentDirectories(folder + "/x");
    const std::string wav = folder + "/out.wav";
    // An output left by an earlier run would otherwise pass for this one's.
    std::remove(wav.c_str());
    std::ofstream(folder + "/alsoft.conf") << "[general]\ndrivers = wave\n[wave]\nfile = " << wav << "\n";
    // Both variables replace what the parent process may have set, and have to be in place before
    // the device is opened.
    setenv("ALSOFT_CONF", (folder + "/alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    SoundMgrImpl::install();
    {
        Bundle bundle;
        Bundle::setAudioState(7);
        auto* impl = static_cast<SoundMgrImpl*>(SoundMgr::instance()->getBackend());
        // The exit codes tell the failures apart: 2 for no device or no buffer, 3 for a file
        // without sample data, 4 for samples that are all zero.
        if (impl->isAudioUnavailable() || bundle.load(Bundle::kEffect)->buffer == 0)
            return 2;
        SoundMgr::instance()->play(Bundle::kEffect);
        // the writer mixes at the pace of a real device: wait for a tenth of a second of output
        const ALuint source = impl->getChannel(1).source;
        ALint offset = 0;
        // The effect has 22050 samples a second, so 2205 is a tenth of a second. The number of
        // tries bounds the wait; if it runs out, the file decides the result.
        for (int tries = 0; tries < 10000 && offset < 2205; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        }
    } // the application ends: the device closes and the file is complete
    const std::vector<uint8_t> data = waveData(wav);
    if (data.empty())
        return 3;
    for (uint8_t b : data) {
        if (b != 0)
            return 0;
    }
    return 4;
}

/// Runs in a fresh process: a driver that does not exist leaves audio unavailable.
int playWithoutAudioDevice()
{
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    SoundMgrImpl::install();
    Bundle bundle;
    Bundle::setAudioState(7);
    auto* impl = static_cast<SoundMgrImpl*>(SoundMgr::instance()->getBackend());
    // Here 2 means that audio was available after all, 3 that the sound was not loaded as
    // expected, and 4 that channel 0 is not stopped at the end.
    if (!impl->isAudioUnavailable())
        return 2;
    OALSound* hit = bundle.load(Bundle::kEffect);
    // Without a device there is no buffer to fill, but the sound is still read and measured: a
    // buffer of 0 with a data size.
    if (!hit || hit->buffer != 0 || hit->dataSize == 0)
        return 3;
    SoundMgr* sounds = SoundMgr::instance();
    bundle.load(Bundle::kMusic);
    // Every call from here on has to return without a device to act on; the process must get
    // through them all to reach its exit code.
    sounds->play(Bundle::kEffect);
    sounds->play(Bundle::kMusic);
    sounds->pauseAll();
    sounds->resumeAll();
    sounds->suspend();
    sounds->resume();
    sounds->setVolume(Bundle::kEffect, 0.5f);
    sounds->stopAll();
    return impl->channelState(0) == AL_STOPPED ? 0 : 4;
}

} // namespace

TEST(SoundMgrImplOutput, APlayedSoundReachesTheWaveWriter)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's exit code is the test result. The sound code runs inside the child, so the
    // driver it chooses does not affect other tests.
    EXPECT_EXIT(std::exit(playThroughWaveWriter()), testing::ExitedWithCode(0), "");
}

TEST(SoundMgrImplOutput, NoAudioDeviceIsANormalSilentCase)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(playWithoutAudioDevice()), testing::ExitedWithCode(0), "");
}

TEST_F(SoundMgrImplTest, ASetSourceCountShapesTheNextBackend)
{
    // The count is static and is read when a backend is created: "twenty" gets 20, while the
    // fixture's backend keeps the number it was made with.
    SoundMgrImpl::setSourceCount(20);
    SoundMgrImpl* twenty = SoundMgrImpl::create();
    SoundMgrImpl::setSourceCount(1);
    // A count of 1 is raised to 2, the lowest allowed.
    const int32_t clampedLow = SoundMgrImpl::getSourceCount();
    // Put back before the first assertion, since a failed ASSERT leaves the test and later tests
    // would then get a small backend.
    SoundMgrImpl::setSourceCount(SoundMgrImpl::kMaxChannelCount);
    ASSERT_FALSE(twenty->isAudioUnavailable());
    EXPECT_EQ(twenty->getChannelCount(), 20);
    EXPECT_NE(twenty->getChannel(19).source, 0u);
    // Channels 0 to 19 have sources. Number 20 can still be asked for and reads as one without a
    // source.
    EXPECT_EQ(twenty->getChannel(20).source, 0u);
    EXPECT_EQ(clampedLow, 2);
    EXPECT_EQ(impl->getChannelCount(), SoundMgrImpl::kMaxChannelCount);
    twenty->release();
}

namespace {

/// The loopback recorder as the program wires it: the backend plays on it, the test renders frame by frame.
class LoopbackSoundRecorderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run side by side from writing to
        // the same file.
        wav = (std::filesystem::temp_directory_path() / ("nxkit-loopback-" + std::to_string(getpid()) + ".wav")).string();
        recorder = std::make_shared<LoopbackSoundRecorder>(wav);
    }
    void TearDown() override
    {
        // The backend goes before the file is removed. In tests that made no bundle this does
        // nothing.
        bundle.reset();
        ISoundBackend::factory = nullptr;
        std::remove(wav.c_str());
    }

    void renderFrames(int count) const
    {
        for (int i = 0; i < count; ++i)
            recorder->render(1.0 / 60.0);
    }

    /// Whether a sample of the frames [from, to) of the recording stands above the mixer's dither (a few steps).
    static bool heard(const std::vector<uint8_t>& data, size_t from, size_t to)
    {
        // Counts single samples, with the channels of a frame next to each other: frame f starts
        // at f * kChannels. A sample takes two bytes, lowest first, which gives the byte positions
        // 2 * at and 2 * at + 1.
        for (size_t at = from * LoopbackSoundRecorder::kChannels; at < to * LoopbackSoundRecorder::kChannels; ++at) {
            const auto sample = static_cast<int16_t>(data[2 * at] | (data[2 * at + 1] << 8));
            if (std::abs(sample) > 64)
                return true;
        }
        return false;
    }

    std::string wav;
    std::shared_ptr<LoopbackSoundRecorder> recorder;
    std::unique_ptr<Bundle> bundle;
};

} // namespace

TEST_F(LoopbackSoundRecorderTest, ASoundPlaysFromTheFrameItStartedOnInTheFramesRendered)
{
    // The recorder has to be installed before the bundle is made, so that the backend opens its
    // device on it.
    SoundMgrImpl::install(recorder);
    bundle = std::make_unique<Bundle>();
    Bundle::setAudioState(7);
    auto* impl = static_cast<SoundMgrImpl*>(SoundMgr::instance()->getBackend());
    ASSERT_FALSE(impl->isAudioUnavailable());
    ASSERT_NE(bundle->load(Bundle::kEffect)->buffer, 0u);
    // Half a second of silence comes first, so the effect must begin exactly in the middle of the
    // recording.
    renderFrames(30);
    SoundMgr::instance()->play(Bundle::kEffect);
    renderFrames(30);
    // 60 frames of 1/60 s are one second exactly, whatever the clock did meanwhile
    EXPECT_EQ(recorder->recordedFrames(), uint64_t(LoopbackSoundRecorder::kFrequency));
    const std::vector<uint8_t> data = waveData(wav);
    // Each frame holds one 16-bit sample, two bytes, for each channel.
    ASSERT_EQ(data.size(), size_t(LoopbackSoundRecorder::kFrequency) * LoopbackSoundRecorder::kChannels * 2);
    const size_t half = LoopbackSoundRecorder::kFrequency / 2;
    EXPECT_FALSE(heard(data, 0, half)) << "sound before the play";
    EXPECT_TRUE(heard(data, half, half + 800)) << "the effect is not in the frame it started on";
}

TEST_F(LoopbackSoundRecorderTest, WithoutItsDeviceTheRecordingKeepsTheTimeInSilence)
{
    // no backend ever opened the device: the time line still holds
    renderFrames(15);
    // A step of zero or less adds nothing: 15 frames of 1/60 s make a quarter of a second, and
    // that is the length expected below.
    recorder->render(0.0);
    recorder->render(-1.0);
    // The file is read while the recorder still exists, so what has been rendered so far must
    // already be in it and readable.
    const std::vector<uint8_t> data = waveData(wav);
    ASSERT_EQ(data.size(), size_t(LoopbackSoundRecorder::kFrequency / 4) * LoopbackSoundRecorder::kChannels * 2);
    EXPECT_FALSE(heard(data, 0, LoopbackSoundRecorder::kFrequency / 4));
}

TEST_F(LoopbackSoundRecorderTest, AFileThatCannotBeWrittenRecordsNothing)
{
    LoopbackSoundRecorder nowhere("/nonexistent-folder/sound.wav");
    // A full second is rendered, yet the count stays 0: recordedFrames tells what went into the
    // file, not how much time has passed.
    nowhere.render(1.0);
    EXPECT_EQ(nowhere.recordedFrames(), 0u);
}
