#pragma once

#include <cstdint>

/// What the debug screen asks of the root controller, which lies above the menus: the root installs itself
/// as `DebugController::host` while it lives.
class DebugScreenHost {
public:
    virtual ~DebugScreenHost() = default;
    /// 1 the normal levels, 2 the development level picker; read when the game child opens.
    virtual void setLevelsMode(int32_t mode) = 0;
    virtual void requestPushRegistration() = 0;
    /// The loading screen's picture setting: 0 to 7 a fixed picture, 8 its usual choice.
    virtual int32_t getLoadingPicture() const = 0;
    virtual void setLoadingPicture(int32_t picture) = 0;
};
