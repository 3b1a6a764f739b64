/*
 * Reports sponsor art shown or pressed, and restored progress. The place decides both the type
 * name and the category, and sendSponsorshipReport uses that category for the parameters as well
 * as for the event. The hat takes another route: onHatShown posts a Shown event on the bus instead
 * of building a report.
 */
#include "game/analytics/AnalyticsEventNames.h"
#include "game/analytics/AnalyticsNames.h"
#include "game/analytics/AnalyticsSources.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/banners/SponsorshipEvents.h"
#include "nxkit/core/EventBus.h"

using namespace mok2::analytics;

namespace {
constexpr int32_t kHatPlace = 8;

// the hat is worn in the game itself, so its impressions go with the ordinary reports
NX3::AnalyticsCategory placeCategory(int32_t place)
{
    // Place 8 gives the default category; place 4, for example, gives the sponsorship one.
    return place == kHatPlace ? NX3::defaultAnalyticsCategory : sponsorshipAnalyticsCategory;
}
} // namespace

void AnalyticsSupervisor::onSponsorshipShown(int32_t place, int32_t bannerId)
{
    sendSponsorshipReport(SPONSORSHIP_OBJECT_SHOWN, sponsorshipPlaceName(place), std::to_string(bannerId), placeCategory(place));
}

void AnalyticsSupervisor::onSponsorshipPressed(int32_t place, int32_t bannerId)
{
    sendSponsorshipReport(SPONSORSHIP_OBJECT_PRESSED, sponsorshipPlaceName(place), std::to_string(bannerId), placeCategory(place));
}

void AnalyticsSupervisor::sendSponsorshipReport(const std::string& name, const std::string& type,
    const std::string& bannerId, NX3::AnalyticsCategory category)
{
    NX3::AnalyticsEvent event;
    event.name = name;
    event.setParameter("type", type, category);
    event.setParameter("banner_id", bannerId, category);
    sendAnalyticsEventWithParams(std::move(event), category);
}

void AnalyticsSupervisor::onHatShown()
{
    const AnalyticsSources& sources = analyticsSources();
    // A missing hook and a hook without a banner both give an empty optional, and then nothing is
    // posted.
    const std::optional<int32_t> bannerId = sources.sponsoredHatBannerId ? sources.sponsoredHatBannerId() : std::nullopt;
    // posted, not reported here: every listener of sponsorship impressions hears of the hat
    if (bannerId)
        NX3::getEventBus(services)->post(Events::Sponsorship::Shown{kHatPlace, *bannerId});
}

void AnalyticsSupervisor::onProgressRestored()
{
    // The event name says it all, so no parameters are set.
    NX3::AnalyticsEvent event;
    event.name = LAUNCH_PROGRESS_RESTORED;
    sendAnalyticsEventWithParams(std::move(event), NX3::defaultAnalyticsCategory);
}
