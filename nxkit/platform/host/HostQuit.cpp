/*
 * Holds one flag that a request raises and a read clears, so several requests before a read count
 * as one.
 */
#include "nxkit/platform/host/HostQuit.h"

namespace NX3::Host {

namespace {

bool requested = false;

} // namespace

void requestQuit()
{
    requested = true;
}

bool takeQuitRequest()
{
    const bool was = requested;
    requested = false;
    return was;
}

} // namespace NX3::Host
