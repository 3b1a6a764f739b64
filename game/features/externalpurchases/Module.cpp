/*
 * Registers the purchase supervisor with the services, then builds and adds the debug page only if
 * menuOf yields a menu for that page's name.
 */
#include "game/features/externalpurchases/Module.h"

#include "game/devtools/Menu.h"
#include "game/features/common/ModuleRegistration.h"
#include "game/features/externalpurchases/DebugSection.h"
#include "game/features/externalpurchases/Supervisor.h"

namespace mok2::externalpurchases {

void registerModule(const std::shared_ptr<NX3::Services>& services)
{
    registerNew<Supervisor>(services);
    if (const auto menu = menuOf(services, "InApp Status"))
        menu->addSection(DebugSection::create());
}

} // namespace mok2::externalpurchases
