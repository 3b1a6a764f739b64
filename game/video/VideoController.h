#pragma once

#include "game/video/WebPlayerDelegate.h"
#include "nxkit/platform/ios/YouTubeProxyDelegate.h"

#include <string>

/// The screens that play videos: the video screen and the map.
class PlayerControllerDelegate {
public:
    virtual ~PlayerControllerDelegate() = default;
    /// The player has been opened.
    virtual void onVideoStarted() {}
    virtual void onVideoPlaying() {}
    /// The video played to its end; by default as a close.
    virtual void onVideoEnded() { onPlayerClosed(); }
    /// The viewer closed the player page; by default `onPlayerClosed`.
    virtual void onVideoClosed() { onPlayerClosed(); }
    /// Where a screen shows its message popup; never called by the controller.
    virtual void showVideoMessage() {}
    /// The player did not get ready in time.
    virtual void onPlayerFailure() = 0;
    /// The player is gone after an end or a close, for screens that treat both alike.
    virtual void onPlayerClosed() {}
};

/// Hears the web player and the older proxy page: landscape while a video plays,
/// portrait after it, and the events that matter passed to its screen.
class VideoController : public WebPlayerDelegate, public YouTubeProxyDelegate {
public:
    /// The screen, not owned; may be null.
    explicit VideoController(PlayerControllerDelegate* target) : delegate(target) {}

    PlayerControllerDelegate* getDelegate() const { return delegate; }
    /// Between the player's opening and its end, close or time-out.
    bool isPlaying() const { return playing; }

    std::string getPlayerUrl() override;
    void onPlayerOpened() override;
    void onPlayerPlaying() override;
    void onPlayerEnded() override;
    void onPlayerClosed() override;
    void onPlayerTimeout() override;
    void onVideoLinkClicked(const std::string& videoId) override;

    void onVideoLoadFailed() override {}
    void onVideoLoaded(int32_t) override {}
    void onVideoPlaying() override;
    void onVideoEnded() override;

private:
    /// Portrait again; the video is over.
    void leaveVideo();

    PlayerControllerDelegate* delegate = nullptr;
    bool playing = false;
};
