#include "game/video/VideoChannel.h"

#include "game/shell/BuildSwitches.h"
#include "game/video/BmsPlaylistsInfoParser.h"
#include "game/video/DefaultConfigLoaderDelegate.h"
#include "game/video/DefaultImageLoaderDelegate.h"
#include "game/video/DefaultNewBadgeManager.h"
#include "game/video/PlayerCacheStorage.h"
#include "game/video/VideoPlayerManager.h"
#include "nxkit/app/Application.h"

// The manager copies the storage pointer, so storage must stay declared before it in the class.
VideoChannel::VideoChannel(const char* feederAppName, const char* storeName, Preferences* preferences)
    : storage(std::make_shared<PlayerCacheStorage>(std::make_shared<DefaultConfigLoaderDelegate>(feederAppName, storeName),
        std::make_shared<DefaultImageLoaderDelegate>(DefaultImageLoaderDelegate::Images),
        std::make_shared<DefaultImageLoaderDelegate>(DefaultImageLoaderDelegate::Packs)))
    , manager(std::make_shared<VideoPlayerManager>(storage, std::make_shared<BmsPlaylistsInfoParser>(),
        std::make_shared<DefaultNewBadgeManager>(preferences)))
{
}

namespace {

VideoChannel* standInChannel = nullptr;

} // namespace

void VideoChannel::setStandIn(VideoChannel* channel)
{
    standInChannel = channel;
}

VideoChannel* VideoChannel::instance()
{
    if (standInChannel)
        return standInChannel;
    NX::Application* application = NX::Application::instance();
    // A player stack that is null or of another type also gives null.
    return application ? dynamic_cast<VideoChannel*>(application->getVideoPlayerStack()) : nullptr;
}

void VideoChannel::refresh()
{
    if (!isVideoChannelEnabled())
        return;
    manager->reloadPlaylists();
    requestConfig();
}

void VideoChannel::requestConfig()
{
    if (isVideoChannelEnabled())
        manager->requestConfig();
}
