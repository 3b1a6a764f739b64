/*
 * Turns a first SIGTERM or SIGINT into a request the program can read, and lets a second one end
 * the process.
 */
#include "nxkit/platform/host/TerminationSignals.h"

#include "nxkit/core/TerminationRequest.h"
#include "nxkit/platform/host/SignalAction.h"

#include <signal.h>

namespace NX3::Host {

namespace {

const int kTerminationSignals[] = {SIGTERM, SIGINT};

void onTerminationSignal(int signal)
{
    if (NX3::terminationSignal() == 0) {
        NX3::requestTermination(signal);
        return;
    }
    // The signal stays blocked while its own handler runs, so the raised one takes its default
    // action once this returns.
    setSignalAction(signal, SIG_DFL);
    raise(signal);
}

} // namespace

void installTerminationSignalHandlers()
{
    // SA_RESTART lets system calls that can be restarted resume after the handler instead of
    // failing with EINTR.
    for (int signal : kTerminationSignals)
        setSignalAction(signal, onTerminationSignal, SA_RESTART);
}

} // namespace NX3::Host
