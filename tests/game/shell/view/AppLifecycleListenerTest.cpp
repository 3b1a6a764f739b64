/*
 * Checks the registry of app lifecycle listeners with recorders that append their name and the
 * event to one shared log, so the log shows who was told and in what order. Listeners are told in
 * the order they were added, and adding one twice has no further effect. The registry takes plain
 * pointers, so the recorders are declared before it and outlive the last notification.
 */
#include "game/shell/view/AppLifecycleListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder : AppLifecycleListener {
    Recorder(std::string newName, std::vector<std::string>& newLog) : name(std::move(newName)), log(newLog) {}
    void onAppResumed() override { log.push_back(name + " resumed"); }
    void onAppPaused() override
    {
        log.push_back(name + " paused");
        if (leaveOnPause)
            removeAppLifecycleListener(*leaveOnPause, this);
    }
    void onAppRestored() override { log.push_back(name + " restored"); }

    std::string name;
    std::vector<std::string>& log;
    // When set, the recorder removes itself from inside its own pause callback, while the
    // notification is still going through the list.
    AppLifecycleListeners* leaveOnPause = nullptr;
};

} // namespace

TEST(AppLifecycleListeners, AListenerIsRegisteredOnceAndRemovedOnce)
{
    std::vector<std::string> log;
    Recorder a("a", log);
    Recorder b("b", log);
    AppLifecycleListeners registry;
    addAppLifecycleListener(registry, &a);
    addAppLifecycleListener(registry, &b);
    addAppLifecycleListener(registry, &a);
    notifyAppResumed(registry);
    EXPECT_EQ(log, (std::vector<std::string>{"a resumed", "b resumed"}));
    removeAppLifecycleListener(registry, &a);
    removeAppLifecycleListener(registry, &a);
    log.clear();
    notifyAppRestored(registry);
    EXPECT_EQ(log, std::vector<std::string>{"b restored"});
}

TEST(AppLifecycleListeners, ARemovalDuringANotificationCountsFromTheNextOne)
{
    std::vector<std::string> log;
    Recorder a("a", log);
    Recorder b("b", log);
    AppLifecycleListeners registry;
    a.leaveOnPause = &registry;
    addAppLifecycleListener(registry, &a);
    addAppLifecycleListener(registry, &b);
    notifyAppPaused(registry);
    notifyAppPaused(registry);
    EXPECT_EQ(log, (std::vector<std::string>{"a paused", "b paused", "b paused"}));
}
