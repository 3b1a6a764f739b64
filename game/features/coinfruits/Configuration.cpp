#include "game/features/coinfruits/Configuration.h"

namespace mok2::coinfruits {

int32_t Configuration::getFixedReward(int32_t medalIndex) const
{
    if (medalIndex < 0 || medalIndex >= static_cast<int32_t>(values.fixedRewards.size()))
        return 0;
    return values.fixedRewards[static_cast<std::size_t>(medalIndex)];
}

} // namespace mok2::coinfruits
