#pragma once

#include "game/analytics/IAnalyticsConsumer.h"

#include <functional>
#include <memory>
#include <string>

namespace NX3 {

/// Fans reports out to the consumers whose category matches. Main thread only.
class IAnalyticsManager {
public:
    using UserPropertiesProvider = std::function<CategorizedParameters()>;

    virtual ~IAnalyticsManager() = default;
    virtual void logEvent(const AnalyticsEvent& event, AnalyticsCategory category) = 0;
    virtual void logEvent(const std::string& name, AnalyticsCategory category) = 0;
    virtual void addConsumer(const std::shared_ptr<IAnalyticsConsumer>& consumer, AnalyticsCategory category) = 0;
    /// Appended; a later entry of the same name wins where both apply.
    virtual void addUserProperty(const std::string& name, const AnalyticsParameter& value, AnalyticsCategory category) = 0;
    /// Asked once per receiving consumer on every event; its values win over the added entries.
    virtual void setUserPropertiesProvider(UserPropertiesProvider provider) = 0;
    virtual void setStoredParameter(const std::string& name, const AnalyticsParameter& value) = 0;
    virtual void setUserId(const std::string& userId, AnalyticsCategory category) = 0;
};

} // namespace NX3
