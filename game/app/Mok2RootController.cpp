/*
 * Builds the game's screens under one root view as they are needed and carries the process-wide
 * set-up that has to be in place before the first of them. init installs hooks and shared objects,
 * activate starts the online services and opens the Startup screen, and from there
 * onChildWillActivate makes screens while onChildDeactivated removes them and moves the launch on.
 * Later, switchToChild stores the parameters and the target and goes through the loading screen.
 * update drives ads, timers and services as well as the views, and does nothing between pause and
 * resume.
 */
#include "game/app/Mok2RootController.h"

#include "game/ads/SharedAds.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/devtools/screen/DebugController.h"
#include "game/devtools/sections/SecretDebugServerConfig.h"
#include "game/features/externalpurchases/Supervisor.h"
#include "game/features/rateme/LevelPrompt.h"
#include "game/banners/BannerSystemManager.h"
#include "game/effects/AppertureTransition.h"
#include "game/devtools/ZNetMapLoader.h"
#include "game/economy/InAppHelper.h"
#include "game/level/GameController.h"
#include "game/map/screen/MapSelectController.h"
#include "game/map/MapStructure.h"
#include "game/menus/LanguageController.h"
#include "game/menus/MenuController.h"
#include "game/menus/ResetController.h"
#include "game/online/CloudLevelReports.h"
#include "game/online/DailySpinFtpConfig.h"
#include "game/online/FileFetcher.h"
#include "game/online/OnlineStartup.h"
#include "game/online/PackLeaderboard.h"
#include "game/progression/achievements/AchievementGameReports.h"
#include "game/online/ServerConfigManager.h"
#include "game/progression/screen/AchievementController.h"
#include "game/progression/achievements/Mok2Achievement.h"
#include "game/progression/achievements/Mok2AchievementNotificationView.h"
#include "game/progression/achievements/Mok2AchievementsConfig.h"
#include "game/progression/achievements/Mok2LocalAchievements.h"
#include "game/progression/missions/MissionBannerSystem.h"
#include "game/progression/missions/MissionConfig.h"
#include "game/progression/missions/MissionManager.h"
#include "game/scene/GameState.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/Mok2Preferences.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/ServiceAddresses.h"
#include "game/shell/AdsDisabled.h"
#include "game/shell/ZMapLoader.h"
#include "game/shell/view/AppLifecycleListener.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/store/StoreF2pSpecialOffersManager.h"
#include "game/store/StoreF2pXmlParser.h"
#include "game/app/CompassLoadingController.h"
#include "game/app/CoppaController.h"
#include "game/app/LoadingController.h"
#include "game/app/LoadingView.h"
#include "game/app/BannerStartup.h"
#include "game/app/Mok2BannerController.h"
#include "game/app/Mok2MapPickerController.h"
#include "game/app/OfferImageNames.h"
#include "game/app/ShellSettings.h"
#include "game/app/StartupController.h"
#include "game/app/SwitchTransition.h"
#include "game/video/BannerServerVideoConfig.h"
#include "game/video/PlayerAdsHelper.h"
#include "game/video/PlayerController.h"
#include "game/video/VideoChannel.h"
#include "nxkit/core/Shared.h"
#include "game/widgets/DelayedDispatcher.h"
#include "game/widgets/Mok2SocialGamingHelper.h"
#include "game/widgets/TimerElement.h"
#include "game/widgets/UpdateTickProvider.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/RootViewProxy.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/app/SoundMgr.h"
#include "nxad/InterstitialEvents.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/IInfoPresenter.h"
#include "nxkit/platform/ios/Scorer.h"
#include "nxkit/platform/ios/ServerTime.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/LegacyColorTransition.h"
#include "nxkit/ui/LegacyImmediateTransition.h"

#include <algorithm>
#include <memory>

