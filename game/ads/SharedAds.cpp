/*
 * Connects the ad logic and the ad systems to the game. setupAdLogic() builds the logic and
 * subscribes to the application's bus and to the bus of each interstitial system;
 * setAdLogicHandlers() then supplies the actions that show ads. When the logic picks an action,
 * its handler looks up the system, checks readiness and launches a show whose payload carries an
 * ads context. The system's own events bring that payload back, and the handlers here repost it to
 * the game as pressed or watched events. Logic and systems live in function-local statics, which
 * reset() empties.
 */
#include "game/ads/SharedAds.h"

#include "game/ads/InterstitialAdLogic.h"
#include "game/ads/Mok2AdLogicSettings.h"
#include "game/ads/StaticInterstitialUiDelegate.h"
#include "game/banners/RegularBannerUiDelegate.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/BuildTable.h"
#include "game/shell/CoppaEvents.h"
#include "nxad/AdsEvents.h"
#include "nxad/BmsInterstitialProvider.h"
#include "nxad/DfpInterstitialProvider.h"
#include "nxad/DfpRegularBannerProvider.h"
#include "nxad/InterstitialLauncher.h"
#include "nxad/RhythmicAdLogic.h"
#include "nxkit/app/DesktopInputManager.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/bms/BannerData.h"
#include "nxkit/bms/GameParameter.h"
#include "nxkit/bms/IConfiguration.h"
#include "nxkit/bms/IInterstitialManager.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace {

// A null table entry reads as an empty string, because a std::string must not be built from a null
// pointer.
std::string entry(int index)
{
    return buildTable[index] ? buildTable[index] : "";
}

// Empty until setupAdLogic() fills it and again after reset(), so users go through adLogic() and
// check for null.
std::unique_ptr<SharedAds::AdLogic>& logicHolder()
{
    static std::unique_ptr<SharedAds::AdLogic> logic;
    return logic;
}

// Keeps a reference of its own to the factory given to the interstitial manager, until reset()
// drops it.
std::shared_ptr<mok2::bms::StaticInterstitialUiDelegateFactory>& staticViewFactory()
{
    static std::shared_ptr<mok2::bms::StaticInterstitialUiDelegateFactory> factory;
    return factory;
}

/// The process-wide systems, each made on first use.
struct AdSystems {
    std::shared_ptr<nxad::AdBannerSystem> regular;
    std::shared_ptr<nxad::InterstitialSystem> video;
    std::shared_ptr<nxad::InterstitialSystem> still;
    std::shared_ptr<nxad::InterstitialSystem> betweenLevels;
    std::shared_ptr<nxad::InterstitialSystem> afterLoad;
};

AdSystems& adSystems()
{
    static AdSystems systems;
    return systems;
}

// Fills `slot` on the first call and returns the same system afterwards. Setting a slot to null,
// as reset() does, makes the next call build a new system.
template <class System, class Make>
std::shared_ptr<System> madeOnce(std::shared_ptr<System>& slot, Make make)
{
    if (!slot)
        slot = make();
    return slot;
}

// Reads two neighbouring table entries, the one at `phoneEntry` and the one right after it, so the
// pair must stay adjacent in the build table.
std::shared_ptr<nxad::InterstitialSystem> dfpSystem(int phoneEntry)
{
    return std::make_shared<nxad::InterstitialSystem>(wrapWithCoppaCondition<nxad::Interstitial>(
        std::make_unique<nxad::DfpInterstitialProvider>(entry(phoneEntry), entry(phoneEntry + 1))));
}

std::shared_ptr<nxad::InterstitialSystem> bmsSystem(NX3::Bms::InterstitialLocation location)
{
    return std::make_shared<nxad::InterstitialSystem>(wrapWithCoppaCondition<nxad::Interstitial>(
        std::make_unique<nxad::BmsInterstitialProvider>(NX3::Services::instance(), location)));
}

void debugAds(const std::string& message)
{
    NX3::log(NX3::LogLevel::Debug, "", message);
}

// Null when the description holds something other than banner data, which is how the callers tell
// a banner-management creative from other ads.
std::shared_ptr<NX3::Bms::BannerData> bannerOf(const NX3::Any& description)
{
    const auto* banner = description.get<std::shared_ptr<NX3::Bms::BannerData>>();
    return banner ? *banner : nullptr;
}

