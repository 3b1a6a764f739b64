/*
 * Checks that a movie manager without a view factory stops the sound once and reports the movie as
 * finished before playURL returns. A counting sound backend reaches the manager through the sound
 * service, and a recording delegate collects the reported names.
 */
#include "nxkit/app/MovieMgr.h"

#include "nxkit/app/ISoundBackend.h"
#include "nxkit/app/MovieMgrDelegate.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MovieMgrRecordingDelegate : public MovieMgrDelegate {
public:
    void onMovieFinished(ZString* name) override { finished.push_back(name->getUtf8String()); }
    std::vector<std::string> finished;
};

/// Counts stopAll, the one call a movie makes on the sound backend.
class StopCountingBackend : public ISoundBackend {
public:
    // The counter belongs to the test and is held by reference, so the test can read it without
    // reaching the backend.
    explicit StopCountingBackend(int& stops) : stops(stops) { }
    void play(int64_t, int32_t, float) override { }
    void stop(int64_t, int32_t) override { }
    void stopAll() override { ++stops; }
    void stopAllSounds() override { }
    void stopMusic() override { }
    void suspend() override { }
    void resume() override { }
    void pauseAll() override { }
    void resumeAll() override { }
    void setVolume(int64_t, float) override { }
    void setMusicVolume(float) override { }
    float getMusicVolume() override { return 0.0f; }
    void stopBuffer(uint32_t) override { }
    uint32_t createBuffer(const SoundSamples&) override { return 0; }
    void deleteBuffer(uint32_t) override { }
    int& stops;
};

} // namespace

TEST(MovieMgr, WithoutAPlatformPlayerAMovieFinishesAtOnceAfterStoppingTheSound)
{
    const auto services = NX3::Services::instance();
    services->releaseAll();
    int stops = 0;
    // The factory is set before the sound manager exists, so whenever that asks for a backend it
    // gets the counting one.
    ISoundBackend::factory = [&stops] { return static_cast<ISoundBackend*>((new StopCountingBackend(stops))->init()); };
    // The custom deleter gives back the reference from new with release instead of calling delete
    // on a counted object.
    services->set<SoundMgr>(std::shared_ptr<SoundMgr>((new SoundMgr())->init(), [](SoundMgr* m) { m->release(); }));
    MovieMgr::viewFactory = nullptr;
    MovieMgr* movies = (new MovieMgr())->init();
    MovieMgrRecordingDelegate delegate;
    movies->delegate = &delegate;
    movies->playURL(ZString::createWithUtf8("intro.mp4"), true);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(delegate.finished, (std::vector<std::string>{"intro.mp4"}));
    movies->release();
    services->releaseAll();
    // The lambda refers to the local counter, so it must not outlive this test.
    ISoundBackend::factory = nullptr;
    ZAutoreleasePool::drain();
}
