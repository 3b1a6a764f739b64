#include "game/analytics/ProjectDelayedAnalyticsDelegate.h"

#include "game/analytics/IAnalyticsManager.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"

namespace mok2::analytics {

ProjectDelayedAnalyticsDelegate::ProjectDelayedAnalyticsDelegate(const std::shared_ptr<NX3::Services>& services)
    : services(services)
{
}

void ProjectDelayedAnalyticsDelegate::send(ZString* name, ZDictionary*)
{
    if (!name)
        return;
    NX3::AnalyticsEvent event;
    event.name = name->getUtf8String();
    send(event, NX3::defaultAnalyticsCategory);
}

void ProjectDelayedAnalyticsDelegate::send(const NX3::AnalyticsEvent& event, NX3::AnalyticsCategory category)
{
    const auto locator = services.lock();
    if (const auto manager = locator ? locator->get<NX3::IAnalyticsManager>() : nullptr)
        manager->logEvent(event, category);
}

} // namespace mok2::analytics
