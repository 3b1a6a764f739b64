#pragma once

class BaseElement;
class MovieMgrDelegate;

/// The movie after the game's last level, shared by the screens that may be entered then.
namespace OutroMovie {

/// Plays it full screen and tells the delegate when it ends (at once without a movie manager).
void play(MovieMgrDelegate* delegate, bool keepAspect);
/// The movie manager no longer reports to the delegate, when it did: for a screen that goes away.
void forget(MovieMgrDelegate* delegate);
/// Its end: the delegate lets go of the movie manager, the outro is no longer due, the menu music starts and the
/// game-completed popup shows in `where`.
void finish(MovieMgrDelegate* delegate, BaseElement* where);

} // namespace OutroMovie