/// The show's context with the banner-management creative's id and kind, when the
/// payload carried a context at all.
std::optional<Events::AdsContext> repostedContext(const NX3::Any& payload, const NX3::Any& description)
{
    const auto* carried = payload.get<Events::AdsContext>();
    if (!carried)
        return std::nullopt;
    // Works on a copy: the payload is const, and type, location and reason pass through as they
    // were set at the launch.
    Events::AdsContext context = *carried;
    if (const std::shared_ptr<NX3::Bms::BannerData> banner = bannerOf(description)) {
        context.bannerId = banner->id;
        // 1 is cross-promotion, 2 sponsorship and 3 any other kind of banner.
        context.bannerKind = banner->kind == NX3::Bms::BannerData::Kind::CrossPromo  ? 1
                           : banner->kind == NX3::Bms::BannerData::Kind::Sponsorship ? 2
                                                                                      : 3;
    } else {
        // 0 marks an ad without banner data; `bannerId` keeps the value it was launched with.
        context.bannerKind = 0;
    }
    return context;
}

// `Event` must derive from Events::AdsContext. Just that base part is assigned, so fields the
// event adds keep their defaults.
template <typename Event>
void postContext(const Events::AdsContext& context)
{
    Event event;
    static_cast<Events::AdsContext&>(event) = context;
    NX3::getEventBus()->post(event);
}

// Reposting and opening the link are independent: a press whose payload has no context still opens
// the banner's link, and an ad without banner data is reported but opens nothing here.
void onPressed(const nxad::events::Pressed& event)
{
    if (const std::optional<Events::AdsContext> context = repostedContext(event.payload, event.description))
        postContext<Events::AdsAdPressed>(*context);
    const std::shared_ptr<NX3::Bms::BannerData> banner = bannerOf(event.description);
    if (!banner)
        return;
    const std::string link = banner->url.toString();
    // rfind() from position 0 tests the prefix alone. "lk:shop" is posted as an internal link,
    // while "lk:app:shop" and an ordinary web address go to the platform.
    if (link.rfind("lk:", 0) == 0 && link.rfind("lk:app:", 0) != 0)
        NX3::getEventBus()->post(Events::OpenInternalLink {link});
    else
        ZNative::openExternalLink(ZString::createWithStdString(link));
}

// Pairs with onShown(), which starts the music again; both tolerate a missing sound manager.
void onWillBeShown(const nxad::events::WillBeShown&)
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->stopMusic();
}

void onShown(const nxad::events::Shown& event)
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->replayMusic();
    NX::DesktopInputManager::instance().cancelAllTouches();
    // an ad closed before its end counts as watched too
    if (const std::optional<Events::AdsContext> context = repostedContext(event.payload, event.description))
        postContext<Events::AdsAdWatched>(*context);
}

// Runs at set-up and again when an age is selected, because the answer to isUserUnderage() can
// change in between.
void updateChildDirected(const std::shared_ptr<NX3::Services>& services)
{
    if (const auto settings = services->get<nxad::AdSettings>())
        settings->setChildDirected(isUserUnderage());
}

// Walking interstitialSystems() also makes any system that does not exist yet. Until an age is
// stored the condition around each provider fails the requests, so this runs again once the age is
// selected.
void preloadAll()
{
    for (nxad::InterstitialSystem* system : SharedAds::interstitialSystems())
        system->preload();
}

// True when three things meet: no connection, a registered configuration and a parameter that
// reads false. The parameter defaults to true, so leaving it out permits the show.
bool offlineCrossPromoRefused()
{
    if (ZNative::isInternetReachable())
        return false;
    const auto configuration = NX3::Services::instance()->get<NX3::Bms::IConfiguration>();
    return configuration
        && !NX3::Bms::bmsGameParameterBool(*configuration, NX3::Bms::GameParameter::ShowOfflineCrossPromo, true);
}

/// One show action: the system, the payload it shows with and its log lines.
struct ShowRow {
    nxad::AdAction action;
    // A function rather than a system, so the static table creates nothing and a handler that runs
    // after reset() gets the new system.
    std::shared_ptr<nxad::InterstitialSystem> (*system)();
    // May be null, in which case the start of the show is not logged.
    const char* starting = nullptr;
    int32_t type = 0;
    // Every row needs this text: it is logged without a null check, and debugAds() turns it into a
    // std::string.
    const char* notReady = nullptr;
    bool crossPromo = false;
};

