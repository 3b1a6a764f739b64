/*
 * Registers one shared RewardScreens under the DailyRewardScreens interface, so callers can look
 * it up without knowing the class.
 */
#include "game/features/dailyrewards/Module.h"

#include "game/features/dailyrewards/RewardScreens.h"
#include "nxkit/core/Services.h"

namespace mok2::dailyrewards {

void registerModule(const std::shared_ptr<NX3::Services>& services)
{
    services->set<DailyRewardScreens>(std::make_shared<RewardScreens>());
}

} // namespace mok2::dailyrewards
