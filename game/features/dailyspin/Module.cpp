/*
 * Sets the spin button provider as the map buttons' corner provider, in place of one set earlier.
 */
#include "game/features/dailyspin/Module.h"

#include "game/features/dailyspin/SpinMapButton.h"
#include "game/map/screen/MapButtons.h"

namespace mok2::dailyspin {

void registerModule(const std::shared_ptr<NX3::Services>& services)
{
    mapButtons(*services).corner = std::make_shared<SpinMapButton>();
}

} // namespace mok2::dailyspin
