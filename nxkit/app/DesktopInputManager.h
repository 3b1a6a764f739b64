#pragma once

#include "nxkit/app/InputManager.h"
#include "nxkit/app/TouchIdTable.h"

namespace NX {

/// The input manager of desktop builds: touches are the window's mouse and
/// fingers, whose ids live in `touchIds`; there is no accelerometer and
/// keys map to nothing (the back key has its own call).
class DesktopInputManager : public InputManager {
public:
    /// Created on first use, lives until process exit.
    static DesktopInputManager& instance();

    void cancelAllTouches() override { touchIds.cancelAll(); }
    void startAccelerometer(float) override { }
    void stopAccelerometer() override { }
    int32_t mapKeyCode(int32_t) override { return kNoKey; }
    int32_t mapAxis(int32_t) override { return kNoAxis; }

    TouchIdTable touchIds;
};

} // namespace NX
