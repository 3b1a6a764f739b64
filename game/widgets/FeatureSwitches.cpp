#include "game/widgets/FeatureSwitches.h"

namespace {

// the development profile is never built; tests reach its paths through this
bool debugEnabledForTesting = false;

} // namespace

bool isDebugEnabled()
{
    return debugEnabledForTesting;
}

bool areFreeToPlayFeaturesEnabled()
{
    return true;
}

void setDebugEnabledForTesting(bool enabled)
{
    debugEnabledForTesting = enabled;
}
