/*
 * Turns player events into screen orientation, a playing flag and calls on the screen's delegate.
 * Opening sets the flag and rotates; end, close and time-out undo both before the delegate is
 * told, so it already sees isPlaying() as false.
 */
#include "game/video/VideoController.h"

#include "game/shell/BuildSettings.h"
#include "game/widgets/ScreenOrientation.h"
#include "nxkit/core/PlaceholderFormat.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/ui/ScreenSizeMgr.h"

namespace {

void turnScreen(int32_t mode)
{
    setScreenOrientation(mode, ScreenSizeMgr::safeAreaMode);
}

} // namespace

std::string VideoController::getPlayerUrl()
{
    return getVideoPlayerPage();
}

void VideoController::onPlayerOpened()
{
    playing = true;
    turnScreen(1);
    if (delegate)
        delegate->onVideoStarted();
}

void VideoController::onPlayerPlaying()
{
    if (delegate)
        delegate->onVideoPlaying();
}

void VideoController::onPlayerEnded()
{
    leaveVideo();
    if (delegate)
        delegate->onVideoEnded();
}

void VideoController::onPlayerClosed()
{
    leaveVideo();
    if (delegate)
        delegate->onVideoClosed();
}

void VideoController::onPlayerTimeout()
{
    leaveVideo();
    // A time-out reaches the screen as the player's failure, whereas onPlayerFailure() below asks
    // for a message instead.
    if (delegate)
        delegate->onPlayerFailure();
}

void VideoController::onPlayerFailure()
{
    // an opened page that fails stays until it closes or times out, which the screen then hears of
    if (!playing && delegate)
        delegate->showVideoMessage();
}

void VideoController::onVideoLinkClicked(const std::string& videoId)
{
    const std::string watchPage = getVideoWatchPage();
    // Without a watch page there is nothing to open. Otherwise the id is appended directly, so a
    // page ending in "v=" and the id "abc" give "v=abc".
    if (watchPage.empty())
        return;
    ZNative::openExternalLink(ZString::createWithStdString(NX::formatString("%1%2", watchPage, videoId)));
}

// This event and the next are only passed on; they change neither the flag nor the orientation.
void VideoController::onVideoPlaying()
{
    if (delegate)
        delegate->onVideoPlaying();
}

void VideoController::onVideoEnded()
{
    if (delegate)
        delegate->onVideoEnded();
}

void VideoController::leaveVideo()
{
    playing = false;
    turnScreen(0);
}