namespace {

constexpr uint32_t kRootFlag = 0x20;
constexpr float kFadeSeconds = 0.4f;
/// Minutes between two requests of the video channel's configuration.
constexpr int32_t kUnderage = 13;

std::tm localToday()
{
    // localtime_r fills the struct given to it, not the shared buffer localtime uses, so a call on
    // another thread cannot change the date.
    const auto now = static_cast<std::time_t>(ZNative::getCurrentTimeSeconds());
    std::tm date{};
    localtime_r(&now, &date);
    return date;
}

/// Adds a view made by the root at its index, initialised with the root as parent.
template <typename Screen>
Screen* addScreen(View* root, Screen* screen, int32_t index)
{
    screen->initWithParent(root);
    root->addChildViewWithIndex(screen, index);
    return screen;
}

/// The frame counter the launch switched on as the developer left it gets the screens' font.
void giveDebugCounterItsFont()
{
    NX::Application* application = NX::Application::instance();
    // Without an application, a proxy or the font, the counter simply keeps the font it had.
    NX::RootViewProxy* proxy = application ? application->getRootViewProxy() : nullptr;
    if (!proxy)
        return;
    if (const std::shared_ptr<NX3::IFontResource> font = TextResources::findFontResource(FNT_BIG_FONT))
        proxy->setFpsFont(NX2FontResource::create(font->getFont()));
}

} // namespace

std::function<std::tm()> Mok2RootController::today = localToday;
std::function<bool()> Mok2RootController::deferredPurchasesRunning = [] {
    // Without a registered Supervisor the answer is false, so update carries on with its frame.
    const auto supervisor = NX3::Services::instance()->get<mok2::externalpurchases::Supervisor>();
    return supervisor && supervisor->checkDeferredPurchases();
};
std::function<void()> Mok2RootController::requestVideoConfiguration = [] {
    if (VideoChannel* channel = VideoChannel::instance())
        channel->requestConfig();
};
std::function<NX3::EventBus*()> Mok2RootController::videoInterstitialBus = []() -> NX3::EventBus* {
    // This shared_ptr ends with the call, so the raw pointer is good only while something else
    // keeps the system alive. watchVideoInterstitials asks for it anew instead of storing it.
    const std::shared_ptr<nxad::InterstitialSystem> system = SharedAds::videoInterstitialSystem();
    return system ? &system->getEventBus() : nullptr;
};
std::function<std::vector<std::string>()> Mok2RootController::specialOfferImages = [] {
    // The catalogue and the manager are built for each call, so nothing from an earlier call is
    // reused. Without a resource manager the class falls back to 2.
    StoreF2pXmlParser catalogue;
    const ResourceMgr* resources = currentResourceMgr();
    return StoreF2pSpecialOffersManager(catalogue).getSpecialOfferImages(resources ? resources->currentClass : 2);
};

Mok2RootController* Mok2RootController::create()
{
    auto* root = new Mok2RootController();
    root->autorelease();
    return root;
}

Mok2RootController* Mok2RootController::instance()
{
    // Null when the application's root is of another type. The application itself has to exist,
    // since it is dereferenced unchecked.
    return dynamic_cast<Mok2RootController*>(NX::Application::instance()->getRootController());
}

