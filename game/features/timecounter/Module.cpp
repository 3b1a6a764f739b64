/*
 * Registers one TimeCounter and hands it the locator from which it takes its storage and bus.
 */
#include "game/features/timecounter/Module.h"

#include "game/features/common/ModuleRegistration.h"
#include "game/features/timecounter/TimeCounter.h"

namespace mok2::timecounter {

void registerModule(const std::shared_ptr<NX3::Services>& services)
{
    registerNew<TimeCounter>(services, services);
}

} // namespace mok2::timecounter
