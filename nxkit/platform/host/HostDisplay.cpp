/*
 * Judges from environment variables alone whether windows can be shown; the driver is checked
 * first, so offscreen wins over a set DISPLAY, and an empty variable counts as unset.
 */
#include "nxkit/platform/host/HostDisplay.h"

#include <cstdlib>
#include <cstring>

namespace NX3::Host {

namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

bool hasDesktopDisplay()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return false;
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

} // namespace NX3::Host
