/*
 * Derives reachability from the host's interface check and reports it as a flag or a number.
 */
#include "nxkit/platform/ios/ZNativeNetwork.h"

#include "nxkit/platform/host/NetworkReachability.h"

namespace ZNative {

bool isInternetReachable()
{
    return NX3::Host::hasUpNonLoopbackInterface();
}

int32_t getNetworkStatus()
{
    return isInternetReachable() ? 1 : 0;
}

} // namespace ZNative
