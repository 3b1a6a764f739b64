#include "nxkit/platform/host/StandInMoviePlayer.h"

#include "nxkit/app/MovieMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Log.h"

#include <memory>

void StandInMoviePlayer::install()
{
    MovieMgr::viewFactory = [] { return std::unique_ptr<iMovieMgr>(new StandInMoviePlayer()); };
}

bool StandInMoviePlayer::catchTouch(MovieMgr* movies)
{
    auto* player = movies ? dynamic_cast<StandInMoviePlayer*>(movies->getView()) : nullptr;
    if (!player || !player->playing)
        return false;
    player->dismiss();
    return true;
}

void StandInMoviePlayer::playURL(const std::string& name, bool)
{
    NX3::log(NX3::LogLevel::Info, "Movie", "No video decoder: %1 is not shown", name);
    url = name;
    playing = true;
    // the start of the next frame, not the end of this one: a movie started
    // during an update still lasts one frame
    nextFrame = NX3::getEventBus()->subscribeVoid<NX3::Events::ApplicationWillRunFrame>(
        [this](const NX3::Events::ApplicationWillRunFrame&) { finish(); });
}

void StandInMoviePlayer::dismiss()
{
    finish();
}

void StandInMoviePlayer::finish()
{
    if (!playing)
        return;
    playing = false;
    nextFrame.unsubscribe();
    // the delegate may start the next movie from its callback
    const std::string name = url;
    if (wrapper)
        wrapper->movieFinished(name);
}