View* Mok2RootController::init()
{
    View::init();
    setTransition(LegacyImmediateTransition::create(this));
    setFlag(kRootFlag, true);
    levelsMode = 1;
    loadResourceGroupNow(currentResourceMgr(), GROUP_start_up);
    InAppHelper::instance()->requestProductsData();
    AnalyticsSupervisor::instance()->setup();
    // The count is read before it is raised, so 0 marks the first session. The stored count then
    // becomes 1, and the cohort week is written in that session and not at later launches.
    const int32_t sessions = ShellSettings::getInt("PREFS_SESSION_COUNT", 0);
    ShellSettings::setInt("PREFS_SESSION_COUNT", sessions + 1);
    if (isServerTimeEnabled())
        ZNative::DateTime::ServerTime::instance().fetch();
    if (sessions == 0) {
        ShellSettings::setString("PREFS_JOIN_VERSION", ShellSettings::appVersion());
        ShellSettings::setInt("PREFS_COHORT_NUMBER", ZNative::getWeekNumber());
    }
    // The first session has just stored its own version, so this catches a player whose earlier
    // sessions left none.
    if (ShellSettings::getString("PREFS_JOIN_VERSION").empty())
        ShellSettings::setString("PREFS_JOIN_VERSION", "before 1.6");
    // the outro follows the last level in its own session only
    setShouldPlayOutro(false);
    MapSelectController::energyEmptyAtLaunch =
        EnergyHelper::getCurrentEnergy() == 0 && readPrefsInt(ENERGY_REFUEL_LEVEL) < 1;
    ShellSettings::setBool("PREFS_OPEN_PROMOBANNER", true);
    // The retain on the next line gives the controller a reference of its own, which dealloc gives
    // back.
    zReleaseAndSet(delayedDispatcher, DelayedDispatcher::create());
    delayedDispatcher->retain();
    NX3::getEventBus()
        ->subscribeVoid<Events::SessionStart>([](const Events::SessionStart& session) {
            if (session.pushType != 1)
                return;
            // Ids 41, 42 and 43 set the flag, and another id of push type 1, such as 44, clears
            // it; a session of a different type leaves the stored value alone. The handler
            // captures nothing, so once detached it does not depend on this controller.
            const bool comeBack = session.pushId >= 41 && session.pushId <= 43;
            ShellSettings::setBool("PREFS_SHOULD_SHOW_COME_BACK_PRESENT", comeBack);
        })
        .detach();
    // a video link the new-video popup left is for the session that showed it
    if (auto* preferences = dynamic_cast<Mok2Preferences*>(Preferences::instance))
        preferences->clearVideoLinkPopup();
    registerMissionBannerSystem();
    // The reference from new is kept until dealloc. PlayerAdsHelper gets the bare pointer, which
    // is why dealloc clears it there before the release.
    videoConfig = (new BannerServerVideoConfig())->init();
    PlayerAdsHelper::videoConfig = videoConfig;
    // kept for the process: the framework's achievements make their banners through it; one for every root made
    static Mok2AchievementsNotificationFabric achievementsFabric;
    Achievement::setNotificationFabric(&achievementsFabric);
    // one listener of the game service for the process, handing its news on to the screens that listen
    SocialGamingHelper::setInstance(std::make_unique<Mok2SocialGamingHelper>());
    Scorer::setDelegate(Mok2SocialGamingHelper::instance());
    // progress goes to the game service, which says when a completion is announced in game
    Scorer::init();
    // Once the flag is stored, later launches skip this subscription.
    if (!isAdsFreeBuild() && !ShellSettings::getBool("PREFS_AD_DISABLED", false)) {
        adsDisabled = NX3::getEventBus()->subscribeVoid<Events::AdsDisabled>([this](const Events::AdsDisabled&) {
            // a paid entitlement: written through at once, so a crash cannot lose it
            ShellSettings::setBool("PREFS_AD_DISABLED", true);
            ShellSettings::save();
            adsDisabled.unsubscribe();
        });
    }
    // without a web host there is nothing to fetch: asking would only log failures
    if (isLegalInfoEnabled() && *getLegalPagesBase()) {
        legalPagesRefresh = NX3::getEventBus()->subscribeVoid<Events::SessionStart>([](const Events::SessionStart&) {
            if (auto presenter = NX3::Services::instance()->get<NX3::Legal::IInfoPresenter>())
                presenter->update(NX3::Legal::PrivacyPolicy | NX3::Legal::TermsOfService);
        });
    }
    // the level screens' road to the ad logic; tests may put their own in place afterwards
    GameController::adLogic = [](int32_t adEvent, const std::function<void()>& continuation) {
        SharedAds::AdLogic* logic = SharedAds::adLogic();
        if (!logic)
            return static_cast<int32_t>(nxad::AdAction::None);
        // The continuation is handed over before handle runs, so it is already in place if the ad
        // logic needs it within the call. Without ad logic the answer is None, and the
        // continuation is neither stored nor run here.
        SharedAds::setAdLogicHandlers(continuation);
        return static_cast<int32_t>(logic->handle(static_cast<nxad::AdEvent>(adEvent)));
    };
    GameController::interstitialBuses = SharedAds::interstitialEventBuses;
    GameController::adLogicCleared = SharedAds::clearAdLogicHandlers;
    GameController::rateMeDue = mok2::rateme::isPopupDue;
    GameController::showRateMe = mok2::rateme::showPopupForCurrentLevel;
    GameController::rateMeLevelWon = mok2::rateme::postponePopupForWonLevel;
    // This hook and the daily gift hook below capture this, so dealloc empties both; left in place
    // they would call into a destroyed controller.
    LanguageController::recreateLoadingController = [this] { recreateLoadingController(); };
    DebugController::host = this;
    DailySpinFtpConfig::showDailyGiftIfDue = [this] {
        // The gift needs the menu screen to exist: without that child the cast gives null and
        // nothing is shown.
        if (auto* menu = dynamic_cast<MenuController*>(getChildView(ScreenIndex::Menu)))
            menu->tryShowDailyGift();
    };
    return this;
}

