/*
 * Checks when StandInMoviePlayer reports a movie as finished, by way of MovieMgr, to the delegate.
 * A movie started with playURL ends on the next ApplicationWillRunFrame event, or at once through
 * dismiss or catchTouch. The fixture installs the player before it builds the manager, because the
 * manager's view is then cast to StandInMoviePlayer without a check.
 */
#include "nxkit/platform/host/StandInMoviePlayer.h"

#include "nxkit/app/MovieMgr.h"
#include "nxkit/app/MovieMgrDelegate.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Keeps the finished names in order as its own strings. The optional hook runs after the name is
// stored, so whatever it starts is recorded behind the movie that just ended.
class RecordingDelegate : public MovieMgrDelegate {
public:
    void onMovieFinished(ZString* name) override
    {
        finished.push_back(name->getUtf8String());
        if (then)
            then();
    }
    Names finished;
    std::function<void()> then;
};

class StandInMoviePlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        NX3::Services::instance()->releaseAll();
        StandInMoviePlayer::install();
        movies = (new MovieMgr())->init();
        movies->delegate = &delegate;
        player = static_cast<StandInMoviePlayer*>(movies->getView());
    }
    void TearDown() override
    {
        // Null when a test has already released the manager, which must not be released twice.
        if (movies)
            movies->release();
        // The factory is static and outlives the fixture, so it is cleared for whatever runs next.
        MovieMgr::viewFactory = nullptr;
        ZAutoreleasePool::drain();
    }

    static void frame() { NX3::getEventBus()->post(NX3::Events::ApplicationWillRunFrame{}); }
    void play(const char* name) { movies->playURL(ZString::createWithUtf8(name), false); }

    MovieMgr* movies = nullptr;
    StandInMoviePlayer* player = nullptr;
    RecordingDelegate delegate;
};

} // namespace

TEST_F(StandInMoviePlayerTest, AMovieFinishesOnTheNextFrameExactlyOnce)
{
    ASSERT_NE(player, nullptr);
    play("intro_640_960.mp4");
    EXPECT_TRUE(delegate.finished.empty());
    EXPECT_TRUE(player->isPlaying());
    frame();
    // The first frame ends the movie; the second would expose a repeated report.
    frame();
    EXPECT_EQ(delegate.finished, Names{"intro_640_960.mp4"});
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(StandInMoviePlayerTest, ATapFinishesAtOnceAndASecondTapDoesNothing)
{
    play("outro.mp4");
    player->dismiss();
    EXPECT_EQ(delegate.finished, Names{"outro.mp4"});
    player->dismiss();
    frame();
    EXPECT_EQ(delegate.finished, Names{"outro.mp4"});
}

TEST_F(StandInMoviePlayerTest, ASecondPlayReplacesTheFirstMovie)
{
    play("first.mp4");
    play("second.mp4");
    // The replaced movie is dropped without a report, so neither frame adds "first.mp4".
    frame();
    frame();
    EXPECT_EQ(delegate.finished, Names{"second.mp4"});
}

TEST_F(StandInMoviePlayerTest, TheDelegateMayStartTheNextMovieFromItsCallback)
{
    delegate.then = [this] {
        delegate.then = nullptr;
        play("second.mp4");
    };
    play("first.mp4");
    // The movie started inside the callback does not finish in the same frame: only "first.mp4" is
    // listed until another frame is posted.
    frame();
    EXPECT_EQ(delegate.finished, Names{"first.mp4"});
    frame();
    EXPECT_EQ(delegate.finished, (Names{"first.mp4", "second.mp4"}));
}

TEST_F(StandInMoviePlayerTest, NothingIsReportedOnceTheManagerIsGone)
{
    play("intro.mp4");
    movies->release();
    movies = nullptr;
    frame(); // the player went with its manager: no callback, no crash
    EXPECT_TRUE(delegate.finished.empty());
}

TEST_F(StandInMoviePlayerTest, ATouchIsCaughtOnlyWhileAMoviePlays)
{
    // With no movie playing, and with no manager at all, the touch is left to others.
    EXPECT_FALSE(StandInMoviePlayer::catchTouch(movies));
    EXPECT_FALSE(StandInMoviePlayer::catchTouch(nullptr));
    play("intro.mp4");
    // Catching the touch also ends the movie: its name is recorded without a frame, and the next
    // touch is no longer caught.
    EXPECT_TRUE(StandInMoviePlayer::catchTouch(movies));
    EXPECT_EQ(delegate.finished, Names{"intro.mp4"});
    EXPECT_FALSE(StandInMoviePlayer::catchTouch(movies));
    EXPECT_EQ(delegate.finished, Names{"intro.mp4"});
}
