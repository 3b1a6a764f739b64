#pragma once

#include <vector>

/// A screen that reacts when the application pauses, resumes or gets its GL
/// context back. The active screen registers while it is active.
class AppLifecycleListener {
public:
    virtual void onAppResumed() = 0;
    virtual void onAppPaused() {}
    virtual void onAppRestored() {}

protected:
    ~AppLifecycleListener() = default;
};

/// The process-wide registry; it does not own the listeners.
using AppLifecycleListeners = std::vector<AppLifecycleListener*>;

AppLifecycleListeners& appLifecycleListeners();
/// Appends unless already registered.
void addAppLifecycleListener(AppLifecycleListeners& registry, AppLifecycleListener* listener);
/// Removes every occurrence, keeping the others' order.
void removeAppLifecycleListener(AppLifecycleListeners& registry, AppLifecycleListener* listener);
/// Each walks a copy, so a handler that registers or removes affects the next notification only.
void notifyAppResumed(AppLifecycleListeners& registry);
void notifyAppPaused(AppLifecycleListeners& registry);
void notifyAppRestored(AppLifecycleListeners& registry);
