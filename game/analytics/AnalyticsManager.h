/*
 * Holds the consumers, user properties and stored values that are combined whenever an event is
 * logged. The adding and setting methods just change this state; the two private builders read it
 * to make what one consumer receives.
 */
#pragma once

#include "game/analytics/IAnalyticsManager.h"

#include <vector>

namespace NX3 {

class AnalyticsManager : public IAnalyticsManager {
public:
    AnalyticsManager();

    void logEvent(const AnalyticsEvent& event, AnalyticsCategory category) override;
    void logEvent(const std::string& name, AnalyticsCategory category) override;
    void addConsumer(const std::shared_ptr<IAnalyticsConsumer>& consumer, AnalyticsCategory category) override;
    void addUserProperty(const std::string& name, const AnalyticsParameter& value, AnalyticsCategory category) override;
    // Replaces the earlier provider; an empty function leaves just the fixed properties.
    void setUserPropertiesProvider(UserPropertiesProvider provider) override;
    void setStoredParameter(const std::string& name, const AnalyticsParameter& value) override;
    void setUserId(const std::string& userId, AnalyticsCategory category) override;

private:
    struct ConsumerEntry {
        // Shared ownership: the manager keeps the consumer alive. It is called without a null
        // check, so it must not be null.
        std::shared_ptr<IAnalyticsConsumer> consumer;
        AnalyticsCategory category;
    };
    struct UserPropertyEntry {
        std::string name;
        AnalyticsParameter value;
        AnalyticsCategory category;
    };

    AnalyticsParameters userPropertiesFor(AnalyticsCategory category) const;
    AnalyticsParameters parametersFor(const AnalyticsEvent& event, AnalyticsCategory category) const;

    // In order of adding, which is also the order of delivery; adding a consumer twice delivers
    // events to it twice.
    std::vector<ConsumerEntry> consumers;
    std::vector<UserPropertyEntry> userPropertyEntries;
    AnalyticsParameters storedParameters;
    UserPropertiesProvider userPropertiesProvider;
};

} // namespace NX3
