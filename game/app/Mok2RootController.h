#pragma once

#include "game/devtools/screen/DebugScreenHost.h"
#include "game/shell/view/ScreenSwitcher.h"
#include "game/video/BannerServerVideoConfig.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/ui/View.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class CompassLoadingController;
class DelayedDispatcher;
class LoadingController;
class ZMapLoader;
class ZDictionary;

namespace NX3 {
class EventBus;
}

/// The root of the product's screens and the conductor of its start-up: it
/// sets up the product-wide state, shows the start-up screen, then the age
/// gate when no age is stored, then the first screen; afterwards every switch
/// goes through the loading screen with the transition of its pair of screens.
/// It ticks the product-wide work each frame and pauses with the application.
class Mok2RootController : public View, public ScreenSwitcher, public DebugScreenHost {
public:
    /// Autoreleased, not initialised.
    static Mok2RootController* create();
    /// The application's root controller; null before it exists.
    static Mok2RootController* instance();
    /// The video channel's numbers from the banner service.
    BannerServerVideoConfig* getBannerServerVideoConfig() const { return videoConfig; }
    /// Product-wide delayed calls, counted down by the root's update.
    DelayedDispatcher* getDelayedDispatcher() const { return delayedDispatcher; }

    View* init() override;
    void dealloc() override;
    const char* className() const override { return "Mok2RootController"; }
    void activate() override;
    void update(float delta) override;
    void onChildWillActivate(int32_t index) override;
    void onChildActivated(int32_t index) override;
    void onChildDeactivated(int32_t index) override;
    void onTransitionFinished(View* from, View* to) override;

    void pause();
    void resume();
    void onRestoreFinished();
    void onAfterStart();
    void switchToChild(int32_t index, ZDictionary* parameters) override;
    void switchToChildThroughCompass(int32_t index, ZDictionary* parameters) override;
    void snapshotForCompass(View* view) override;
    ZDictionary* getSwitchParameters() override { return switchParameters; }
    void setSwitchParameters(ZDictionary* parameters) override;
    void recreateLoadingController();
    /// Asks once per installation (not for an underage player); here it only stores the request.
    void requestPushRegistration() override;

    bool isPaused() const { return paused; }
    bool isGamePausePending() const { return pendingGamePause; }
    int32_t getLevelsMode() const { return levelsMode; }
    void setLevelsMode(int32_t mode) override { levelsMode = mode; }
    int32_t getLoadingPicture() const override;
    void setLoadingPicture(int32_t picture) override;
    LoadingController* getLoadingController() const { return loadingController; }
    CompassLoadingController* getCompassLoadingController() const { return compassLoadingController; }
    /// The map picker's loader, made with the level screen; null before it exists.
    ZMapLoader* getMapLoader();
    int32_t getActiveChildIndex() { return indexOfChildView(activeChildView); }

    bool externalPurchasesAllowed = true;
    bool noVideoInterstitialOnScreen = true;

    /// Today's local date; tests inject another day.
    static std::function<std::tm()> today;
    /// Whether deferred purchases run now (they freeze the screens); none until the purchase supervisor exists.
    static std::function<bool()> deferredPurchasesRunning;
    /// Asks the video channel for its configuration; counted until the channel exists.
    static std::function<void()> requestVideoConfiguration;
    /// The video interstitial system's own bus; none until the ad layer's shared systems exist.
    static std::function<NX3::EventBus*()> videoInterstitialBus;
    /// The image file names of the fetched catalogue's special offers; none until the store exists.
    static std::function<std::vector<std::string>()> specialOfferImages;

private:
    /// Clears the no-interstitial flag while a video interstitial is about to show until it has shown.
    void watchVideoInterstitials();
    /// The missions' sponsor system, found by every user through the banner-system manager.
    void registerMissionBannerSystem();
    /// Feeds every banner-service reply to the video configuration.
    void registerVideoConfigListener();
    /// Asks the video channel for its feeder reply once the configured interval has passed.
    void refreshVideoConfigIfDue();
    void countPlayedDay();
    /// The store catalogue and the map file, then the offer pictures they name that are not cached yet.
    void fetchDataFiles();
    void restoreUnfinishedTutorialItem();
    void installColourFade();
    /// Creates the level screen and its map loader when missing, then loads the current level into it.
    void openCurrentLevel();

    bool paused = false;
    bool soundToResume = false;
    bool timersToRefresh = false;
    bool pendingGamePause = false;
    ZDictionary* switchParameters = nullptr;
    int32_t levelsMode = 0;
    LoadingController* loadingController = nullptr;
    CompassLoadingController* compassLoadingController = nullptr;
    NX3::Subscription adsDisabled;
    /// Refreshes the legal pages at each session start, while a web host is set.
    NX3::Subscription legalPagesRefresh;
    NX3::Subscription interstitialWillBeShown;
    NX3::Subscription interstitialShown;
    /// When the video feeder's reply is due again; the first update asks at once.
    VideoConfigRefresher videoConfigRefresher;
    /// The video channel's numbers from the banner service; owned.
    BannerServerVideoConfig* videoConfig = nullptr;
    DelayedDispatcher* delayedDispatcher = nullptr;
};
