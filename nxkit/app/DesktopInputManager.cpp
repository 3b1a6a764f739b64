/*
 * Holds the single desktop input manager, built on the first call.
 */
#include "nxkit/app/DesktopInputManager.h"

namespace NX {

DesktopInputManager& DesktopInputManager::instance()
{
    static DesktopInputManager manager;
    return manager;
}

} // namespace NX
