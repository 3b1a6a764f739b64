#pragma once

#include "game/video/PlayerControllerDelegate.h"
#include "game/video/WebPlayerDelegate.h"
#include "nxkit/platform/ios/YouTubeProxyDelegate.h"

#include <string>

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
    /// Before the player opened, the connection error; an opened page that fails is left to its time-out.
    void onPlayerFailure() override;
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
