#include "game/map/screen/MapSelectController.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/app/MovieMgr.h"
#include "nxkit/app/iMovieMgr.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/game/map/screen/MapScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The platform's movie view as the test sees it: each play is noted, and a tap ends the movie.
class NotingMovieView : public iMovieMgr {
public:
    struct Play {
        std::string name;
        bool keepAspect = false;
    };
    explicit NotingMovieView(std::vector<Play>& plays) : plays(plays) { }
    void playURL(const std::string& name, bool keepAspect) override { plays.push_back({name, keepAspect}); }
    void dismiss() override
    {
        if (wrapper && !plays.empty())
            wrapper->movieFinished(plays.back().name);
    }

private:
    std::vector<Play>& plays;
};

/// The map entered with a movie manager whose view notes what it was asked to play.
class MapOutroTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        for (int64_t resource : {IMG_POPUP, IMG_MENU_END_GAME_POPUP})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        MovieMgr::viewFactory = [this] { return std::make_unique<NotingMovieView>(plays); };
        movies = (new MovieMgr())->init();
        NX3::Services::instance()->set<MovieMgr>(std::shared_ptr<MovieMgr>(movies, [](MovieMgr* m) { m->release(); }));
        savedWidth = ScreenSizeMgr::drawableWidth;
        savedHeight = ScreenSizeMgr::drawableHeight;
    }

    void TearDown() override
    {
        releaseScreen();
        ScreenSizeMgr::drawableWidth = savedWidth;
        ScreenSizeMgr::drawableHeight = savedHeight;
        NX3::Services::instance()->set<MovieMgr>(nullptr);
        MovieMgr::viewFactory = nullptr;
        writePrefsBool(PREFS_SHOULD_PLAY_OUTRO, false);
        MapScreenTest::TearDown();
    }

    void enter()
    {
        screen = enterNewMap();
    }

    void releaseScreen()
    {
        if (screen)
            screen->release();
        screen = nullptr;
        // the autorelease of its creation too: the screen is destroyed here, as the root's removal destroys it
        ZAutoreleasePool::drain();
    }

    int32_t popupsShown() const
    {
        int32_t shown = 0;
        for (int32_t i = 0; i < screen->childrenCount(); ++i) {
            auto* popup = dynamic_cast<Popup*>(screen->getChild(i));
            shown += popup && !popup->markedForRemoval ? 1 : 0;
        }
        return shown;
    }

    std::vector<NotingMovieView::Play> plays;
    MovieMgr* movies = nullptr;
    MapSelectController* screen = nullptr;
    float savedWidth = 0.0f;
    float savedHeight = 0.0f;
};

} // namespace

// Entering the map after the last level plays the outro; only its end clears the flag, starts the map's music again
// and shows the game-completed popup. The next entry plays nothing.
TEST_F(MapOutroTest, AfterTheLastLevelTheOutroPlaysThenTheGameCompletedPopupShows)
{
    writePrefsBool(PREFS_SHOULD_PLAY_OUTRO, true);
    enter();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "outro_640_960.mp4");
    EXPECT_NE(movies->delegate, nullptr) << "the map's outro hears its end";
    EXPECT_TRUE(readPrefsBool(PREFS_SHOULD_PLAY_OUTRO)) << "due until the movie has ended";
    const int32_t popupsWhilePlaying = popupsShown();
    sounds->log.clear();

    movies->getView()->dismiss();
    EXPECT_FALSE(readPrefsBool(PREFS_SHOULD_PLAY_OUTRO));
    EXPECT_EQ(movies->delegate, nullptr);
    EXPECT_EQ(std::count(sounds->log.begin(), sounds->log.end(), SND_MUSIC_MENU), 1) << "the music again";
    EXPECT_EQ(popupsShown(), popupsWhilePlaying + 1) << "the game-completed popup";

    releaseScreen();
    enter();
    EXPECT_EQ(plays.size(), 1u) << "played once";
}

// The movie fills the screen up to 16:9 and keeps its proportions on a taller one.
TEST_F(MapOutroTest, TheOutroKeepsItsProportionsOnlyOnScreensTallerThanSixteenByNine)
{
    struct Case {
        float width;
        float height;
        bool keepAspect;
    };
    const Case cases[] = {{640.0f, 960.0f, false}, {1080.0f, 1920.0f, false}, {1125.0f, 2436.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ScreenSizeMgr::drawableWidth = c.width;
        ScreenSizeMgr::drawableHeight = c.height;
        writePrefsBool(PREFS_SHOULD_PLAY_OUTRO, true);
        plays.clear();
        enter();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].keepAspect, c.keepAspect);
        releaseScreen();
    }
}

// A map left while the outro plays no longer hears of it: the movie's end reaches nothing that is gone.
TEST_F(MapOutroTest, AMapGoneDuringTheOutroIsNotToldOfItsEnd)
{
    writePrefsBool(PREFS_SHOULD_PLAY_OUTRO, true);
    enter();
    releaseScreen();
    EXPECT_EQ(movies->delegate, nullptr);
    movies->getView()->dismiss();
    EXPECT_TRUE(readPrefsBool(PREFS_SHOULD_PLAY_OUTRO)) << "still due for the next entry";
}
