#include "game/app/ModuleInitializers.h"

#include "game/analytics/DelayedAnalyticsManager.h"
#include "game/analytics/ProjectDelayedAnalyticsDelegate.h"
#include "game/devtools/Menu.h"
#include "game/devtools/MenuEvents.h"
#include "game/devtools/ZNetMapLoader.h"
#include "game/effects/HatParts.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/State.h"
#include "game/features/customization/Configuration.h"
#include "game/features/customization/Manager.h"
#include "game/features/externalpurchases/DebugSection.h"
#include "game/features/externalpurchases/Supervisor.h"
#include "game/features/extralevels/Manager.h"
#include "game/features/extralevels/cloud/CloudDataChunk.h"
#include "game/features/personaloffer/Config.h"
#include "game/features/personaloffer/Product.h"
#include "game/features/personaloffer/State.h"
#include "game/features/rateme/CloudData.h"
#include "game/features/rateme/Config.h"
#include "game/features/rateme/State.h"
#include "game/features/timecounter/TimeCounter.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/online/ServerConfigManager.h"
#include "game/app/CoinFruitsDebugPage.h"
#include "game/app/ExtraLevelsDebugPage.h"
#include "game/app/PersonalOfferDebugPage.h"
#include "game/app/ProjectDebugMenuDelegate.h"
#include "game/app/RateMeDebugPage.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/MasterGameDesign.h"
#include "nxkit/app/Application.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/VolumeKeys.h"

namespace {

/// The registered menu; a module without it registers its services and skips its page.
std::shared_ptr<mok::debugmenu::Menu> menuOf(const std::shared_ptr<NX3::Services>& services, const char* page)
{
    auto menu = services->get<mok::debugmenu::Menu>();
    if (!menu)
        NX3::log(NX3::LogLevel::Error, "DebugMenu", "No developer menu for the page '%1'", page);
    return menu;
}

/// Made in place and registered under its own type.
template <typename T, typename... Args>
std::shared_ptr<T> registerNew(const std::shared_ptr<NX3::Services>& services, Args&&... args)
{
    auto service = std::make_shared<T>(std::forward<Args>(args)...);
    services->set<T>(service);
    return service;
}

} // namespace

namespace mok2 {

void initializeDebugMenu(const std::shared_ptr<NX3::Services>& services)
{
    registerNew<mok::debugmenu::Menu>(services, std::make_unique<ProjectDebugMenuDelegate>());
    MasterGameDesign::editorServer = [] { return ZNetMapLoader::create(); };
    // only a developer build hands the hardware volume keys to the menu's gesture
    if (!isDebugEnabled())
        return;
    // on the bus the menu listens on; a second menu replaces the first's forwarding
    static NX3::Subscription forwarding;
    forwarding = NX3::getEventBus()->subscribeVoid<NX3::Host::VolumeKeyPressed>(
        [](const NX3::Host::VolumeKeyPressed& press) {
            if (press.up)
                NX3::getEventBus()->post(mok::debugmenu::events::VolumeUp{});
            else
                NX3::getEventBus()->post(mok::debugmenu::events::VolumeDown{});
        });
}

void initializeDelayedAnalytics(const std::shared_ptr<NX3::Services>& services)
{
    // on a set clock (a headless run's --clock) the hold and the spacing of the reports follow the frames
    registerNew<mok::delayedanalytics::Manager>(
        services, std::make_unique<analytics::ProjectDelayedAnalyticsDelegate>(services, NX3::steadyOrSetNanoseconds),
        NX::Application::instance()->timers, NX3::steadyOrSetNanoseconds);
}

void initializeTimeCounter(const std::shared_ptr<NX3::Services>& services)
{
    registerNew<TimeCounter>(services, services);
}

} // namespace mok2

namespace mok2::rateme {

void initialize(const std::shared_ptr<NX3::Services>& services)
{
    registerNew<Config>(services);
    auto state = registerNew<State>(services);
    Mok2CloudAccessor::makeRateMeChunk = [] { return std::make_unique<CloudData>(); };
    if (const auto menu = menuOf(services, "RateMe"))
        addRateMeDebugPage(*menu, state);
}

} // namespace mok2::rateme

namespace mok2::personaloffer {

void initialize(const std::shared_ptr<NX3::Services>& services)
{
    registerNew<Config>(services);
    auto state = registerNew<State>(services);
    installStoreGrants();
    if (const auto menu = menuOf(services, "Personal Offer"))
        addPersonalOfferDebugPage(*menu, state, allProducts());
}

} // namespace mok2::personaloffer

namespace mok2::externalpurchases {

void initialize(const std::shared_ptr<NX3::Services>& services)
{
    registerNew<Supervisor>(services);
    if (const auto menu = menuOf(services, "InApp Status"))
        menu->addSection(DebugSection::create());
}

} // namespace mok2::externalpurchases

namespace mok2::coinfruits {

void initialize(const std::shared_ptr<NX3::Services>& services)
{
    auto state = registerNew<State>(services);
    auto configuration = registerNew<Configuration>(services);
    if (const auto menu = menuOf(services, "Coin Fruits"))
        addCoinFruitsDebugPage(*menu, configuration, state);
}

} // namespace mok2::coinfruits

namespace mok2::customization {

void initialize(const std::shared_ptr<NX3::Services>& services)
{
    const std::shared_ptr<Manager> manager = registerNew<Manager>(services);
    customizedHatPart = [manager](int32_t part) { return manager->createHatPart(part); };
    registerNew<Configuration>(services);
}

} // namespace mok2::customization

namespace mok2::extralevels {

void initialize(const std::shared_ptr<NX3::Services>& services)
{
    Configuration::addSection = [](ServerConfigManagerDelegate* section) {
        ServerConfigManager::instance()->addDelegate(section);
    };
    Configuration::removeSection = [](ServerConfigManagerDelegate* section) {
        ServerConfigManager::instance()->removeDelegate(section);
    };
    Mok2CloudAccessor::makeExtraLevelsChunk = [] { return std::make_unique<CloudDataChunk>(); };
    auto manager = registerNew<Manager>(services);
    if (const auto menu = menuOf(services, "Extra Levels Event"))
        addExtraLevelsDebugPage(*menu, manager);
}

} // namespace mok2::extralevels