int32_t Mok2RootController::getLoadingPicture() const
{
    return LoadingView::pictureSetting;
}

void Mok2RootController::setLoadingPicture(int32_t picture)
{
    LoadingView::pictureSetting = picture;
}

void Mok2RootController::dealloc()
{
    // Cleared only while it still points here, because a newer root may have put itself in its
    // place. The same kind of test guards the shared video configuration below.
    if (DebugController::host == this)
        DebugController::host = nullptr;
    LanguageController::recreateLoadingController = nullptr;
    DailySpinFtpConfig::showDailyGiftIfDue = nullptr;
    zReleaseAndSet(delayedDispatcher, static_cast<DelayedDispatcher*>(nullptr));
    adsDisabled.unsubscribe();
    if (PlayerAdsHelper::videoConfig == videoConfig)
        PlayerAdsHelper::videoConfig = nullptr;
    zReleaseAndSet(videoConfig, static_cast<BannerServerVideoConfig*>(nullptr));
    interstitialWillBeShown.unsubscribe();
    interstitialShown.unsubscribe();
    zReleaseAndSet(switchParameters, static_cast<ZDictionary*>(nullptr));
    // The base's clean-up comes last, after the members held by this class have been given back.
    View::dealloc();
}

void Mok2RootController::activate()
{
    View::activate();
    countPlayedDay();
    // a developer asking to start in the game browses the editor server's levels through the picker
    levelsMode = isDebugEnabled() && ShellSettings::getBool("START_IN_GAME_ON", false) && useRemoteLevels() ? 2 : 1;
    fetchDataFiles();
    restoreUnfinishedTutorialItem();
    // registering applies the cached configuration at once; the request answers later
    OnlineStartup::registerSectionsAndFetch(
        {&Mok2AchievementsConfig::instance(), &MissionConfig::instance(), &SecretDebugServerConfig::instance()});
    // process-wide: a launch after an application ended in the process sees its own achievements
    Mok2LocalAchievements::instance()->restart();
    // the missions, the achievements, the leaderboard and the cloud save hear the world's and the level's reports on
    // this bus
    AchievementGameReports::install();
    PackLeaderboard::install();
    CloudLevelReports::install();
    ResetController::refreshLocalAchievements = [] { Mok2LocalAchievements::instance()->refresh(); };
    registerVideoConfigListener();
    BannerStartup::start();
    // the last stored playlists at once, a fresh reply later
    if (VideoChannel* channel = VideoChannel::instance())
        channel->refresh();
    OnlineStartup::startCloud(ShellSettings::appVersion);
    // Comes last, so the sections, reports and listeners above are installed before the first
    // screen is made.
    activateChild(ScreenIndex::Startup);
}

void Mok2RootController::registerMissionBannerSystem()
{
    auto* system = new MissionBannerSystem();
    system->initWithId(MissionBannerSystem::kTypeId, MissionBannerSystem::kPlacement);
    BannerSystemManager::instance()->registerBannerSystem(system);
    // Gives up the reference that came from new. From here the object lives by what the manager
    // holds, so the pointer must not be used again.
    system->release();
}

void Mok2RootController::registerVideoConfigListener()
{
    auto* listener = new Mok2BannerSystemListener();
    listener->initWithId(Mok2BannerSystemListener::kVideoConfigSystemId, Mok2BannerSystemListener::kVideoConfigSystemId);
    // the banner-system manager may keep the listener longer than this controller
    listener->callback = [config = utility::shared<BannerServerVideoConfig>(videoConfig)](XMLNode* root) {
        config->updateWithXMLNode(root);
    };
    BannerSystemManager::instance()->registerBannerSystem(listener);
    listener->release();
}

void Mok2RootController::countPlayedDay()
{
    // The date comes through the replaceable today function, so another date can be supplied
    // without touching the clock.
    updatePlayedDays(today());
}

