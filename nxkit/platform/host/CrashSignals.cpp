#include "nxkit/platform/host/CrashSignals.h"

#include "nxkit/platform/host/SignalAction.h"

#include <csignal>

#include <signal.h>

namespace NX3::Host {

namespace {

const int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Read inside the signal handler: plain words, written before the handlers go in.
CrashCallbacks g_callbacks;
volatile sig_atomic_t g_handling = 0;

void onFatalSignal(int signal)
{
    // a second fault inside the crash handler goes straight to the default action
    if (!g_handling) {
        g_handling = 1;
        if (g_callbacks.handler)
            g_callbacks.handler(g_callbacks.context);
    }
    setSignalAction(signal, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);
}

void installAlternateStack()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // for the life of the process: the stack must outlive every handler run
    alignas(16) static char memory[64 * 1024];
    stack_t stack {};
    stack.ss_sp = memory;
    stack.ss_size = sizeof(memory);
    sigaltstack(&stack, nullptr);
}

} // namespace

void installCrashSignalHandlers(const CrashCallbacks& callbacks)
{
    g_callbacks = callbacks;
    installAlternateStack();
    for (int signal : kSignals)
        setSignalAction(signal, onFatalSignal, SA_ONSTACK);
}

} // namespace NX3::Host
