/*
 * Fills the service container at launch in two passes, first the framework's services and then the
 * product's modules. The steps share the passed container, so a later one can fetch what an
 * earlier one registered, and the order of calls matters. Keys and identifiers come from the build
 * table, where an entry may be null. Each step also leaves its name in a process-wide trail, which
 * shows how far a launch got. The container pointer is used without a check and must not be null.
 */
#include "game/shell/upper/ProductServices.h"

#include "game/analytics/AnalyticsRegistration.h"
#include "game/devtools/AdsSection.h"
#include "game/shell/upper/ModuleInitializers.h"
#include "game/shell/EarlyServices.h"
#include "game/shell/FrameworkServices.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/EventBusScheduler.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/LowMemoryListener.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxad/AdSettings.h"
#include "nxad/SupersonicInitializer.h"
#include "game/shell/BuildTable.h"
#include "nxkit/core/Log.h"
#include "nxkit/platform/ios/HalvoInfoPresenter.h"
#include "nxkit/platform/ios/HockeyApp.h"
#include "nxkit/platform/ios/HockeyAppFrameworkStuff.h"
#include "nxkit/platform/ios/IosNetworkManager.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/FontTextureManager.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "nxkit/ui/TextureRebindingTracker.h"

namespace {

void step(const char* name)
{
    // Callers record the name before doing the work, so if a launch stops midway the last entry
    // names the step it was in.
    mok2::registrationTrail().emplace_back(name);
}

void initPreferences(const std::shared_ptr<NX3::Services>& services)
{
    step("preferences");
    // Preferences already in the container are kept. A new object is reference counted, so the
    // shared pointer's deleter calls release() instead of delete.
    if (!services->get<Preferences>())
        services->set<Preferences>(std::shared_ptr<Preferences>((new Preferences())->init(),
                                                                [](Preferences* p) { p->release(); }));
}

/// The ad settings, with the mediation network's key from the build table.
void initAdSettings(const std::shared_ptr<NX3::Services>& services)
{
    step("ad settings");
    // Has to come first: the settings fetched two lines below are used without a null check.
    nxad::registerAdSettings(services);
    const char* key = buildTable[BT_MEDIATION_APP_KEY];
    // A null table entry becomes an empty string, so the setter is called either way.
    services->get<nxad::AdSettings>()->setMediationAppKey(key ? key : "");
}

void initMediation(const std::shared_ptr<NX3::Services>& services)
{
    step("mediation network");
    nxad::SupersonicInitializer::initialize(services);
}

void initAtlasPackerFactory(const std::shared_ptr<NX3::Services>& services)
{
    step("atlas packer factory");
    services->set<NX3::IIncrementalAtlasPackerFactory>(std::make_shared<NX3::SkylineAtlasPackerFactory>());
}

void initFonts(const std::shared_ptr<NX3::Services>& services)
{
    step("fonts");
    // the framework's manager leaves its page textures to a subclass: the first-generation one serves here too
    services->set<NX3::IFontTextureManager>(std::make_shared<NX2::FontTextureManager>(services));
    services->set<NX3::ITextLayoutEngine>(std::make_shared<NX3::DumbTextLayoutEngine>());
}

void initFontProvider(const std::shared_ptr<NX3::Services>& services)
{
    step("font provider");
    // An event bus registered earlier is kept, because replacing it would part its subscribers
    // from later senders.
    if (!services->get<NX3::EventBus>())
        NX3::registerEventBus(services);
    services->set<TextureRebindingTracker>(std::make_shared<TextureRebindingTracker>());
    services->set<NX3::IFontProvider>(std::make_shared<NX2::FontProvider>());
    NX3::initFileSystem(services);
    // This and the next call repeat steps that initFrameworkServices has already run. Coming after
    // the ICU step, the repeat makes DumbTextLayoutEngine the last layout engine registered.
    initAtlasPackerFactory(services);
    initFonts(services);
    // A fresh manager follows the one initFonts has just set; code that fetched the earlier one
    // holds a different object.
    services->set<NX3::IFontTextureManager>(std::make_shared<NX2::FontTextureManager>(services));
}

/// The crash-report service only with a live identifier in the build table.
void initHockeyApp(const std::shared_ptr<NX3::Services>& services)
{
    step("crash reports");
    // A null entry and an empty one are treated alike: both end the step below, with its name
    // already on the trail but no service registered.
    const std::string live = buildTable[BT_CRASH_REPORT_LIVE_ID] ? buildTable[BT_CRASH_REPORT_LIVE_ID] : "";
    if (live.empty())
        return;
    const std::string beta = buildTable[BT_CRASH_REPORT_BETA_ID] ? buildTable[BT_CRASH_REPORT_BETA_ID] : "";
    // A missing beta identifier only warns; the service is still created, with an empty string in
    // its place.
    if (beta.empty())
        NX3::log(NX3::LogLevel::Warning, "HockeyApp", "Unspecified application debug identifier.");
    services->set<NX3::IHockeyApp>(
        std::make_shared<NX3::HockeyApp>(std::make_shared<HockeyAppInternal::FrameworkDependantStuff>(), live, beta));
}

} // namespace

namespace NX2 {

// The steps named here add sixteen entries to the trail. "atlas packer factory" and "fonts" appear
// twice, as entries 8 and 9 and again as 12 and 13, because initFontProvider runs both once more.
// A check of the trail has to expect the repeats.
void initFrameworkServices(const std::shared_ptr<NX3::Services>& services)
{
    initPreferences(services);
    initAdSettings(services);
    step("scheduler");
    initScheduler(services);
    initMediation(services);
    step("session watcher");
    initSessionWatcher(services);
    step("analytics");
    registerAnalyticsServices(services);
    step("low memory listener");
    NX3::initLowMemoryListener(services);
    initAtlasPackerFactory(services);
    initFonts(services);
    step("icu text layout engine");
    initIcuTextLayoutEngine(services);
    initFontProvider(services);
    step("legal pages");
    // no web host is set: the pages are only shown from the bundle and never fetched
    services->set<NX3::Legal::IInfoPresenter>(std::make_shared<NX3::Legal::HalvoInfoPresenter>(services, ""));
    step("network manager");
    services->set<NX3::INetworkManager>(std::make_shared<NX3::IosNetworkManager>(services));
    initHockeyApp(services);
}

} // namespace NX2

namespace mok2 {

std::vector<std::string>& registrationTrail()
{
    // Built on the first call, so it is ready whenever the first step runs. It is not cleared
    // between runs: registering twice in one process appends a second set of names.
    static std::vector<std::string> trail;
    return trail;
}

void initializeProjectServices(const std::shared_ptr<NX3::Services>& services)
{
    // A heading for the trail with no work of its own; with it, the product's pass adds eleven
    // entries.
    step("project services");
    // the developer menu, then the modules that add pages to it
    step("debug menu");
    initializeDebugMenu(services);
    step("debug menu sections");
    addAdsSection(services);
    step("delayed analytics");
    initializeDelayedAnalytics(services);
    step("rate me");
    rateme::initialize(services);
    step("personal offer");
    personaloffer::initialize(services);
    step("external purchases");
    externalpurchases::initialize(services);
    step("coin fruits");
    coinfruits::initialize(services);
    step("customization");
    customization::initialize(services);
    step("extra levels");
    extralevels::initialize(services);
    step("time counter");
    initializeTimeCounter(services);
}

} // namespace mok2
