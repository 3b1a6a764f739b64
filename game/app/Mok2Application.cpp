#include "game/app/Mok2Application.h"

#include "game/ads/SharedAds.h"
#include "game/analytics/AnalyticsSources.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/analytics/DelayedAnalyticsManager.h"
#include "game/banners/BannerSystemManager.h"
#include "game/banners/SponsorshipManager.h"
#include "game/devtools/screen/showcase/PopupShowcase.h"
#include "game/economy/InAppHelper.h"
#include "game/features/timecounter/TimeCounter.h"
#include "game/level/LevelWin.h"
#include "game/map/GatesNode.h"
#include "game/map/GatesPopup.h"
#include "game/map/ProcessingQueue.h"
#include "game/menus/MapGiftPopups.h"
#include "game/menus/OutOfEnergyPopup.h"
#include "game/online/GatesConfig.h"
#include "game/online/HardLevelsConfig.h"
#include "game/online/OnlineStartup.h"
#include "game/online/ServerConfigManager.h"
#include "game/progression/missions/MissionManager.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/BuildTable.h"
#include "game/shell/Mok2Preferences.h"
#include "game/shell/Mok2ResourceMgr.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/app/Mok2BannerController.h"
#include "game/app/Mok2RootController.h"
#include "game/app/ProductServices.h"
#include "game/app/RestoreLoadingController.h"
#include "game/app/ShellSettings.h"
#include "game/app/StartupController.h"
#include "game/video/VideoChannel.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/RootViewProxy.h"
#include "nxkit/app/VideoPlayerStack.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/ui/TransformStack.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/platform/ios/LocalNotifications.h"
#include "nxkit/platform/ios/NamedPasteboard.h"
#include "nxkit/platform/ios/ServerTime.h"
#include "nxkit/platform/ios/ShortcutItems.h"
#include "nxkit/platform/ios/SoundMgrImpl.h"
#include "nxkit/ui/TextureRebindingTracker.h"

namespace {

constexpr int32_t kSoundSources = 20;
constexpr float kRestoreStep = 0.016f;

// past the start-up screen and the age gate (the loading screen is made then), with no switch under way: a popup
// shown now stays on the screen it covers
bool firstScreenIsUp(View* rootView)
{
    auto* root = dynamic_cast<Mok2RootController*>(rootView);
    if (!root || !root->getLoadingController() || root->isTransitionActive())
        return false;
    const int32_t active = root->getActiveChildIndex();
    return active >= 0 && active != ScreenIndex::Loading && active != ScreenIndex::CompassLoading;
}

/// Every entry of the analytics' sources, each pointed at the service that owns the answer.
void fillAnalyticsSources()
{
    mok2::analytics::AnalyticsSources& sources = mok2::analytics::analyticsSources();
    sources.appVersion = ShellSettings::appVersion;
    sources.isHardLevel = [](LevelRef level) { return HardLevelsConfig::instance()->isHardLevel(level.pack, level.level); };
    sources.isCoinFruitsLevel = &LevelWin::isCoinFruitLevelNumber;
    sources.totalTimeActive = [] {
        const auto counter = NX3::Services::instance()->get<mok2::TimeCounter>();
        return counter ? counter->getTotalTime() : 0;
    };
    sources.configNumber = [] { return ServerConfigManager::instance()->getConfigId()->getUtf8String(); };
    sources.serverConfigReceived = [] { return ServerConfigManager::instance()->isReceivedFromServer(); };
    sources.defaultPriceText = [](const std::string& productId) {
        return InAppHelper::getDefaultPrice(ZString::createWithStdString(productId))->getUtf8String();
    };
    sources.storePromotionState = [](const std::string& productId) {
        return InAppHelper::instance()->isStorePromotionShown(productId) ? 1 : 0;
    };
    sources.sponsoredHatBannerId = []() -> std::optional<int32_t> {
        const std::optional<SponsorshipDef> running = SponsorshipManager::instance()->currentSponsorship();
        if (!running || !SponsorshipManager::instance()->hatImagesExist())
            return std::nullopt;
        return running->id;
    };
}

} // namespace

