#pragma once

#include "game/online/Mok2SingleNotification.h"

#include <string>
#include <vector>

/// A notification whose text rotates through a list; the id of the text used
/// last is kept in a preference, so a new run starts with it again.
class Mok2MultistringNotification : public Mok2SingleNotification {
public:
    /// Text ids are resource ids of the localized strings (resource << 16 | index).
    Mok2MultistringNotification(std::vector<int64_t> textIds, std::string prefsKey);

    ZString* getText() override;
    /// Schedules, then stores the text used and moves to the next one.
    void schedule() override;

private:
    std::vector<int64_t> textIds;
    size_t current = 0;
    std::string prefsKey;
};

/// Once a day, rotating through five texts.
class Mok2DailyNotification : public Mok2MultistringNotification {
public:
    Mok2DailyNotification();
    int32_t getId() override { return 0; }
    float getDelay() override { return 86400.0f; }
};

/// Once a week, rotating through four texts.
class Mok2WeeklyNotification : public Mok2MultistringNotification {
public:
    Mok2WeeklyNotification();
    int32_t getId() override { return 1; }
    float getDelay() override { return 604800.0f; }
};
