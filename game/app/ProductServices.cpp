#include "game/app/ProductServices.h"

#include "game/ads/CrossPromoLimitsPage.h"
#include "game/ads/InterstitialAdLogic.h"
#include "game/ads/SharedAds.h"
#include "game/analytics/AnalyticsRegistration.h"
#include "game/banners/BannerPlayerFacts.h"
#include "game/shell/GameProgress.h"
#include "game/shell/GameRandom.h"
#include "game/shell/PlayerSettings.h"
#include "game/devtools/sections/DebugMenuSections.h"
#include "game/app/FeatureModules.h"
#include "game/app/ModuleInitializers.h"
#include "game/shell/EarlyServices.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/BuildTable.h"
#include "game/shell/FrameworkServices.h"
#include "nxad/AdSettings.h"
#include "nxad/SupersonicInitializer.h"
#include "nxkit/bms/DefaultCache.h"
#include "nxkit/bms/DefaultConfiguration.h"
#include "nxkit/bms/HalvoInterstitialManager.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/EventBusScheduler.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/LowMemoryListener.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ReaderList.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Url.h"
#include "nxkit/platform/ios/HalvoInfoPresenter.h"
#include "nxkit/platform/ios/HockeyApp.h"
#include "nxkit/platform/ios/HttpHelper.h"
#include "nxkit/platform/ios/IosNetworkManager.h"
#include "nxkit/playcanvas/IosPlaycanvasManager.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/FreeTypeFontReader.h"
#include "nxkit/text/IFontReader.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "nxkit/ui/TextureRebindingTracker.h"

namespace NX3 {
/// No image reader exists yet: their list is registered empty and keyed by this name.
class IImageReader;
}

namespace {

/// The banner feeder's assets are re-requested this often.
constexpr int32_t kBannerCachePeriodSeconds = 120;

using Services = std::shared_ptr<NX3::Services>;

void step(const char* name)
{
    mok2::registrationTrail().emplace_back(name);
    NX3::log(NX3::LogLevel::Trace, "Services", "Registration step %1", name);
}

/// An entry of the build table; unset entries read as empty.
std::string buildEntry(BuildTableEntry entry)
{
    return buildTable[entry] ? buildTable[entry] : "";
}

} // namespace

