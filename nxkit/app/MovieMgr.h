#pragma once

#include "nxkit/app/iMovieMgr.h"
#include "nxkit/core/ZObject.h"

#include <functional>
#include <memory>
#include <string>

class MovieMgrDelegate;
class ZString;

/// Plays the intro and outro movies full screen over the GL view: a touch ends
/// a movie, and the delegate hears when it has finished. A service of the
/// locator, made and registered by the application before the sound manager.
/// Main thread only.
class MovieMgr : public ZObject {
public:
    /// Installed by the platform layer: its movie view. Without it every movie
    /// finishes at once.
    static inline std::function<std::unique_ptr<iMovieMgr>()> viewFactory;

    /// The registered movie manager, or null.
    static MovieMgr* instance();

    /// Makes the view through `viewFactory`.
    MovieMgr* init() override;
    void dealloc() override;
    const char* className() const override { return "MovieMgr"; }

    /// Stops every sound channel and starts the movie `name` (a bundle file
    /// name); keepAspect letterboxes instead of filling the screen.
    void playURL(ZString* name, bool keepAspect);
    /// Called by the view when a movie has ended: tells the delegate.
    void movieFinished(const std::string& name);
    /// Null when the platform installed no view.
    iMovieMgr* getView() const { return view.get(); }

    /// True while sound effects or all audio are off (written by the sound
    /// manager); a platform player keeps the movie's sound off then.
    bool mute = false;
    /// Not owned.
    MovieMgrDelegate* delegate = nullptr;

private:
    std::unique_ptr<iMovieMgr> view;
};
