/*
 * Wires the feature up: the configuration and the State are registered, the cloud accessor gets a
 * factory for this feature's chunk, and the debug page is added when a menu is found for it.
 */
#include "game/features/rateme/Module.h"

#include "game/devtools/Menu.h"
#include "game/features/common/ModuleRegistration.h"
#include "game/features/rateme/CloudData.h"
#include "game/features/rateme/Config.h"
#include "game/features/rateme/RateMeDebugPage.h"
#include "game/features/rateme/State.h"
#include "game/online/Mok2CloudAccessor.h"

namespace mok2::rateme {

void registerModule(const std::shared_ptr<NX3::Services>& services)
{
    registerNew<Config>(services);
    auto state = registerNew<State>(services);
    Mok2CloudAccessor::makeRateMeChunk = [] { return std::make_unique<CloudData>(); };
    if (const auto menu = menuOf(services, "RateMe"))
        addRateMeDebugPage(*menu, state);
}

} // namespace mok2::rateme
