/*
 * Declares the interface through which an analytics manager hands events and user ids to one back
 * end, whichever client that wraps.
 */
#pragma once

#include "game/analytics/AnalyticsEvent.h"

#include <string>

namespace NX3 {

/// One analytics back end.
class IAnalyticsConsumer {
public:
    virtual ~IAnalyticsConsumer() = default;
    virtual void logEvent(const std::string& name, const AnalyticsParameters& parameters,
        const AnalyticsParameters& userProperties) = 0;
    virtual void setUserId(const std::string& userId) = 0;
};

} // namespace NX3
