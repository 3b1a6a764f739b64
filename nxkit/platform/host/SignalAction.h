#pragma once

#include <signal.h>

namespace NX3::Host {

/// Points the signal at the handler (SIG_DFL: its default action), with nothing else blocked while it runs.
inline void setSignalAction(int signal, void (*handler)(int), int flags = 0)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

} // namespace NX3::Host
