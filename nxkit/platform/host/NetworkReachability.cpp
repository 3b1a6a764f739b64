/*
 * Walks the system's interface list up to the first entry that is up, running and not loopback,
 * unless an override answers first. The override is atomic, so one thread may set it while another
 * asks.
 */
#include "nxkit/platform/host/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>

namespace NX3::Host {

namespace {

std::atomic<ReachabilityOverride> reachabilityOverride{ReachabilityOverride::None};

} // namespace

void setReachabilityOverride(ReachabilityOverride value)
{
    reachabilityOverride = value;
}

bool hasUpNonLoopbackInterface()
{
    const ReachabilityOverride forced = reachabilityOverride;
    if (forced != ReachabilityOverride::None)
        return forced == ReachabilityOverride::Reachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // An entry may have no address at all, and such an entry does not count.
        found = entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

} // namespace NX3::Host
