/*
 * Listens to the game's events, builds reports and hands them to the delayed-analytics manager,
 * which decides when they leave. `init` connects the bus to the handlers, the two send methods
 * fill the queues, and `setup` separately lets the analytics manager ask this object for the user
 * properties. The stored count of started levels outlives a run and decides whether an ad report
 * names a level. Bus and provider callbacks hold a raw pointer to the supervisor, so they must not
 * outlast it.
 */
#include "game/analytics/AnalyticsSupervisor.h"

#include "game/analytics/AnalyticsNames.h"
#include "game/analytics/DelayedAnalyticsManager.h"
#include "game/analytics/IAnalyticsManager.h"
#include "game/banners/SponsorshipEvents.h"
#include "game/online/CloudEvents.h"
#include "game/online/SocialEvents.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/EconomyEvents.h"
#include "game/shell/GameEvents.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/HatEvents.h"
#include "nxad/AdsEvents.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IKeyValueStorage.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZDictionary.h"

namespace {

// the ad context's type and banner kind are the reports' kind and source
AdFacts adFacts(const Events::AdsContext& context)
{
    return AdFacts{.kind = context.type,
                   .location = context.location,
                   .reason = context.reason,
                   .rewarded = context.rewarded,
                   .bannerId = context.bannerId,
                   .source = context.bannerKind};
}

} // namespace

int32_t StoredCounter::get() const
{
    return storage ? storage->getInt(key, 0) : 0;
}

void StoredCounter::set(int32_t value) const
{
    if (storage)
        storage->setInt(key, value);
}

namespace {

// kept for the process: handlers may run until the very end
AnalyticsSupervisor*& supervisorSlot()
{
    static AnalyticsSupervisor* supervisor = nullptr;
    return supervisor;
}

} // namespace

AnalyticsSupervisor* AnalyticsSupervisor::instance()
{
    AnalyticsSupervisor*& supervisor = supervisorSlot();
    // The slot is filled only after `init` returns, so nothing run by `init` may call `instance`;
    // it would find the slot still empty and make a second supervisor.
    if (!supervisor)
        supervisor = (new AnalyticsSupervisor(NX3::Services::instance()))->init();
    return supervisor;
}

// Pointers taken from `instance` are dead after this call, so ask again instead of keeping one.
// The provider goes with the old supervisor, and the next one installs none until `setup` is
// called on it.
void AnalyticsSupervisor::reset()
{
    delete supervisorSlot();
    supervisorSlot() = nullptr;
}

// In the initialisers `services` means the parameter, not the member: the counters are declared
// first and so are built before the member holds anything.
AnalyticsSupervisor::AnalyticsSupervisor(const std::shared_ptr<NX3::Services>& services)
    : levelsStartedInSession{services->get<NX3::IKeyValueStorage>(), "mok2.analytics.LevelsStartedInSession"}
    , levelsStartedTotal{services->get<NX3::IKeyValueStorage>(), "mok2.analytics.LevelsStartedTotal"}
    , services(services)
{
}

