#include "game/widgets/FeatureSwitches.h"

namespace {

// the development profile is never built; tests reach its paths through this
bool debugEnabledForTesting = false;

} // namespace

bool isDebugEnabled()
{
    return debugEnabledForTesting;
}

bool isPremiumEdition()
{
    return false;
}

bool isFreeToPlayEdition()
{
    return !isPremiumEdition();
}

void setDebugEnabledForTesting(bool enabled)
{
    debugEnabledForTesting = enabled;
}
