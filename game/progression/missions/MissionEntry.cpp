#include "game/progression/missions/MissionEntry.h"

#include <climits>
#include <cmath>

namespace Missions {

int32_t EventArgFloat::getAmount() const
{
    // a NaN or huge amount would be undefined as an int32
    if (!(std::fabs(amount) < 2147483648.0f))
        return amount > 0 ? INT32_MAX : amount < 0 ? INT32_MIN : 0;
    return static_cast<int32_t>(amount);
}

} // namespace Missions