void Mok2Application::install()
{
    NX::Application::createApplication = [] { new Mok2Application(); };
}

Mok2Application::~Mok2Application()
{
    zReleaseAndSet(restoreScreen, static_cast<RestoreLoadingController*>(nullptr));
}

void Mok2Application::init(float width, float height)
{
    if (ShortcutItems::areSupported())
        ShortcutItems::setItems({});
    SoundMgrImpl::setSourceCount(kSoundSources);
    // before the registration, whose session-analytics client takes the version
    fillAnalyticsSources();
    GatesPopup::videoOfferAvailable = [] {
        return SharedAds::videoInterstitialSystem()->isReady() && GatesConfig::instance()->openGatesByWatchingAds();
    };
    installMapGiftPopups();
    PopupShowcase::install();
    GatesNode::videoSystem = [] { return SharedAds::videoInterstitialSystem().get(); };
    OutOfEnergyPopup::videoSystem = [] { return SharedAds::videoInterstitialSystem().get(); };
    GatesNode::reportOpened = [](const GatesNode::OpenedEvent& opened) {
        AnalyticsSupervisor::instance()->onGatesOpened(opened.gateNumber, opened.method, opened.type, opened.coinsSpent);
    };
    NX::Application::init(width, height);
    const std::string locale = ShellSettings::getString("PREFS_LOCALE");
    if (locale.find("pt") != std::string::npos)
        ShellSettings::setString("PREFS_LOCALE", "br");
    ZNative::setApplicationIconBadgeNumber(0);
    // named for the feeder, which lists the maker's siblings by those names
    NamedPasteboard::setString(std::string(kPasteboardPrefix) + "." + getFeederAppName(), ShellSettings::appVersion());
    // only a development build shows the frame counter, as the developer left it; its font comes with the screens
    if (NX::RootViewProxy* proxy = getRootViewProxy())
        proxy->showFps = isDebugInformationOn();
    notifications = std::make_unique<Mok2LocalNotifications>();
    notifications->cancelAll();
}

void Mok2Application::terminate()
{
    if (ShortcutItems::areSupported())
        ShortcutItems::setItems({{kPlayNextLevelShortcut, "Play next level", "ShortcutIconPlay"}});
    OnlineStartup::unlinkSocialNetwork();
    // a quit may come without a suspension before it
    if (notifications)
        notifications->scheduleAll();
    // the reminders' stamps are written now, and the base's release of the services takes the preferences with it
    if (Preferences::instance)
        Preferences::instance->savePreferences();
    // an end on the map never deactivates it: the process-wide queue must neither run on nor call the map back
    ProcessingQueue* queue = ProcessingQueue::instance();
    queue->stop();
    queue->setDelegate(nullptr);
    NX::Application::terminate();
}

void Mok2Application::willSuspend()
{
    if (notifications)
        notifications->scheduleAll();
    Mok2RootController* root = dynamic_cast<Mok2RootController*>(getRootController());
    if (root && !root->isPaused())
        root->pause();
    // progress made in this session reaches the cloud before the process may end
    if (CloudAccessor::hasInstance())
        CloudAccessor::synchronize(CloudAccessor::getInstance(), false);
    NX::Application::willSuspend();
}

void Mok2Application::willEnterForeground()
{
    // the first seconds back belong to the player, not to the report uploads
    if (ZNative::getPlatformKind() == 0) {
        if (auto delayed = NX3::Services::instance()->get<mok::delayedanalytics::Manager>())
            delayed->holdFor(10);
    }
    if (notifications)
        notifications->cancelAll();
    NX::Application::willEnterForeground();
}

void Mok2Application::didResume()
{
    Mok2RootController* root = dynamic_cast<Mok2RootController*>(getRootController());
    if (root && root->isPaused())
        root->resume();
    NX::Application::didResume();
}

