/*
 * Decides when queued reports may leave, marks the session-start report and forwards reports to
 * the analytics manager. Two bus events drive the state: a session start clears the mark and opens
 * a ten-second window, and an external purchase request inside that window sets the mark.
 * shouldHold and both amend methods then read it. Dictionary reports are converted to events
 * first, so both kinds leave through the same send.
 */
#include "game/analytics/ProjectDelayedAnalyticsDelegate.h"

#include "game/analytics/AnalyticsSources.h"
#include "game/analytics/IAnalyticsManager.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/core/ZValuable.h"
#include "nxkit/platform/ios/StoreEvents.h"

namespace mok2::analytics {

namespace {

// The LL suffix makes the product 64-bit; 10,000,000,000 would not fit in 32 bits.
constexpr int64_t kFeaturedIapWindowNanoseconds = 10LL * 1000000000;
const char* const kSessionStartedName = "LAUNCH_SESSION_STARTED";
const char* const kFromFeaturedIap = "from_featured_iap";

/// The value's own text; empty for anything that is not a text or a number.
std::string textOf(ZObject* object)
{
    // The cast gives null for a null object too, so a missing value also ends as an empty text.
    auto* value = dynamic_cast<ZValuable*>(object);
    ZString* text = value ? value->toString() : nullptr;
    return text ? text->getUtf8String() : std::string();
}

} // namespace

ProjectDelayedAnalyticsDelegate::ProjectDelayedAnalyticsDelegate(
    const std::shared_ptr<NX3::Services>& services, NX3::SteadyClock now)
    : DelegateWithStartupTimeout(std::move(now))
    , services(services)
{
    const std::shared_ptr<NX3::EventBus> bus = NX3::getEventBus(services);
    // Both handlers capture this, so the subscriptions must not outlive the delegate; the
    // destructor ends them.
    sessionStartSubscription = bus->subscribeVoid<Events::SessionStart>([this](const Events::SessionStart&) { onSessionStart(); });
    externalTransactionSubscription = bus->subscribeVoid<NX3::Events::ExternalTransactionRequestRecieved>(
        [this](const NX3::Events::ExternalTransactionRequestRecieved&) { onExternalTransactionRequest(); });
}

ProjectDelayedAnalyticsDelegate::~ProjectDelayedAnalyticsDelegate()
{
    externalTransactionSubscription.unsubscribe();
    sessionStartSubscription.unsubscribe();
}

void ProjectDelayedAnalyticsDelegate::onSessionStart()
{
    // A request that arrives before the session start leaves no mark, because the mark is cleared
    // here. A session starting at 100 s takes requests until just before 110 s.
    fromFeaturedIap = false;
    featuredIapDeadline = this->now() + kFeaturedIapWindowNanoseconds;
}

void ProjectDelayedAnalyticsDelegate::onExternalTransactionRequest()
{
    if (this->now() >= featuredIapDeadline)
        return;
    // The mark is set before the preferences are looked at, so the session counts as featured even
    // when nothing can be stored.
    fromFeaturedIap = true;
    Preferences* preferences = Preferences::instance;
    if (!preferences)
        return;
    ZString* stored = preferences->getStringForKey(PREFS_MEDIA_SOURCE, nullptr);
    // only the install's first session tells how it was acquired
    if (NX::iOSSessionHelper::isFirstSession() && (!stored || stored->getUtf8String().empty()))
        preferences->setStringForKey(ZString::createWithUtf8("from_featured_iap"), PREFS_MEDIA_SOURCE, false);
}

bool ProjectDelayedAnalyticsDelegate::shouldHold()
{
    const AnalyticsSources& sources = analyticsSources();
    // Without the hook the configuration counts as not received, which keeps the hold.
    const bool configReceived = sources.serverConfigReceived && sources.serverConfigReceived();
    // The hold ends here only when the window has passed, the session is marked and the
    // configuration is in. With a start at 100 s, a request at 104 s and the configuration at 106
    // s, it lasts through 110 s. An unmarked session gets true however long it runs.
    return featuredIapDeadline >= this->now() || !fromFeaturedIap || !configReceived;
}

// Changes the given dictionary in place and returns the same pointer; with a null dictionary
// nothing is added and null comes back.
ZDictionary* ProjectDelayedAnalyticsDelegate::amendParameters(ZString* name, ZDictionary* parameters)
{
    if (name && parameters && name->getUtf8String() == kSessionStartedName)
        parameters->setObjectForKey(
            ZString::createWithUtf8(fromFeaturedIap ? "true" : "false"), ZString::createWithUtf8(kFromFeaturedIap));
    return parameters;
}

void ProjectDelayedAnalyticsDelegate::amendEvent(NX3::AnalyticsEvent& event)
{
    if (event.name == kSessionStartedName)
        event.setParameter(kFromFeaturedIap, std::string(fromFeaturedIap ? "true" : "false"), NX3::defaultAnalyticsCategory);
}

void ProjectDelayedAnalyticsDelegate::send(ZString* name, ZDictionary* parameters)
{
    NX3::AnalyticsEvent event;
    event.name = name ? name->getUtf8String() : std::string();
    if (parameters) {
        ZArray<ZObject>* keys = parameters->allKeys();
        for (int32_t i = 0; i < keys->count(); ++i) {
            ZObject* key = keys->objectAtIndex(i);
            event.setParameter(textOf(key), textOf(parameters->objectForKey(key)), NX3::defaultAnalyticsCategory);
        }
    }
    send(event, NX3::defaultAnalyticsCategory);
}

void ProjectDelayedAnalyticsDelegate::send(const NX3::AnalyticsEvent& event, NX3::AnalyticsCategory category)
{
    // The manager is looked up on every send; if there is none, the report is dropped.
    if (auto manager = services->get<NX3::IAnalyticsManager>())
        manager->logEvent(event, category);
}

} // namespace mok2::analytics