/// The registration steps, file-local; called qualified so the framework's functions of the same names never compete.
namespace steps {
namespace {

// --- the framework's steps, in their order of first use

void initPreferences(const Services& services)
{
    step("NX2::initPreferences");
    if (!services->get<Preferences>())
        services->set<Preferences>(std::shared_ptr<Preferences>((new Preferences())->init(),
                                                                [](Preferences* p) { p->release(); }));
}

void initAdSettings(const Services& services)
{
    step("nxad::initAdSettings");
    nxad::registerAdSettings(services);
}

void initScheduler(const Services& services)
{
    step("NX3::initScheduler");
    NX2::initScheduler(services);
}

void initBmsConfiguration(const Services& services)
{
    step("NX3::Bms::initConfiguration");
    services->set<NX3::Bms::IConfiguration>(std::make_shared<NX3::Bms::DefaultConfiguration>(services));
}

void initBmsCache(const Services& services)
{
    step("NX3::Bms::initCache");
    services->set<NX3::Bms::ICache>(std::make_shared<NX3::Bms::DefaultCache>(services,
        NX3::Url(buildEntry(BT_FEEDER_PACKS_URL)), NX3::Url(buildEntry(BT_FEEDER_IMAGES_URL)),
        kBannerCachePeriodSeconds));
}

/// Without a key the initialiser only warns and the network stays off.
void initMediation(const Services& services)
{
    step("nxad::SupersonicInitializer::initialize");
    if (const auto settings = services->get<nxad::AdSettings>())
        settings->setMediationAppKey(buildEntry(BT_MEDIATION_APP_KEY));
    nxad::SupersonicInitializer::initialize(services);
}

void initBmsInterstitialManager(const Services& services)
{
    step("NX3::Bms::initInterstitialManager");
    // its banner picks follow the run's seed
    services->set<NX3::Bms::IInterstitialManager>(
        std::make_shared<NX3::Bms::HalvoInterstitialManager>(services, NX3::systemSeconds, GameRandom::next()));
}

void initPlaycanvasManager(const Services& services)
{
    step("NX3::PlayCanvas::initPlaycanvasManager");
    services->set<NX3::PlayCanvas::IPlaycanvasManager>(std::make_shared<NX3::PlayCanvas::IosPlaycanvasManager>(services));
}

void initSessionWatcher(const Services& services)
{
    step("NX3::initSessionWatcher");
    NX2::initSessionWatcher(services);
}

/// The analytics registration makes the manager, then adds the main and sponsorship
/// consumers and the session consumer, in that order; it also starts the uploads.
void initAnalytics(const Services& services)
{
    step("NX3::initAnalyticsManager");
    step("NX3::initAmplitude");
    step("NX3::initFlurry");
    registerAnalyticsServices(services);
}

void initLowMemoryListener(const Services& services)
{
    step("NX3::initLowMemoryListener");
    NX3::initLowMemoryListener(services);
}

void initImageReaders(const Services& services)
{
    step("NX3::initImageReaders");
    services->set<NX3::ReaderList<NX3::IImageReader>>(std::make_shared<NX3::ReaderList<NX3::IImageReader>>());
}

void initAtlasPackerFactory(const Services& services)
{
    step("NX3::initAtlasPackerFactory");
    services->set<NX3::IIncrementalAtlasPackerFactory>(std::make_shared<NX3::SkylineAtlasPackerFactory>());
}

/// Replaces whatever is registered, every time.
void initFonts(const Services& services)
{
    step("NX3::initFonts");
    services->set<NX3::ReaderList<NX3::IFontReader>>(std::make_shared<NX3::ReaderList<NX3::IFontReader>>());
    // the framework's manager leaves its page textures to a subclass: the first-generation one serves here too
    services->set<NX3::IFontTextureManager>(std::make_shared<NX2::FontTextureManager>(services));
    services->set<NX3::ITextLayoutEngine>(std::make_shared<NX3::DumbTextLayoutEngine>());
}

/// The reader goes with the list it joins, which the font-provider step replaces.
void initFreeTypeFontReader(const Services& services)
{
    step("NX3::initFreeTypeFontReader");
    const auto platform = services->get<NX3::IosStuff>();
    const float scale = platform ? platform->getContentScale() : 1.0f;
    if (const auto readers = services->get<NX3::ReaderList<NX3::IFontReader>>())
        readers->add(std::make_shared<NX3::FreeTypeFontReader>(1.0f / scale));
}

void initIcuTextLayoutEngine(const Services& services)
{
    step("NX3::initIcuTextLayoutEngine");
    NX2::initIcuTextLayoutEngine(services);
}

/// Runs the file-system, packer and font steps again, so the simple layout
/// engine and an empty reader list are what stay.
void initFontProvider(const Services& services)
{
    step("NX2::initFontProvider");
    if (!services->get<NX3::EventBus>())
        NX3::registerEventBus(services);
    services->set<TextureRebindingTracker>(std::make_shared<TextureRebindingTracker>());
    services->set<NX3::IFontProvider>(std::make_shared<NX2::FontProvider>());
    NX3::initFileSystem(services);
    initAtlasPackerFactory(services);
    initFonts(services);
    services->set<NX3::IFontTextureManager>(std::make_shared<NX2::FontTextureManager>(services));
}

void initInfoPresenter(const Services& services)
{
    step("NX3::Legal::initInfoPresenter");
    // the build settings, read before the services, name the web host; without one the pages are never fetched
    services->set<NX3::Legal::IInfoPresenter>(
        std::make_shared<NX3::Legal::HalvoInfoPresenter>(services, getLegalPagesBase()));
}

void initNetworkManager(const Services& services)
{
    step("NX3::initNetworkManager");
    services->set<NX3::INetworkManager>(std::make_shared<NX3::IosNetworkManager>(services));
    services->set<NX3::HttpHelper>(std::make_shared<NX3::HttpHelper>(NX3::HttpHelper{services}));
}

/// The crash-report service only with a live identifier in the build table.
void initHockeyApp(const Services& services)
{
    step("NX3::initHockeyApp");
    NX3::HockeyApp::registerService(*services, buildEntry(BT_CRASH_REPORT_LIVE_ID), buildEntry(BT_CRASH_REPORT_BETA_ID));
}

// --- the product's steps

void setupAdLogic(const Services& services)
{
    step("SharedAds::setupAdLogic");
    BannerPlayerFacts::completedLevels = getCompletedLevelsCount;
    BannerPlayerFacts::adsDisabled = isAdDisabled;
    SharedAds::setupAdLogic(services);
}

void initializeDebugMenu(const Services& services)
{
    step("mok2::initializeDebugMenu");
    mok2::initializeDebugMenu(services);
}

void addDebugMenuSections(const Services& services)
{
    step("mok2::addDebugMenuSections");
    mok2::addDebugMenuSections(services);
    mok2::addCrossPromoLimitsPage(services, InterstitialAdLogic::instance);
}

void initializeDelayedAnalytics(const Services& services)
{
    step("mok2::initializeDelayedAnalytics");
    mok2::initializeDelayedAnalytics(services);
}

void registerFeatureModules(const Services& services)
{
    for (const mok2::FeatureModule& module : mok2::featureModules()) {
        step(module.name);
        module.registerModule(services);
    }
}

} // namespace
} // namespace steps

namespace NX2 {

void initFrameworkServices(const std::shared_ptr<NX3::Services>& services)
{
    steps::initPreferences(services);
    steps::initAdSettings(services);
    steps::initScheduler(services);
    steps::initBmsConfiguration(services);
    steps::initBmsCache(services);
    steps::initMediation(services);
    steps::initBmsInterstitialManager(services);
    steps::initPlaycanvasManager(services);
    steps::initSessionWatcher(services);
    steps::initAnalytics(services);
    steps::initLowMemoryListener(services);
    steps::initImageReaders(services);
    steps::initAtlasPackerFactory(services);
    steps::initFonts(services);
    steps::initFreeTypeFontReader(services);
    steps::initIcuTextLayoutEngine(services);
    steps::initFontProvider(services);
    steps::initInfoPresenter(services);
    steps::initNetworkManager(services);
    steps::initHockeyApp(services);
}

} // namespace NX2

namespace mok2 {

std::vector<std::string>& registrationTrail()
{
    static std::vector<std::string> trail;
    return trail;
}

void initializeProjectServices(const std::shared_ptr<NX3::Services>& services)
{
    steps::setupAdLogic(services);
    steps::initializeDebugMenu(services);
    steps::addDebugMenuSections(services);
    steps::initializeDelayedAnalytics(services);
    steps::registerFeatureModules(services);
}

} // namespace mok2