// The result owns copies of the row and the completion, so it depends on neither the table nor the
// caller's function object. `lastShow` is shared between copies of the handler, so they all refer
// to the same latest show.
SharedAds::AdLogic::Handler makeShowHandler(const ShowRow& row, const std::function<void()>& completion)
{
    // the last launched show's handle: dropping the handler (its last copy) ends that show's callbacks
    auto lastShow = std::make_shared<NX3::Subscription>();
    return [row, completion, lastShow]() {
        const std::shared_ptr<nxad::InterstitialSystem> system = row.system();
        // Both refusals return NotPerformed before anything is launched, so `completion` does not
        // run for them and an earlier show's handle stays in place.
        if (!system->isReady()) {
            debugAds(row.notReady);
            return SharedAds::AdLogic::NotPerformed;
        }
        if (row.crossPromo && offlineCrossPromoRefused()) {
            debugAds("We are offline and BMS doesn't allow us to show crosspromo while offline.");
            return SharedAds::AdLogic::NotPerformed;
        }
        if (row.starting)
            debugAds(row.starting);
        Events::AdsContext context;
        context.type = row.type;
        context.location = 5;
        nxad::InterstitialLauncher launcher(system.get());
        // Captured by value because the callback runs when the show ends, long after this handler
        // has returned. An empty completion is allowed.
        launcher.setOnFinished([completion](const NX3::Any&) {
            if (completion)
                completion();
        });
        launcher.setPayload(NX3::Any(context));
        *lastShow = launcher.show();
        return SharedAds::AdLogic::Performed;
    };
}

// The fourth value becomes the context's type. InterstitialAdLogic counts types 1 and 2 as watched
// interstitials, so the cross-promotion row's 3 must stay distinct from them.
const ShowRow kShowRows[] = {
    {nxad::AdAction::ShowVideo, SharedAds::videoInterstitialSystem, "Showing video ad...", 2,
        "Video ad is not ready.", false},
    {nxad::AdAction::ShowStatic, SharedAds::staticInterstitialSystem, "Showing static interstitial ad...", 1,
        "Static interstitial ad is not ready.", false},
    {nxad::AdAction::ShowCrossPromo, SharedAds::betweenLevelsBannerInterstitialSystem, nullptr, 3,
        "There is no crosspromo banner.", true},
};

} // namespace