void Mok2RootController::fetchDataFiles()
{
    // The ads-free build leaves before the MapStructure call at the end as well, so neither the
    // downloads nor that call happen there.
    if (isAdsFreeBuild())
        return;
    ZArray<ZString>* files = ZArray<ZString>::create();
    if (isStoreEnabled())
        files->addObject(ZString::createWithUtf8("store.xml"));
    files->addObject(ZString::createWithUtf8("!_MapSelectController.xml"));
    auto* fetcher = new FileFetcher();
    fetcher->fetch(files, 1);
    fetcher->onFinished = [] {
        // The images form a second round, because their names are worked out only once the first
        // fetch has finished. An empty address ends it here.
        ZString* salesImages = SALES_IMAGES_URL;
        if (salesImages->length() == 0)
            return;
        // only checked names go on: they stand in the address and the cache path as they are
        ZArray<ZString>* images = ZArray<ZString>::create();
        for (const std::string& name : OfferImageNames::toFetch(specialOfferImages(), NX3::applicationCacheFolder()))
            images->addObject(ZString::createWithStdString(name));
        if (images->count() > 0)
            (new FileFetcher())->fetchWithTemplate(images, 1, salesImages);
    };
    MapStructure::instance();
}

void Mok2RootController::restoreUnfinishedTutorialItem()
{
    if (!ShellSettings::getBool("PREFS_TUTORIAL_BALLOONS_LITE_PREMIUM_ACTIVE", false))
        return;
    // An amount of 3 becomes 2, while 0 stays 0, since the larger of -1 and 0 is taken.
    ZString* balloons = PurchaseHelper::makeItemId("balloons");
    // the tutorial's free balloon is taken back, but a counter never goes below zero
    PurchaseHelper::setAmount(balloons, std::max(PurchaseHelper::readAmount(balloons) - 1, 0));
    // Without this the next launch would take away one more balloon.
    ShellSettings::setBool("PREFS_TUTORIAL_BALLOONS_LITE_PREMIUM_ACTIVE", false);
}

void Mok2RootController::update(float delta)
{
    if (paused)
        return;
    // Goes before the purchase check, which reads the flag these subscriptions change. While
    // deferred purchases report that they are running, the rest of the frame is skipped, views,
    // timers and banners included. The question is not asked when external purchases are not
    // allowed or the flag marks a video interstitial.
    watchVideoInterstitials();
    if (externalPurchasesAllowed && noVideoInterstitialOnScreen && deferredPurchasesRunning &&
        deferredPurchasesRunning())
        return;
    // the button lock and the offers managers get the frame time before the screens
    UpdateTickProvider::tick(delta);
    if (!isAdsFreeBuild()) {
        EnergyHelper::update();
        MissionManager::instance()->tryShowNotification();
    }
    // countdowns go on with the frame time; after a pause they read the clock again
    if (timersToRefresh)
        TimerElement::refreshAll();
    else
        TimerElement::updateAll(delta);
    // One clock reading is enough; the following frames go back to counting by delta until the
    // next pause.
    timersToRefresh = false;
    Mok2BannerController::instance().update(delta);
    BannerStartup::update();
    View::update(delta);
    // an answer that failed is asked for again once its wait is over
    if (isServerTimeEnabled())
        ZNative::DateTime::ServerTime::instance().update();
    Mok2Achievement::flushPending(delta);
    delayedDispatcher->update(delta);
    refreshVideoConfigIfDue();
}

void Mok2RootController::refreshVideoConfigIfDue()
{
    // The interval is read from the configuration on each call, so a value changed by the server
    // counts from the next check. videoConfig has to be set, which holds between init and dealloc.
    if (videoConfigRefresher.refreshIfDue(ZNative::getCurrentTime(), videoConfig->getVideoConfigRequestFrequency())
        && requestVideoConfiguration)
        requestVideoConfiguration();
}

void Mok2RootController::watchVideoInterstitials()
{
    NX3::EventBus* bus = videoInterstitialBus ? videoInterstitialBus() : nullptr;
    // Without a bus, noVideoInterstitialOnScreen keeps its last value.
    if (!bus)
        return;
    // made again every frame: the ad layer may have replaced its system since
    interstitialWillBeShown = bus->subscribeVoid<nxad::events::WillBeShown>(
        [this](const nxad::events::WillBeShown&) { noVideoInterstitialOnScreen = false; });
    interstitialShown = bus->subscribeVoid<nxad::events::Shown>(
        [this](const nxad::events::Shown&) { noVideoInterstitialOnScreen = true; });
}

