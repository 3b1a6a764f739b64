/*
 * Wires the extra-levels feature into the configuration manager, the cloud save, the map and the
 * developer menu.
 */
#include "game/features/extralevels/Module.h"

#include "game/devtools/Menu.h"
#include "game/features/common/ModuleRegistration.h"
#include "game/features/extralevels/ExtraLevelsDebugPage.h"
#include "game/features/extralevels/Manager.h"
#include "game/features/extralevels/MapEventButton.h"
#include "game/features/extralevels/CloudDataChunk.h"
#include "game/map/screen/MapButtons.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/online/ServerConfigManager.h"

namespace mok2::extralevels {

void registerModule(const std::shared_ptr<NX3::Services>& services)
{
    // The hooks are set before the manager exists because an event's configuration calls
    // addSection from its constructor, on first use. Set later, they would miss any configuration
    // already made.
    Configuration::addSection = [](ServerConfigManagerDelegate* section) {
        ServerConfigManager::instance()->addDelegate(section);
    };
    Configuration::removeSection = [](ServerConfigManagerDelegate* section) {
        ServerConfigManager::instance()->removeDelegate(section);
    };
    Mok2CloudAccessor::makeExtraLevelsChunk = [] { return std::make_unique<CloudDataChunk>(); };
    auto manager = registerNew<Manager>(services);
    mapButtons(*services).event = std::make_shared<MapEventButton>(services);
    // The page is added only when a menu is returned; the feature works the same without it.
    if (const auto menu = menuOf(services, "Extra Levels Event"))
        addExtraLevelsDebugPage(*menu, manager);
}

} // namespace mok2::extralevels
