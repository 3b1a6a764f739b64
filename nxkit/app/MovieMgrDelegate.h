#pragma once

class ZString;

/// Hears the end of a movie: set on the movie manager before a play, cleared in
/// the callback.
class MovieMgrDelegate {
public:
    virtual ~MovieMgrDelegate() = default;
    /// `name` is the name given to the play.
    virtual void onMovieFinished(ZString* name) = 0;
};
