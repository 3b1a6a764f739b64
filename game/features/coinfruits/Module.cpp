/*
 * Wires the event into the service container: its state, its configuration, the hooks for the
 * screens and, if there is a menu, a developer page that works on the same state and configuration
 * objects.
 */
#include "game/features/coinfruits/Module.h"

#include "game/devtools/Menu.h"
#include "game/features/coinfruits/CoinFruitsDebugPage.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/ScreenHooks.h"
#include "game/features/coinfruits/State.h"
#include "game/features/common/ModuleRegistration.h"

namespace mok2::coinfruits {

void registerModule(const std::shared_ptr<NX3::Services>& services)
{
    auto state = registerNew<State>(services);
    // The same object under a second type, so whoever asks for the records shares the state
    // registered above.
    services->set<CoinFruitRecords>(state);
    auto configuration = registerNew<Configuration>(services);
    services->set<CoinFruitsEvent>(std::make_shared<ScreenHooks>());
    if (const auto menu = menuOf(services, "Coin Fruits"))
        addCoinFruitsDebugPage(*menu, configuration, state);
}

} // namespace mok2::coinfruits
