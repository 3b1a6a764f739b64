/*
 * Holds the current orientation as one shared value and carries a change of it to the window and
 * the layout. A change is stored first, because the design size and the mask of supported
 * orientations are both worked out from that value. Applying it again without a change is possible
 * too, for instance with another layout mode.
 */
#include "game/widgets/ScreenOrientation.h"

#include "nxkit/app/Application.h"
#include "nxkit/core/Log.h"
#include "nxkit/platform/host/HostOrientation.h"
#include "nxkit/platform/ios/DeviceInformation.h"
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
    // Rejected before anything changes, so the stored mode is only ever 0 or 1 and fits its byte.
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
    // A design size of 768 × 1024 becomes 1024 × 768 in mode 1.
    if (isScreenOrientation(1))
        std::swap(width, height);
    refreshSupportedOrientations();
    ScreenSizeMgr::setScreenSize(width, height);
    ScreenSizeMgr::setSafeAreaMode(layoutMode);
}

void refreshSupportedOrientations()
{
    NX3::Host::setSupportedOrientations(supportedOrientationMask(ZNative::isTablet()));
}

uint32_t supportedOrientationMask(bool isTablet)
{
    using namespace NX3::Host;
    uint32_t mask = 0;
    if (isScreenOrientation(0))
        mask = isTablet ? kOrientationPortrait | kOrientationPortraitUpsideDown : kOrientationPortrait;
    if (isScreenOrientation(1))
        mask |= kOrientationLandscapeRight | kOrientationLandscapeLeft;
    return mask;
}