void Mok2RootController::pause()
{
    paused = true;
    // Limits resumeAll to a resume that follows a pause; a resume without one leaves the sounds
    // alone.
    soundToResume = true;
    timersToRefresh = true;
    Mok2BannerController::instance().onGameEvent(BannerEvent::AppPause);
    // During a transition on the Loading screen the level may not be running yet, so the pause is
    // left for its start. An existing level screen is told directly; otherwise pendingGamePause
    // remembers it, and openCurrentLevel reads it when it makes the screen.
    if (getActiveChildIndex() == ScreenIndex::Loading && isTransitionActive()) {
        if (auto* level = dynamic_cast<GameController*>(getChildView(ScreenIndex::Level)))
            level->setPauseOnStart();
        else
            pendingGamePause = true;
    }
    notifyAppPaused(appLifecycleListeners());
}

void Mok2RootController::resume()
{
    // Cleared before the listeners and the banner controller are told, so the next update runs in
    // full again.
    paused = false;
    if (soundToResume) {
        soundToResume = false;
        if (SoundMgr* sounds = SoundMgr::instance())
            sounds->resumeAll();
    }
    // countdowns read the clock before anything draws; the next update reads it once more
    TimerElement::refreshAll();
    notifyAppResumed(appLifecycleListeners());
    if (isServerConfigEnabled())
        ServerConfigManager::instance()->fetchDataFromServer();
    BannerStartup::resume();
    Mok2BannerController::instance().onGameEvent(BannerEvent::AppResume);
    // Asked for at each resume, without consulting the interval that refreshVideoConfigIfDue keeps
    // to.
    if (requestVideoConfiguration)
        requestVideoConfiguration();
}

void Mok2RootController::onRestoreFinished()
{
    notifyAppRestored(appLifecycleListeners());
}

void Mok2RootController::requestPushRegistration()
{
    // An age of 0, the default when none is stored, passes; 12 is turned away and 13 passes. The
    // method only records the request in the settings, and does not write the flag again once it
    // is set.
    const int32_t age = ShellSettings::getInt("PREFS_USER_AGE", 0);
    if (age > 0 && age < kUnderage)
        return;
    if (!ShellSettings::getBool("PREFS_PUSH_SERVER_REGISTRATION_REQUESTED", false))
        ShellSettings::setBool("PREFS_PUSH_SERVER_REGISTRATION_REQUESTED", true);
}

void Mok2RootController::installColourFade()
{
    setTransition(LegacyColorTransition::create(this, true, kFadeSeconds, 1.0f, 1.0f, 1.0f, 1.0f));
}

void Mok2RootController::onChildWillActivate(int32_t index)
{
    switch (index) {
    case ScreenIndex::Startup:
        // the terms popup and the age gate may follow; a launch that shows neither never decodes their art
        loadResourceGroupAhead(currentResourceMgr(), GROUP_age_gate);
        addScreen(this, StartupController::create(), index);
        setTransition(LegacyImmediateTransition::create(this));
        break;
    case ScreenIndex::AgeGate:
        // The screen is built on the next line, so its art is loaded here and now, not ahead.
        loadResourceGroupNow(currentResourceMgr(), GROUP_age_gate);
        addScreen(this, CoppaController::create(), index);
        break;
    case ScreenIndex::Menu:
        addScreen(this, MenuController::create(), index);
        break;
    case ScreenIndex::Level:
        openCurrentLevel();
        break;
    case ScreenIndex::VideoPlayer:
        // Gives the player screen a switch over the purchase check in update. It is set before the
        // screen is made, so it is there from the start.
        PlayerController::setExternalPurchasesAllowed = [this](bool allowed) { externalPurchasesAllowed = allowed; };
        addScreen(this, PlayerController::create(), index);
        break;
    case ScreenIndex::Map:
        // Lets the map change the mode that openCurrentLevel and the level screen read afterwards.
        MapSelectController::setLevelsMode = [this](int32_t mode) { levelsMode = mode; };
        MapSelectController::setExternalPurchasesAllowed = [this](bool allowed) { externalPurchasesAllowed = allowed; };
        addScreen(this, MapSelectController::create(), index);
        break;
    case ScreenIndex::Achievements:
        addScreen(this, AchievementController::create(), index);
        break;
    // Loading and CompassLoading are made in onAfterStart, so activating them builds nothing here.
    default:
        break;
    }
    // Runs after the switch, so openCurrentLevel has already had its chance to read the flag.
    // Loading is left out because it stands between the request and the level: clearing the flag
    // there would lose what switchToChild has just set.
    if (index != ScreenIndex::Loading)
        pendingGamePause = false;
}

