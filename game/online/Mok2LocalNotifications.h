#pragma once

#include "game/online/Mok2LocalNotification.h"

#include <memory>
#include <vector>

/// The application's reminders, scheduled when it goes to the background and
/// cancelled when it comes back, so they only fire while the game is away.
class Mok2LocalNotifications {
public:
    /// Daily, weekly, coins sale (with the store), give-up, gates, energy, come-back.
    Mok2LocalNotifications();

    /// With notifications on and the strings loaded: cancels, then schedules each.
    void scheduleAll();
    /// Clears the badge, then cancels each.
    void cancelAll();

    const std::vector<std::unique_ptr<Mok2LocalNotification>>& getList() const { return list; }

private:
    std::vector<std::unique_ptr<Mok2LocalNotification>> list;
};
