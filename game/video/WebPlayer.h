#pragma once

#include "game/video/WebPlayerDelegate.h"

#include <memory>
#include <string>

class IOSWebPlayer;
class VideoController;

/// The web video player the game creates: the platform player on the application's timers.
class WebPlayer : public IWebPlayer {
public:
    explicit WebPlayer(std::shared_ptr<WebPlayerDelegate> delegate);
    /// For an owner that keeps the controller itself, longer than this player.
    explicit WebPlayer(VideoController* controller);
    ~WebPlayer() override;

    void playVideo(const std::string& videoId) override;

    VideoController* getController() const { return controller; }
    const std::shared_ptr<IOSWebPlayer>& getPlatformPlayer() const { return player; }

private:
    std::shared_ptr<IOSWebPlayer> player;
    VideoController* controller = nullptr;
};
