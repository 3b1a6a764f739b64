#pragma once

#include "game/online/Mok2LocalNotification.h"

#include <cstdint>
#include <functional>

class ZString;

/// One system notification with an id, a text and a delay that never fires
/// between midnight and nine in the morning.
class Mok2SingleNotification : public Mok2LocalNotification {
public:
    void cancel() override;
    void schedule() override;

    virtual int32_t getId() = 0;
    virtual ZString* getText() = 0;
    /// Seconds from now, before the daytime rule.
    virtual float getDelay() = 0;
    virtual bool playsSound() { return false; }
    virtual bool shouldSchedule() { return true; }
    /// After every schedule, with whether the notification was registered.
    virtual void onScheduled(bool scheduled) { (void)scheduled; }

    /// The clock of every notification (seconds since 1970); tests inject their own.
    static inline std::function<double()> now;
    /// The current time through `now`, the wall clock when none is set.
    static double currentTime();
    /// The delay moved so the notification fires at 09:00 local time when it
    /// would fire from 00:00 to 08:59; whole seconds.
    static int64_t adjustToDaytime(double delay, double from);
    /// The resource id of a localized strings index (resource << 16 | index).
    static int64_t textId(int32_t index);
    /// The text of a resource id; empty while the strings are not loaded.
    static ZString* localizedText(int64_t id);
    /// Registers one system notification with the daytime rule.
    static void registerNotification(int32_t id, ZString* text, double delay, bool sound);
};
