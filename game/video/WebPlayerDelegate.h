#pragma once

#include <string>

/// What the web video player reports. Main thread.
class WebPlayerDelegate {
public:
    virtual ~WebPlayerDelegate() = default;
    /// The channel's player page, without a trailing "/"; empty sends no request.
    virtual std::string getPlayerUrl() = 0;
    virtual void onPlayerUnstarted() {}
    /// The web view lies over the game.
    virtual void onPlayerOpened() {}
    virtual void onPlayerPlaying() {}
    virtual void onPlayerPaused() {}
    virtual void onPlayerEnded() {}
    virtual void onPlayerClosed() {}
    virtual void onPlayerTimeout() {}
    virtual void onPlayerFailure() {}
    virtual void onPlayerBuffering() {}
    virtual void onPlayerCued() {}
    /// The page's link to the episode on the video service.
    virtual void onVideoLinkClicked(const std::string& videoId) { (void)videoId; }
};

/// Plays one episode at a time by its video-service id.
class IWebPlayer {
public:
    virtual ~IWebPlayer() = default;
    virtual void playVideo(const std::string& videoId) = 0;
};
