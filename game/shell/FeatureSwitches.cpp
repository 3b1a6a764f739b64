#include "game/shell/FeatureSwitches.h"

#include "game/shell/BuildSwitches.h"

namespace {

#ifdef NX_DEVELOPER_BUILD
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif

// tests reach the development paths of a normal build through this
bool debugEnabledForTesting = false;

} // namespace

bool isDebugEnabled()
{
    return kDeveloperBuild || debugEnabledForTesting;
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