void Mok2RootController::openCurrentLevel()
{
    // the level screen is made once; a restart or a return reloads its level itself
    if (getChildView(ScreenIndex::Level))
        return;
    GameController::bannerEvents = [](int32_t event) { Mok2BannerController::instance().onGameEvent(event); };
    // The mode is read at the time of each call, so a change made after the level screen was built
    // is seen.
    GameController::levelsMode = [this] { return levelsMode; };
    GameController* level = addScreen(this, GameController::create(), ScreenIndex::Level);
    if (pendingGamePause)
        level->setPauseOnStart();
    // the picker holds the loader through which the level screen gets its levels
    Mok2MapPickerController* picker = Mok2MapPickerController::create();
    ZMapLoader* loader = ZMapLoader::create(ZString::createWithUtf8("mok2"), level->levelFileReceiver());
    // Mode 2 alone is not enough: outside debugging the loader keeps its usual location, and the
    // test for mode 1 further down then ends the method without opening a level.
    const bool browsingServer = levelsMode == 2 && isDebugEnabled();
    if (browsingServer)
        loader->setLocation(ZNetMapLoader::create());
    picker->init(this, loader, FNT_BIG_FONT);
    addChildViewWithIndex(picker, ScreenIndex::MapPicker);
    if (browsingServer) {
        // The stored name falls back to the fixed test map, so there is a name to open even before
        // one was stored.
        picker->selectMap(Mok2MapPickerController::getStoredMapName());
        return;
    }
    if (levelsMode != 1)
        return;
    // Has to come before the load: the level arrives while the loading call is still running, so a
    // reason set afterwards would miss this start.
    GameState::instance()->setNextStartReason(2);
    // the loader numbers packs from 1; the level arrives before loading returns
    if (!isDebugEnabled()) {
        // The pack goes up by one and the level does not: pack 2, level 4 is asked for as
        // loadMap(3, 4).
        loader->loadMap(getCurrentPack() + 1, getCurrentLevel());
        return;
    }
    // a debugging build opens it through the picker's list of the pack, so the picker can move on from it
    picker->showList(loader->getMapsOfGroup(getCurrentPack() + 1));
    // Works only after showList, because the current level is used as a row number in the picker's
    // list. The pack passed along does not affect the choice.
    picker->selectMap(Mok2MapPickerController::getEntryName(picker, getCurrentPack(), getCurrentLevel()));
}

ZMapLoader* Mok2RootController::getMapLoader()
{
    // The picker is made together with the level screen, so until a level has been opened the
    // answer is null and callers have to check it.
    auto* picker = dynamic_cast<ZMapPickerView*>(getChildView(ScreenIndex::MapPicker));
    return picker ? picker->getLoader() : nullptr;
}

void Mok2RootController::onChildActivated(int32_t index)
{
    // Startup itself comes up with the immediate transition. The fade goes in once it is active
    // and so applies to the step that leaves it.
    if (index == ScreenIndex::Startup)
        installColourFade();
}

void Mok2RootController::onChildDeactivated(int32_t index)
{
    switch (index) {
    case ScreenIndex::Startup:
        removeChildView(index);
        if (!isAdsFreeBuild())
            OnlineStartup::loginToSocialNetwork();
        // The gate opens only when it is enabled and no age is stored. In that case onAfterStart
        // waits until the gate is deactivated; otherwise it runs right away.
        if (isAgeGateEnabled() && !hasUserAge())
            activateChild(ScreenIndex::AgeGate);
        else
            onAfterStart();
        break;
    case ScreenIndex::AgeGate:
        removeChildView(index);
        // The settings are written out before the launch goes on, so what the gate stored there is
        // kept if the process ends early.
        ShellSettings::save();
        onAfterStart();
        break;
    case ScreenIndex::Menu:
        removeChildView(index);
        ShellSettings::save();
        break;
    case ScreenIndex::MapPicker:
        activateChild(ScreenIndex::Level);
        break;
    case ScreenIndex::VideoPlayer:
    case ScreenIndex::Map:
    case ScreenIndex::Achievements:
        removeChildView(index);
        break;
    // The level and loading screens are not removed, which is why openCurrentLevel can find an
    // existing level screen and leave it as it is.
    default:
        break;
    }
}

