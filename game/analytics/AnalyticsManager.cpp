/*
 * Delivers each event to the consumers whose category shares a bit with the one it is logged
 * under. For each such consumer it builds a separate set of parameters and user properties,
 * filtered by that consumer's own category. Properties, stored values and the provider are read at
 * the moment of logging, so a change affects later events and not those already delivered.
 */
#include "game/analytics/AnalyticsManager.h"

#include "nxkit/core/Log.h"

namespace NX3 {

namespace {

/// Collects what one consumer's category may see of an event.
class MyVisitor : public AnalyticsEvent::Visitor {
public:
    explicit MyVisitor(AnalyticsCategory category) : category(category) { accepted.max_load_factor(1.0f); }

    void visitParameter(AnalyticsCategory parameterCategory, const std::string& name, const AnalyticsParameter& value) override
    {
        if (parameterCategory.matches(category))
            accepted[name] = value;
    }
    void visitStoredParameter(AnalyticsCategory parameterCategory, const std::string& name) override
    {
        if (parameterCategory.matches(category))
            acceptedStoredNames.push_back(name);
    }

    // The consumer's category, against which both visit methods test.
    AnalyticsCategory category;
    AnalyticsParameters accepted;
    std::vector<std::string> acceptedStoredNames;
};

} // namespace

AnalyticsManager::AnalyticsManager()
{
    storedParameters.max_load_factor(1.0f);
}

void AnalyticsManager::logEvent(const AnalyticsEvent& event, AnalyticsCategory category)
{
    // An index stays usable if a consumer adds another one during its call, where an iterator
    // could be invalidated. The size is read anew each round, so the newcomer is offered this
    // event too.
    for (size_t i = 0; i < consumers.size(); ++i) {
        // a copy, so a consumer stays alive through its own call
        const ConsumerEntry entry = consumers[i];
        if (!entry.category.matches(category))
            continue;
        const AnalyticsParameters userProperties = userPropertiesFor(entry.category);
        // Parameters are filtered by the consumer's mask, not the event's. With consumer mask 3
        // and event mask 1 the event is delivered, and a parameter with mask 2 goes along because
        // 2 & 3 is not 0.
        entry.consumer->logEvent(event.name, parametersFor(event, entry.category), userProperties);
    }
}

void AnalyticsManager::logEvent(const std::string& name, AnalyticsCategory category)
{
    AnalyticsEvent event;
    event.name = name;
    logEvent(event, category);
}

void AnalyticsManager::addConsumer(const std::shared_ptr<IAnalyticsConsumer>& consumer, AnalyticsCategory category)
{
    consumers.push_back({consumer, category});
}

void AnalyticsManager::addUserProperty(const std::string& name, const AnalyticsParameter& value, AnalyticsCategory category)
{
    // Entries with the same name are all kept, so a property can have different values for
    // different categories; where several match a consumer, the last added wins.
    userPropertyEntries.push_back({name, value, category});
}

void AnalyticsManager::setUserPropertiesProvider(UserPropertiesProvider provider)
{
    userPropertiesProvider = std::move(provider);
}

void AnalyticsManager::setStoredParameter(const std::string& name, const AnalyticsParameter& value)
{
    // Stored values have no category of their own; the event that refers to one decides who may
    // see it.
    storedParameters[name] = value;
}

void AnalyticsManager::setUserId(const std::string& userId, AnalyticsCategory category)
{
    // The id is not remembered, so a consumer added later does not get it from here.
    for (const ConsumerEntry& entry : consumers) {
        if (entry.category.matches(category))
            entry.consumer->setUserId(userId);
    }
}

AnalyticsParameters AnalyticsManager::userPropertiesFor(AnalyticsCategory category) const
{
    AnalyticsParameters userProperties;
    userProperties.max_load_factor(1.0f);
    for (const UserPropertyEntry& entry : userPropertyEntries) {
        if (entry.category.matches(category))
            userProperties[entry.name] = entry.value;
    }
    // Runs once for each matching consumer on every event, so it should be cheap. Its values
    // replace fixed properties of the same name.
    if (userPropertiesProvider) {
        for (const auto& [name, entry] : userPropertiesProvider()) {
            if (entry.first.matches(category))
                userProperties[name] = entry.second;
        }
    }
    return userProperties;
}

AnalyticsParameters AnalyticsManager::parametersFor(const AnalyticsEvent& event, AnalyticsCategory category) const
{
    MyVisitor visitor(category);
    event.accept(visitor);
    AnalyticsParameters parameters;
    parameters.max_load_factor(1.0f);
    for (const std::string& name : visitor.acceptedStoredNames) {
        const auto stored = storedParameters.find(name);
        if (stored == storedParameters.end()) {
            log(LogLevel::Error, LogTags::Analytics, "Trying to attach stored analytics parameter \"%1\" that doesn't exist", name);
            // The event still goes out without this value, and its own parameter of that name, if
            // visible, is used instead.
            continue;
        }
        parameters[name] = stored->second;
    }
    // a stored value wins over the event's own parameter of the same name
    for (const auto& [name, value] : visitor.accepted)
        parameters.emplace(name, value);
    return parameters;
}

} // namespace NX3
