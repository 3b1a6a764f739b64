/*
 * Passes play requests to an IOSWebPlayer built on the application's timers; given a screen, it
 * first wraps that screen in a shared VideoController to act as the delegate.
 */
#include "game/video/WebPlayer.h"

#include "game/video/IOSWebPlayer.h"
#include "game/video/VideoController.h"
#include "nxkit/app/Application.h"

WebPlayer::WebPlayer(std::shared_ptr<WebPlayerDelegate> delegate)
    : player(std::make_shared<IOSWebPlayer>(std::move(delegate), NX::Application::instance()->timers))
{
}

WebPlayer::WebPlayer(PlayerControllerDelegate* screen) : WebPlayer(std::make_shared<VideoController>(screen))
{
}

WebPlayer::~WebPlayer() = default;

void WebPlayer::playVideo(const std::string& videoId)
{
    player->playVideo(videoId);
}
