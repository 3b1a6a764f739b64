/*
 * Wires the customizations into the game: the hat drawing code reaches the manager through a
 * global hook, and the store reads the configuration through its SeasonalContent interface.
 */
#include "game/features/customization/Module.h"

#include "game/effects/HatParts.h"
#include "game/features/common/ModuleRegistration.h"
#include "game/features/customization/Configuration.h"
#include "game/features/customization/Manager.h"
#include "game/store/screen/SeasonalContent.h"

namespace mok2::customization {

void registerModule(const std::shared_ptr<NX3::Services>& services)
{
    const std::shared_ptr<Manager> manager = registerNew<Manager>(services);
    // The lambda's shared pointer keeps the manager alive as long as the hook is set.
    customizedHatPart = [manager](int32_t part) { return manager->createHatPart(part); };
    const auto configuration = registerNew<Configuration>(services);
    services->set<SeasonalContent>(configuration);
}

} // namespace mok2::customization
