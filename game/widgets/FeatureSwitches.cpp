#include "game/widgets/FeatureSwitches.h"

#include "game/shell/BuildSwitches.h"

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
    // the premium edition is the ads-free profile: one switch
    return isAdsFreeBuild();
}

bool isFreeToPlayEdition()
{
    return !isPremiumEdition();
}

void setDebugEnabledForTesting(bool enabled)
{
    debugEnabledForTesting = enabled;
}
