#pragma once

#include "nxkit/core/Clock.h"
#include "nxkit/core/EventBus.h"

#include <cstdint>
#include <functional>

class ZString;

/// The offer the server configuration asks for; the level controller copies it from the
/// "extra_hint" section, which lives above the economy.
struct ExtraHintsRule {
    /// 1 free, 2 double, 3 hints for a video, 0 none.
    int32_t type = 0;
    /// Lost attempts in a row before an offer may appear.
    int32_t attemptCount = 5;
    /// Offers shown in one local day at most.
    int32_t maxPerDay = 8;
};

/// Decides whether a struggling player gets an extra-hint offer, counts the offers shown
/// today ("PREFS_EXTRA_HINTS_SHOWN", for the local day in "PREFS_EXTRA_HINTS_DAY") and reports
/// the popups' three events to analytics. Lives as long as its level. Main thread only.
class ExtraHintsLogic {
public:
    /// Sends one analytics event by name with the offer kind; the level controller passes the
    /// supervisor's, which lives above the economy.
    using AnalyticsSender = std::function<void(ZString* name, int32_t type)>;

    ExtraHintsLogic(const ExtraHintsRule& rule, AnalyticsSender sendAnalytics);
    ExtraHintsLogic(const ExtraHintsLogic&) = delete;
    ExtraHintsLogic& operator=(const ExtraHintsLogic&) = delete;

    /// The offer kind when "PREFS_LOSE_SEQUENCE_COUNTER" reached the attempt count and fewer
    /// than the daily maximum were shown today; else 0.
    int32_t getAvailableHint() const;
    /// Offers shown on the current local day.
    int32_t getShownToday() const;

    /// The wall clock; empty means the system clock (tests set one).
    static inline NX3::SystemClock clock;

private:
    static int32_t localDay();
    void onPopupShown();
    void send(const char* name) const;

    ExtraHintsRule rule;
    AnalyticsSender sendAnalytics;
    NX3::Subscription shown;
    NX3::Subscription pressed;
    NX3::Subscription gained;
};