namespace SharedAds {

// Order matters: child-directed state and targeting are set on the ad settings before an event can
// trigger a preload, and the logic exists before the session handler can ask for it.
void setupAdLogic(const std::shared_ptr<NX3::Services>& services)
{
    staticViewFactory() = std::make_shared<mok2::bms::StaticInterstitialUiDelegateFactory>();
    if (const auto manager = services->get<NX3::Bms::IInterstitialManager>())
        manager->setUiDelegateFactory(staticViewFactory());
    setTargetParameters(services);

    logicHolder() = std::make_unique<nxad::RhythmicAdLogic>(
        std::make_shared<Mok2CommonAdLogicSettings>(), std::make_shared<Mok2RhythmicAdLogicSettings>());
    // Registered here and absent from `kShowRows`, so setting or clearing the show handlers never
    // touches preloading.
    logicHolder()->setHandler(nxad::AdAction::PreloadAds, [] {
        preloadAll();
        return AdLogic::Performed;
    });
    updateChildDirected(services);
    // the gate outlives an application ended in the process: a launch begins with nothing watched
    InterstitialAdLogic::instance().restart();

    // these subscriptions stay for the life of the process
    const std::shared_ptr<NX3::EventBus> bus = NX3::getEventBus(services);
    // Looks the logic up when the event arrives instead of capturing it, so a session that starts
    // after reset() finds null and does nothing.
    bus->subscribeVoid<Events::SessionStart>([](const Events::SessionStart&) {
           if (AdLogic* logic = adLogic())
               logic->handle(nxad::AdEvent::NewSession);
       }).detach();
    // The child-directed flag is updated first, so the requests made by the preload already go out
    // under the selected age.
    bus->subscribeVoid<mok2::coppa::events::AgeSelected>([services](const mok2::coppa::events::AgeSelected&) {
           updateChildDirected(services);
           preloadAll();
       }).detach();
    // the systems outlive the services; a playable's server runs on the thread manager's worker, which
    // waits for it when the services go, so the shows end first
    bus->subscribeVoid<NX3::Events::ApplicationWillTerminate>([](const NX3::Events::ApplicationWillTerminate&) {
           for (nxad::InterstitialSystem* system : interstitialSystems())
               system->discard();
       }).detach();
    // Asking for the buses makes all four systems. The handlers belong to these particular buses:
    // systems built after reset() have new ones and stay unconnected until setupAdLogic() runs
    // again.
    for (NX3::EventBus* systemBus : interstitialEventBuses()) {
        systemBus->subscribeVoid<nxad::events::Pressed>(onPressed).detach();
        systemBus->subscribeVoid<nxad::events::WillBeShown>(onWillBeShown).detach();
        systemBus->subscribeVoid<nxad::events::Shown>(onShown).detach();
    }
}

// With ads disabled or no logic this returns without registering anything; handlers set earlier
// remain and `completion` is not called.
void setAdLogicHandlers(const std::function<void()>& completion)
{
    if (!areAdsEnabled() || !adLogic())
        return;
    for (const ShowRow& row : kShowRows)
        adLogic()->setHandler(row.action, makeShowHandler(row, completion));
}

// Clearing also releases the handler's `lastShow`, so a show still on screen no longer reports its
// end to the completion.
void clearAdLogicHandlers()
{
    if (!adLogic())
        return;
    for (const ShowRow& row : kShowRows)
        adLogic()->setHandler(row.action, nullptr);
}

// The pointer is borrowed from the holder and dangles after reset(), so fetch it anew for each
// use.
AdLogic* adLogic()
{
    return logicHolder().get();
}

// Reads the slots directly, because interstitialSystems() would first create the missing systems
// just to discard them.
void reset()
{
    AdSystems& systems = adSystems();
    // a show still running ends with its system, as at the application's end
    for (const std::shared_ptr<nxad::InterstitialSystem>& system :
        {systems.video, systems.still, systems.betweenLevels, systems.afterLoad}) {
        if (system)
            system->discard();
    }
    // the banner system stays: the banner controller holds it for the process
    systems.video = nullptr;
    systems.still = nullptr;
    systems.betweenLevels = nullptr;
    systems.afterLoad = nullptr;
    logicHolder().reset();
    staticViewFactory().reset();
}

// Passes the function itself, not its present result, so the targeting can follow a later change
// of age.
void setTargetParameters(const std::shared_ptr<NX3::Services>& services)
{
    if (const auto settings = services->get<nxad::AdSettings>())
        settings->setTargetingProvider(coppaTargeting);
}

nxad::Targeting coppaTargeting()
{
    // The age check is skipped while there are no preferences, and the targeting is then empty
    // instead of claiming "0".
    if (!Preferences::instance)
        return {};
    return {{"COPPA", isUserUnderage() ? "1" : "0"}};
}

// The one system here that reset() leaves in its slot, so later calls return the same object for
// the life of the process.
std::shared_ptr<nxad::AdBannerSystem> regularBannerSystem()
{
    return madeOnce(adSystems().regular, [] {
        return std::make_shared<nxad::AdBannerSystem>(
            wrapWithCoppaCondition<nxad::AdBanner>(std::make_unique<nxad::DfpRegularBannerProvider>(
                entry(BT_PHONE_BANNER_UNIT), entry(BT_PHONE_BANNER_UNIT + 1), std::make_shared<RegularBannerUiDelegateFactory>())));
    });
}

std::shared_ptr<nxad::InterstitialSystem> videoInterstitialSystem()
{
    return madeOnce(adSystems().video, [] { return dfpSystem(BT_PHONE_VIDEO_UNIT); });
}

std::shared_ptr<nxad::InterstitialSystem> staticInterstitialSystem()
{
    return madeOnce(adSystems().still, [] { return dfpSystem(BT_PHONE_INTERSTITIAL_UNIT); });
}

std::shared_ptr<nxad::InterstitialSystem> betweenLevelsBannerInterstitialSystem()
{
    return madeOnce(adSystems().betweenLevels, [] { return bmsSystem(NX3::Bms::InterstitialLocation::BetweenLevels); });
}

std::shared_ptr<nxad::InterstitialSystem> afterLoadBannerInterstitialSystem()
{
    return madeOnce(adSystems().afterLoad, [] { return bmsSystem(NX3::Bms::InterstitialLocation::AfterLoad); });
}

// Makes whichever systems are missing. The raw pointers are valid while the slots hold the
// systems, so they must not be kept across reset().
std::vector<nxad::InterstitialSystem*> interstitialSystems()
{
    return {videoInterstitialSystem().get(), staticInterstitialSystem().get(),
        betweenLevelsBannerInterstitialSystem().get(), afterLoadBannerInterstitialSystem().get()};
}

// Each bus is a part of its system and shares its lifetime, so these pointers too end with
// reset().
std::vector<NX3::EventBus*> interstitialEventBuses()
{
    std::vector<NX3::EventBus*> buses;
    for (nxad::InterstitialSystem* system : interstitialSystems())
        buses.push_back(&system->getEventBus());
    return buses;
}

} // namespace SharedAds
