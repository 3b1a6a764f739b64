#pragma once

#include <string>

class MovieMgr;

/// The platform's full-screen movie view under the movie manager. It reports the
/// end of every movie it starts through `MovieMgr::movieFinished`, once; a movie
/// replaced by the next play is not reported. Main thread only.
class iMovieMgr {
public:
    virtual ~iMovieMgr() = default;
    /// Starts `name`: a bundle file name, or a URL when it begins with "http".
    virtual void playURL(const std::string& name, bool keepAspect) = 0;
    /// A touch on the movie: ends it; nothing when it already ended or is ending.
    virtual void dismiss() = 0;

    /// The owner; cleared when the owner goes, after which nothing is reported.
    MovieMgr* wrapper = nullptr;
};
