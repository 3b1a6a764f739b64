#include "game/features/coinfruits/Queries.h"

#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/State.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"

namespace mok2::coinfruits {

bool isEnabled()
{
    const auto configuration = NX3::Services::instance()->get<Configuration>();
    return configuration && configuration->isEnabled();
}

bool isEventActive()
{
    return Preferences::instance &&
           Preferences::instance->getBooleanForKey(ZString::createWithUtf8(State::kEventActiveKey), false);
}

bool isCoinFruitLevel()
{
    return false;
}

} // namespace mok2::coinfruits
