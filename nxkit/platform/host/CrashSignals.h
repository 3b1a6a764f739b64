#pragma once

namespace NX3::Host {

/// What runs inside a fatal signal before the process dies: only async-signal-safe work.
struct CrashCallbacks {
    void* context = nullptr;
    void (*handler)(void* context) = nullptr;
};

/// Catches SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL (on an alternate stack for the
/// installing thread, so its stack overflow is caught too): the handler runs once, then
/// the signal's default action ends the process as it would have without us. A later
/// call replaces the callbacks; a record with no handler only re-raises.
void installCrashSignalHandlers(const CrashCallbacks& callbacks);

} // namespace NX3::Host