void Mok2RootController::onAfterStart()
{
    loadingController = addScreen(this, LoadingController::create(), ScreenIndex::Loading);
    if (!isAdsFreeBuild())
        compassLoadingController = addScreen(this, CompassLoadingController::create(), ScreenIndex::CompassLoading);
    if (isDebugEnabled())
        giveDebugCounterItsFont();
    const LevelRef open = getFirstOpenLevel();
    const bool introPending = useRemoteLevels() && ShellSettings::getBool("PREFS_PLAY_INTRO", false);
    // The shortcut counts only with an open level: if the pack or the level is negative, it is
    // ignored and, without a pending intro, the launch goes to the menu.
    const bool shortcutToLevel = ShellSettings::isPlayNextLevelRequested() && open.pack >= 0 && open.level >= 0;
    // Tested first, because the next branch puts levelsMode back to 1 and would take a developer
    // away from the server's levels.
    if (isDebugEnabled() && levelsMode == 2 && useRemoteLevels()) {
        activateChild(ScreenIndex::Level);
    } else if (introPending || shortcutToLevel) {
        levelsMode = 1;
        activateChild(ScreenIndex::Level);
    } else {
        activateChild(ScreenIndex::Menu);
    }
    // the age is known by now: the first request made on the player's behalf
    OnlineStartup::registerAndReportProgress();
}

void Mok2RootController::switchToChild(int32_t index, ZDictionary* parameters)
{
    // A request made during a transition is dropped whole: neither the parameters nor the target
    // are stored, and the caller gets no sign of it.
    if (isTransitionActive())
        return;
    const int32_t source = getActiveChildIndex();
    const SwitchTransition chosen = chooseSwitchTransition(source, index);
    if (chosen.kind == SwitchTransition::Kind::ColourFade)
        installColourFade();
    else
        setTransition(AppertureTransition::create(this));
    if (chosen.stopMusic) {
        if (SoundMgr* sounds = SoundMgr::instance())
            sounds->stopMusic();
    }
    // The parameters and the target are stored before Loading is activated, so both are in place
    // when that screen starts its work.
    setSwitchParameters(parameters);
    if (loadingController)
        loadingController->setTargetChild(index);
    // Coming back from a video asks for a level that starts paused. The flag survives the
    // activation of Loading below and is read if the level screen has to be made.
    if (index == ScreenIndex::Level && source == ScreenIndex::VideoPlayer)
        pendingGamePause = true;
    activateChild(ScreenIndex::Loading);
}

void Mok2RootController::switchToChildThroughCompass(int32_t index, ZDictionary* parameters)
{
    // the ads-free edition has no compass screen
    if (!compassLoadingController) {
        switchToChild(index, parameters);
        return;
    }
    setTransition(LegacyImmediateTransition::create(this));
    // Music stops only when a level is left this way; from another screen this method does not
    // touch it.
    if (getActiveChildIndex() == ScreenIndex::Level) {
        if (SoundMgr* sounds = SoundMgr::instance())
            sounds->stopMusic();
    }
    setSwitchParameters(parameters);
    if (compassLoadingController)
        compassLoadingController->setTargetChild(index);
    activateChild(ScreenIndex::CompassLoading);
}

void Mok2RootController::snapshotForCompass(View* view)
{
    if (!compassLoadingController)
        return;
    // A loading view of another type makes the cast null, and no snapshot is drawn.
    if (auto* picture = dynamic_cast<CompassLoadingElement*>(compassLoadingController->getLoadingView()))
        picture->renderSnapshot(view);
}

void Mok2RootController::setSwitchParameters(ZDictionary* parameters)
{
    // Retained before the old dictionary is released, so passing in the one already held cannot
    // destroy it in between. Null just clears what was stored.
    if (parameters)
        parameters->retain();
    zReleaseAndSet(switchParameters, parameters);
}

void Mok2RootController::recreateLoadingController()
{
    // The old screen goes first because the new one takes the same index. loadingController then
    // has to point at the new one, since switchToChild and onTransitionFinished call through it.
    removeChildView(ScreenIndex::Loading);
    loadingController = addScreen(this, LoadingController::create(), ScreenIndex::Loading);
}

void Mok2RootController::onTransitionFinished(View* from, View*)
{
    // The null test matters while loadingController is still null: a transition without a source
    // view would otherwise compare equal and call through a null pointer.
    if (from && from == loadingController)
        loadingController->switchFinished();
}
