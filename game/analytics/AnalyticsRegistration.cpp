/*
 * Connects the analytics services at start-up, in a fixed order: upload settings, the per-frame
 * upload step, the manager as a service, then a consumer for each category. Keys and names come
 * from the build table through one helper that turns an absent slot into empty text. The version
 * text comes from the report sources, so that entry has to be set before registration runs.
 */
#include "game/analytics/AnalyticsRegistration.h"

#include "game/analytics/AmplitudeAnalyticsConsumer.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsSources.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/analytics/FlurryAnalyticsConsumer.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/BuildTable.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/EventAnalyticsClient.h"
#include "nxkit/platform/host/TrustedAuthorities.h"

// looked up in this order, so the masks are the same on every run
const NX3::AnalyticsCategory sponsorshipAnalyticsCategory = NX3::AnalyticsCategory::named("Sponsorship");
const NX3::AnalyticsCategory noneAnalyticsCategory = NX3::AnalyticsCategory::named("None");

namespace {

std::string entry(int index)
{
    // Building a std::string from a null pointer is undefined, so a null slot becomes empty text,
    // which the sponsorship check below can test.
    return buildTable[index] ? buildTable[index] : "";
}

} // namespace

void registerAnalyticsServices(const std::shared_ptr<NX3::Services>& services)
{
    NX3::Host::EventAnalyticsClient::configureUpload({getAnalyticsEndpoint(), NX3::Host::trustedAuthorityFile()});
    // once per frame on the bus's whole life: the uploads only post when a batch is due
    NX3::getEventBus(services)
        ->subscribeVoid<NX3::Events::ApplicationDidRunFrame>(
            [](const NX3::Events::ApplicationDidRunFrame&) { NX3::Host::EventAnalyticsClient::updateUploads(); })
        .detach();
    auto manager = std::make_shared<NX3::AnalyticsManager>();
    // Services and the local pointer share one manager, so consumers added below also reach
    // holders that fetched the interface earlier.
    services->set<NX3::IAnalyticsManager>(manager);

    manager->addConsumer(std::make_shared<NX3::AmplitudeAnalyticsConsumer>(entry(BT_ANALYTICS_KEY), ""),
        NX3::defaultAnalyticsCategory);
    const std::string sponsorshipKey = entry(BT_SPONSORSHIP_ANALYTICS_KEY);
    const std::string sponsorshipName = entry(BT_SPONSORSHIP_ANALYTICS_NAME);
    // Key and name go together: with just one of them present, no consumer is added and no trace
    // line is written.
    if (!sponsorshipKey.empty() && !sponsorshipName.empty()) {
        manager->addConsumer(std::make_shared<NX3::AmplitudeAnalyticsConsumer>(sponsorshipKey, sponsorshipName),
            sponsorshipAnalyticsCategory);
        NX3::log(NX3::LogLevel::Trace, "Analytics", "Extra Amplitude SDK instance initialized: '%1'.", sponsorshipName);
    }
    const mok2::analytics::AnalyticsSources& sources = mok2::analytics::analyticsSources();
    // The version is read once, here; an entry set later does not change what this consumer was
    // given.
    manager->addConsumer(std::make_shared<NX3::FlurryAnalyticsConsumer>(
                             entry(BT_SECOND_ANALYTICS_KEY), sources.appVersion ? sources.appVersion() : std::string()),
        noneAnalyticsCategory);
}
