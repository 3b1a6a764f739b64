/*
 * Runs the outro through the shared movie manager and turns its end into the menu music and the
 * game-completed popup.
 */
#include "game/menus/OutroMovie.h"

#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/shell/PlayerSettings.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/MovieMgr.h"
#include "nxkit/app/MovieMgrDelegate.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/BaseElement.h"

namespace {

constexpr const char* kOutroMovieFile = "outro_640_960.mp4";

} // namespace

namespace OutroMovie {

void play(MovieMgrDelegate* delegate, bool keepAspect)
{
    MovieMgr* movies = MovieMgr::instance();
    if (!movies) {
        // Here the delegate hears the end before play returns, so its own finish may run inside
        // this call.
        delegate->onMovieFinished(nullptr);
        return;
    }
    movies->delegate = delegate;
    movies->playURL(ZString::createWithUtf8(kOutroMovieFile), keepAspect);
}

void forget(MovieMgrDelegate* delegate)
{
    // Another screen may have become the delegate since; its movie must go on reporting.
    if (MovieMgr* movies = MovieMgr::instance(); movies && movies->delegate == delegate)
        movies->delegate = nullptr;
}

void finish(MovieMgrDelegate* delegate, BaseElement* where)
{
    forget(delegate);
    // Cleared at the end, not in play, so a movie that never reports its end stays due.
    setShouldPlayOutro(false);
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_MUSIC_MENU);
    // the registry holds only the achievements touched so far: the popup counts every one the game defines
    createAllAchievements();
    PopupFactory::createGameCompletedPopup()->showIn(where);
}

} // namespace OutroMovie
