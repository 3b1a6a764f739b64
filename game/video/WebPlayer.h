#pragma once

#include "game/video/WebPlayerDelegate.h"

#include <memory>
#include <string>

class IOSWebPlayer;
class PlayerControllerDelegate;

/// The web video player the game creates: the platform player on the application's timers.
class WebPlayer : public IWebPlayer {
public:
    explicit WebPlayer(std::shared_ptr<WebPlayerDelegate> delegate);
    /// For a screen that plays videos (not owned): the player keeps the video controller that hears it for the
    /// screen, so the screen never names the controller.
    explicit WebPlayer(PlayerControllerDelegate* screen);
    ~WebPlayer() override;

    void playVideo(const std::string& videoId) override;

    const std::shared_ptr<IOSWebPlayer>& getPlatformPlayer() const { return player; }

private:
    std::shared_ptr<IOSWebPlayer> player;
};