// Each call adds the whole set of subscriptions again, so a second call would have every event
// handled twice.
AnalyticsSupervisor* AnalyticsSupervisor::init()
{
    const std::shared_ptr<NX3::EventBus> bus = NX3::getEventBus(services);
    addSubscription(bus->subscribeVoid<Events::AdsAdWatched>([this](const Events::AdsAdWatched& e) { onAdWatched(adFacts(e)); }));
    addSubscription(bus->subscribeVoid<Events::AdsAdPressed>([this](const Events::AdsAdPressed& e) { onAdPressed(adFacts(e)); }));
    addSubscription(bus->subscribeVoid<Events::SessionStart>([this](const Events::SessionStart& e) { onSessionStart(e); }));
    addSubscription(bus->subscribeVoid<Events::SessionFinish>([this](const Events::SessionFinish& e) { onSessionFinish(e); }));
    addSubscription(bus->subscribeVoid<Events::Game::LevelStarted>([this](const Events::Game::LevelStarted&) { onLevelStarted(); }));
    addSubscription(bus->subscribeVoid<Events::Game::LevelWon>([this](const Events::Game::LevelWon& e) { onLevelWon(e.outcome); }));
    addSubscription(bus->subscribeVoid<Events::Game::LevelCompleted>(
        [this](const Events::Game::LevelCompleted& e) { onLevelCompleted(e.result, e.startKind, e.ropesCut); }));
    addSubscription(bus->subscribeVoid<mok2::events::EnergyAdded>(
        [this](const mok2::events::EnergyAdded& e) { onEnergyAdded(e.added, e.poolSize, e.reason); }));
    addSubscription(bus->subscribeVoid<Events::FacebookConnected>(
        [this](const Events::FacebookConnected& e) { onFacebookConnected(e.source); }));
    addSubscription(bus->subscribeVoid<Events::CoinsGained>([this](const Events::CoinsGained& e) { onCoinsGained(e); }));
    addSubscription(bus->subscribeVoid<Events::CoinsSpent>([this](const Events::CoinsSpent& e) { onCoinsSpent(e); }));
    addSubscription(bus->subscribeVoid<Events::CoinsLack>([this](const Events::CoinsLack& e) { onCoinsLack(e); }));
    addSubscription(bus->subscribeVoid<Events::BoostersGained>(
        [this](const Events::BoostersGained& e) { onBoostersGained(e.type, e.amount, e.reason); }));
    addSubscription(bus->subscribeVoid<Events::BoostersSpent>(
        [this](const Events::BoostersSpent& e) { onBoostersSpent(e.type, {e.pack, e.level}, e.gameMode); }));
    addSubscription(bus->subscribeVoid<Events::BoostersLack>(
        [this](const Events::BoostersLack& e) { onBoostersLack(e.type, {e.pack, e.level}, e.gameMode); }));
    addSubscription(bus->subscribeVoid<Events::InAppPurchaseContentProvided>(
        [this](const Events::InAppPurchaseContentProvided& e) {
            // One event type serves both cases, so this flag alone keeps a restore from being
            // reported as a purchase.
            if (e.restored)
                onInAppPurchaseRestored(e.productId, e.kind);
            else
                onInAppPurchaseContentProvided(e.productId, e.kind);
        }));
    addSubscription(bus->subscribeVoid<Events::Sponsorship::Shown>(
        [this](const Events::Sponsorship::Shown& e) { onSponsorshipShown(e.place, e.bannerId); }));
    addSubscription(bus->subscribeVoid<Events::Sponsorship::Pressed>(
        [this](const Events::Sponsorship::Pressed& e) { onSponsorshipPressed(e.place, e.bannerId); }));
    addSubscription(bus->subscribeVoid<mok2::hats::events::Shown>([this](const mok2::hats::events::Shown&) { onHatShown(); }));
    addSubscription(bus->subscribeVoid<mok2::cloud::events::ProgressRestored>(
        [this](const mok2::cloud::events::ProgressRestored&) { onProgressRestored(); }));
    return this;
}

AnalyticsSupervisor::~AnalyticsSupervisor()
{
    // the provider reads this supervisor
    if (providerInstalled) {
        // An empty function replaces the lambda of `setup`, which would otherwise be called on a
        // destroyed object. The flag keeps a supervisor that never installed a provider from
        // clearing another's.
        if (auto manager = services->get<NX3::IAnalyticsManager>())
            manager->setUserPropertiesProvider({});
    }
}

// With no analytics manager registered nothing is installed and the flag stays false, so this can
// be called again once the service exists.
void AnalyticsSupervisor::setup()
{
    if (auto manager = services->get<NX3::IAnalyticsManager>()) {
        manager->setUserPropertiesProvider([this] { return userProperties(); });
        providerInstalled = true;
    }
}

void AnalyticsSupervisor::sendAnalyticsEvent(ZString* const& name, const std::function<void(ZDictionary*)>& filler)
{
    ZDictionary* parameters = ZDictionary::create();
    // The filler runs before the manager is looked up, so its side effects happen even when there
    // is no manager and the report is dropped.
    if (filler)
        filler(parameters);
    if (auto manager = services->get<mok::delayedanalytics::Manager>())
        manager->add(name, parameters);
}

void AnalyticsSupervisor::sendAnalyticsEventWithParams(NX3::AnalyticsEvent&& event, NX3::AnalyticsCategory category)
{
    if (auto manager = services->get<mok::delayedanalytics::Manager>())
        manager->add(std::move(event), category);
}

NX3::AnalyticsEvent AnalyticsSupervisor::makeAdAnalyticsEvent(const std::string& name, const AdFacts& ad)
{
    const NX3::AnalyticsCategory category = NX3::defaultAnalyticsCategory;
    NX3::AnalyticsEvent event;
    event.name = name;
    event.setParameter("type", mok2::analytics::adKindName(ad.kind), category);
    event.setParameter("location", mok2::analytics::adLocationName(ad.location), category);
    event.setParameter("reason", mok2::analytics::adReasonName(ad.reason), category);
    // A stored total of 0 means no level was ever started, so there is no last level to name; from
    // 1 on, pack and level are added, also after a restart of the program.
    if (levelsStartedTotal.get() >= 1) {
        const LevelRef last = getLastPlayedPackAndLevel();
        event.setParameter("pack", static_cast<long long>(last.pack), category);
        event.setParameter("level", static_cast<long long>(getLevelNumber(last)), category);
    }
    // Kind 2 is a video. Building the event is what raises the count, so each call with this kind
    // adds one, whether or not the event is sent later; the user properties report it as
    // `video_ads_watched`.
    if (ad.kind == 2) {
        incrementPrefsCounter(VIDEO_ADS_WATCHED);
        event.setParameter("rewarded", ad.rewarded, category);
    }
    if (!ad.bannerId.empty())
        event.setParameter("banner_id", ad.bannerId, category);
    return event;
}
