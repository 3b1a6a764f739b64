#include "nxkit/platform/host/TerminationSignals.h"

#include "nxkit/core/TerminationRequest.h"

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
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

} // namespace

void installTerminationSignalHandlers()
{
    for (int signal : kTerminationSignals) {
        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

} // namespace NX3::Host
