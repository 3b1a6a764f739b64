#pragma once

#include "nxkit/app/MovieMgrDelegate.h"

class BaseElement;

/// The movie after the game's last level, shared by the screens that may be entered then.
namespace OutroMovie {

/// Plays it full screen and tells the delegate when it ends (at once without a movie manager).
void play(MovieMgrDelegate* delegate, bool keepAspect);
/// The movie manager no longer reports to the delegate, when it did: for a screen that goes away.
void forget(MovieMgrDelegate* delegate);
/// Its end: the delegate lets go of the movie manager, the outro is no longer due, the menu music starts and the
/// game-completed popup shows in `where`.
void finish(MovieMgrDelegate* delegate, BaseElement* where);

/// A screen's member that plays the outro for it and, at its end, finishes it over the screen: the screen need not
/// hear the movie itself. The movie's end no longer reaches it once it goes.
class Showing : public MovieMgrDelegate {
public:
    explicit Showing(BaseElement* where) : where(where) {}
    ~Showing() override { forget(this); }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

    void start(bool keepAspect) { play(this, keepAspect); }
    void onMovieFinished(ZString*) override { finish(this, where); }

private:
    BaseElement* where;
};

} // namespace OutroMovie
