/*
 * Holds one mode for the whole process and derives from it both the shape of the design size and
 * the window's orientation mask. The setter stores the mode before it turns the size, so code that
 * asks during the new layout gets the new mode.
 */
#include "game/widgets/OrientationMode.h"

#include "nxkit/core/Log.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <utility>

namespace {

uint8_t g_orientationMode = 0;

/// The design size with its longer side across in landscape, down in portrait.
void turnDesignSize(bool landscape)
{
    float width = ScreenSizeMgr::designWidth;
    float height = ScreenSizeMgr::designHeight;
    // Swaps only when the sides are the wrong way round, so repeating a mode changes nothing: 320
    // by 480 becomes 480 by 320 for landscape, and a second call keeps it.
    if ((width < height) == landscape)
        std::swap(width, height);
    ScreenSizeMgr::setScreenSize(width, height);
    // the same drawable, laid out again for the turned design
    ScreenSizeMgr::setDrawableSize(static_cast<int32_t>(ScreenSizeMgr::drawableWidth),
                                   static_cast<int32_t>(ScreenSizeMgr::drawableHeight));
}

} // namespace

bool isCurrentOrientationMode(uint8_t mode)
{
    return g_orientationMode == mode;
}

void setOrientationMode(int32_t mode)
{
    if (mode != 0 && mode != 1) {
        NX3::log(NX3::LogLevel::Warning, "Orientation", "Ignoring orientation mode %1", mode);
        return;
    }
    g_orientationMode = static_cast<uint8_t>(mode);
    turnDesignSize(mode == 1);
}

uint32_t supportedOrientationMask(bool isTablet)
{
    // Exactly one branch applies, as the mode is 0 or 1: a phone in portrait gets 2, a tablet 2 |
    // 4 = 6, landscape 8 | 16 = 24.
    uint32_t mask = 0;
    if (isCurrentOrientationMode(0))
        mask = isTablet ? ORIENTATION_PORTRAIT | ORIENTATION_PORTRAIT_UPSIDE_DOWN : ORIENTATION_PORTRAIT;
    if (isCurrentOrientationMode(1))
        mask |= ORIENTATION_LANDSCAPE_RIGHT | ORIENTATION_LANDSCAPE_LEFT;
    return mask;
}
