#pragma once

namespace NX3::Host {

/// Best guess at an internet connection: some interface other than loopback is
/// up. A test override, when set, answers instead.
bool hasUpNonLoopbackInterface();

/// What `hasUpNonLoopbackInterface` answers while set, so tests need no network.
enum class ReachabilityOverride { None, Reachable, Unreachable };
void setReachabilityOverride(ReachabilityOverride value);

} // namespace NX3::Host
