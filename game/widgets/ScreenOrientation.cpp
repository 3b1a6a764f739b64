#include "game/widgets/ScreenOrientation.h"

#include "nxkit/app/Application.h"
#include "nxkit/core/Log.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <utility>

namespace {

uint8_t g_screenOrientation = 0;

} // namespace

bool isScreenOrientation(int32_t mode)
{
    return g_screenOrientation == mode;
}

void setScreenOrientation(int32_t mode, int32_t layoutMode)
{
    if (mode != 0 && mode != 1) {
        NX3::log(NX3::LogLevel::Warning, "Orientation", "Ignoring orientation mode %1", mode);
        return;
    }
    g_screenOrientation = static_cast<uint8_t>(mode);
    applyScreenOrientation(layoutMode);
}

void applyScreenOrientation(int32_t layoutMode)
{
    float width = 0.0f;
    float height = 0.0f;
    NX::Application::instance()->getDesignSize(width, height);
    if (isScreenOrientation(1))
        std::swap(width, height);
    // the window asks supportedOrientationMask again at its next layout
    ScreenSizeMgr::setScreenSize(width, height);
    ScreenSizeMgr::setSafeAreaMode(layoutMode);
}

uint32_t supportedOrientationMask(bool isTablet)
{
    uint32_t mask = 0;
    if (isScreenOrientation(0))
        mask = isTablet ? ORIENTATION_PORTRAIT | ORIENTATION_PORTRAIT_UPSIDE_DOWN : ORIENTATION_PORTRAIT;
    if (isScreenOrientation(1))
        mask |= ORIENTATION_LANDSCAPE_RIGHT | ORIENTATION_LANDSCAPE_LEFT;
    return mask;
}
