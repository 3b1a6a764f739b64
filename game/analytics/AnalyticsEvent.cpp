/*
 * Keeps parameters by name with their categories and hands them to a visitor; both maps are
 * unordered, so a visitor must not rely on the order of names.
 */
#include "game/analytics/AnalyticsEvent.h"

namespace NX3 {

void AnalyticsEvent::setParameter(const std::string& parameterName, AnalyticsParameter value, AnalyticsCategory category)
{
    parameters[parameterName] = {category, std::move(value)};
}

void AnalyticsEvent::accept(Visitor& visitor) const
{
    for (const auto& [parameterName, entry] : parameters)
        visitor.visitParameter(entry.first, parameterName, entry.second);
    for (const auto& [storedName, category] : storedParameters)
        visitor.visitStoredParameter(category, storedName);
}

} // namespace NX3
