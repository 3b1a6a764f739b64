/*
 * Keeps the list of raw listener pointers and passes pause, resume and restore events to each in
 * registration order.
 */
#include "game/shell/view/AppLifecycleListener.h"

#include <algorithm>

namespace {

template <typename Call>
void notifyEach(const AppLifecycleListeners& registry, Call call)
{
    // A listener removed during the walk is still in the copy and still gets this call, so it must
    // stay alive until the notification ends.
    const AppLifecycleListeners copy = registry;
    for (AppLifecycleListener* listener : copy)
        call(listener);
}

} // namespace

AppLifecycleListeners& appLifecycleListeners()
{
    static AppLifecycleListeners registry;
    return registry;
}

void addAppLifecycleListener(AppLifecycleListeners& registry, AppLifecycleListener* listener)
{
    // Registering again keeps the listener's first place in the order.
    if (std::find(registry.begin(), registry.end(), listener) == registry.end())
        registry.push_back(listener);
}

void removeAppLifecycleListener(AppLifecycleListeners& registry, AppLifecycleListener* listener)
{
    // A listener that is not registered leaves the list unchanged, so removing twice is harmless.
    registry.erase(std::remove(registry.begin(), registry.end(), listener), registry.end());
}

void notifyAppResumed(AppLifecycleListeners& registry)
{
    notifyEach(registry, [](AppLifecycleListener* l) { l->onAppResumed(); });
}

void notifyAppPaused(AppLifecycleListeners& registry)
{
    notifyEach(registry, [](AppLifecycleListener* l) { l->onAppPaused(); });
}

void notifyAppRestored(AppLifecycleListeners& registry)
{
    notifyEach(registry, [](AppLifecycleListener* l) { l->onAppRestored(); });
}
