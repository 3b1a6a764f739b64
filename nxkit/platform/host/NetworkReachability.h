#pragma once

namespace NX3::Host {

/// Best guess at an internet connection: some interface other than loopback is up.
bool hasUpNonLoopbackInterface();

} // namespace NX3::Host
