#pragma once

#include "nxkit/app/VideoPlayerStack.h"

#include <memory>

class PlayerCacheStorage;
class Preferences;
class VideoPlayerManager;

/// The video channel the application builds once at launch and keeps: the picture
/// cache storage over the feeder requests, and the player manager over it.
class VideoChannel : public NX::VideoPlayerStack {
public:
    /// The feeder application name of this device kind and the store name.
    VideoChannel(const char* feederAppName, const char* storeName, Preferences* preferences);

    /// The application's channel, or null before it exists.
    static VideoChannel* instance();
    /// A channel that stands in for the application's until null is set: screens tested without an application.
    static void setStandIn(VideoChannel* channel);

    const std::shared_ptr<PlayerCacheStorage>& getPlayerCacheStorage() const { return storage; }
    const std::shared_ptr<VideoPlayerManager>& getManager() const { return manager; }
    /// The last stored reply at once, then a fresh one; when the channel is enabled.
    void refresh();
    /// A fresh reply; the stored one stays until it arrives.
    void requestConfig();

private:
    std::shared_ptr<PlayerCacheStorage> storage;
    std::shared_ptr<VideoPlayerManager> manager;
};
