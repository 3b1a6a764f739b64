#pragma once

#include "game/analytics/AnalyticsCategory.h"
#include "nxkit/core/Any.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace NX3 {

/// Text, bool, long long or double; back ends drop any other type, so counts
/// go in as long long (a plain int would be dropped).
using AnalyticsParameter = Any;
/// What a consumer receives.
using AnalyticsParameters = std::unordered_map<std::string, AnalyticsParameter>;
/// Values with the categories that may see them.
using CategorizedParameters = std::unordered_map<std::string, std::pair<AnalyticsCategory, AnalyticsParameter>>;

/// A named report; a plain value, moved or copied whole.
struct AnalyticsEvent {
    /// Walks an event's parameters, then its stored-parameter references.
    class Visitor {
    public:
        virtual void visitParameter(AnalyticsCategory category, const std::string& name, const AnalyticsParameter& value) = 0;
        virtual void visitStoredParameter(AnalyticsCategory category, const std::string& name) = 0;

    protected:
        ~Visitor() = default;
    };

    /// Replaces an earlier parameter of that name.
    void setParameter(const std::string& parameterName, AnalyticsParameter value, AnalyticsCategory category);
    void accept(Visitor& visitor) const;

    std::string name;
    CategorizedParameters parameters;
    /// Names of manager-stored values to attach, with the categories that may see them.
    std::unordered_map<std::string, AnalyticsCategory> storedParameters;
};

} // namespace NX3
