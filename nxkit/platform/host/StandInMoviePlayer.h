#pragma once

#include "nxkit/app/iMovieMgr.h"
#include "nxkit/core/Subscription.h"

#include <string>

class MovieMgr;

/// The movie view of this platform, which has no video decoder: a movie shows
/// nothing and is reported finished on the next frame, or at once on a tap
/// (`dismiss`). Every started movie is reported once, unless the next play
/// replaces it first. Main thread only.
class StandInMoviePlayer : public iMovieMgr {
public:
    /// Points `MovieMgr::viewFactory` at this player.
    static void install();
    /// A touch going down while `movies` shows a movie: ends the movie and is
    /// caught there, as by a full-screen overlay; false when no movie plays.
    static bool catchTouch(MovieMgr* movies);

    void playURL(const std::string& name, bool keepAspect) override;
    void dismiss() override;

    bool isPlaying() const { return playing; }

private:
    void finish();

    std::string url;
    bool playing = false;
    /// The next frame's start, while a movie plays.
    NX3::Subscription nextFrame;
};
