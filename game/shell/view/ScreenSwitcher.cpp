/*
 * Finds the switcher by casting the application's root controller; a controller of another type
 * gives null.
 */
#include "game/shell/view/ScreenSwitcher.h"

#include "nxkit/app/Application.h"
#include "nxkit/ui/View.h"

ScreenSwitcher* ScreenSwitcher::root()
{
    NX::Application* application = NX::Application::instance();
    return application ? dynamic_cast<ScreenSwitcher*>(application->getRootController()) : nullptr;
}
