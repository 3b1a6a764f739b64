#include "game/features/coinfruits/Configuration.h"

namespace mok2::coinfruits {

int32_t Configuration::getFixedReward(int32_t medalIndex) const
{
    if (medalIndex < 0 || medalIndex >= static_cast<int32_t>(values.fixedRewards.size()))
        return 0;
    return values.fixedRewards[static_cast<std::size_t>(medalIndex)];
}

bool Configuration::isCoinLevel(int32_t number, int32_t first) const
{
    if (number < first)
        return false;
    const int32_t interval = values.levelInterval;
    if (interval == -1)
        return true;
    if (interval <= 0)
        return number == first;
    return (number - first) % interval == 0;
}

} // namespace mok2::coinfruits