void Mok2Application::significantTimeChange()
{
    NX::Application::significantTimeChange();
    // a changed clock makes the time learned from the server wrong
    if (isServerTimeEnabled())
        ZNative::DateTime::ServerTime::instance().fetch();
}

void Mok2Application::onRebindingStarted()
{
    NX::Application::onRebindingStarted();
    View* root = getRootController();
    auto* startup = root ? dynamic_cast<StartupController*>(root->getChildView(ScreenIndex::Startup)) : nullptr;
    if (!startup || startup->areResourcesLoaded()) {
        RestoreLoadingController* screen = RestoreLoadingController::create();
        screen->retain();
        screen->initWithParent(nullptr);
        zReleaseAndSet(restoreScreen, screen);
        Mok2BannerController::instance().onGameEvent(BannerEvent::RebindingStarted);
        restoreScreen->onActivated();
        return;
    }
    // the start-up screen still loads: only its own pictures are needed at once
    ResourceMgr* resources = getResourceMgr();
    for (int64_t resource : GROUP_start_up) {
        if (resources && static_cast<int32_t>(resources->getResourceInfo(resource).kind) < 2)
            TextureRebinding::reloadResource(resource, true);
    }
    zReleaseAndSet(restoreScreen, static_cast<RestoreLoadingController*>(nullptr));
}

bool Mok2Application::isRebinding()
{
    if (!restoreScreen)
        return TextureRebinding::rebindNext();
    restoreScreen->update(kRestoreStep);
    TransformStack::instance.pushMatrix();
    restoreScreen->getActiveViewOrSelf()->draw();
    TransformStack::instance.popMatrix();
    if (!restoreScreen->isFinished())
        return true;
    zReleaseAndSet(restoreScreen, static_cast<RestoreLoadingController*>(nullptr));
    if (Mok2RootController* root = dynamic_cast<Mok2RootController*>(getRootController()))
        root->onRestoreFinished();
    Mok2BannerController::instance().onGameEvent(BannerEvent::RebindingFinished);
    return false;
}

std::vector<std::string> Mok2Application::getSupportedLanguages()
{
    static const std::vector<std::string> languages = {"en", "de", "fr", "es", "nl", "ja", "it", "br", "tr", "ru"};
    return languages;
}

View* Mok2Application::createRootController()
{
    // the missions outlive an application ended in the process: a launch reads its own (the bundle is readable from
    // here on) and shows nothing from before
    MissionManager::instance()->restart();
    Mok2RootController* root = Mok2RootController::create();
    root->retain();
    root->init();
    return root;
}

ResourceMgr* Mok2Application::createResourceMgr()
{
    return (new Mok2ResourceMgr())->init();
}

Preferences* Mok2Application::createPreferences()
{
    saveFailureAlert = std::make_unique<SaveFailureAlert>(*NX3::PropertyStore::standard(), *NX3::getEventBus(),
                                                          [this] { return firstScreenIsUp(getRootController()); });
    Mok2Preferences* preferences = (new Mok2Preferences())->init();
    // marked here, before the root controller picks its first screen
    if (ShortcutItems::areSupported() && ShortcutItems::launchShortcutType() == kPlayNextLevelShortcut)
        preferences->requestPlayNextLevel();
    return preferences;
}

std::shared_ptr<NX::VideoPlayerStack> Mok2Application::createPlayerCacheStorage()
{
    const char* storeName = buildTable[BT_STORE_NAME];
    return std::make_shared<VideoChannel>(getFeederAppName(), storeName ? storeName : "", Preferences::instance);
}

void Mok2Application::registerFrameworkServices(const std::shared_ptr<NX3::Services>& services)
{
    // the settings' first read makes the feeder, as it always did
    BannerSystemManager::installFeederValuesSource();
    NX2::initFrameworkServices(services);
}

void Mok2Application::registerProductServices(const std::shared_ptr<NX3::Services>& services)
{
    mok2::initializeProjectServices(services);
}
