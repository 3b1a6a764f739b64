#pragma once

#include <cstdint>

/// Hears what the web video does.
class YouTubeProxyDelegate {
public:
    virtual ~YouTubeProxyDelegate() = default;
    virtual void onVideoLoadFailed() = 0;
    virtual void onVideoLoaded(int32_t episode) = 0;
    virtual void onVideoPlaying() = 0;
    virtual void onVideoEnded() = 0;
};
