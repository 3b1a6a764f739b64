/*
 * Turns game events, frame updates and ad callbacks into one decision, whether a bottom banner is
 * wanted, and then requests, shows, hides or replaces it. Events set the placement and the
 * blocking flags, and showStep turns these into wantBanner; update and onBannerReceived act on
 * that wish once a banner is available. The ad system holds a loaded banner until tryShowBanner or
 * dropBanners moves it into current. A replaced banner waits in retired for the next update, so
 * update has to go on being called even after banners are disabled.
 */
#include "game/app/Mok2BannerController.h"

#include "game/ads/SharedAds.h"
#include "game/banners/BannerSystemManager.h"
#include "game/economy/RoyalBundle.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/Mok2Preferences.h"
#include "game/shell/Mok2ResourceMgr.h"
#include "game/shell/PlayerSettings.h"
#include "game/app/ShellSettings.h"
#include "nxad/AdsEvents.h"
#include "game/shell/AdsDisabled.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeClock.h"

#include <string>

namespace {

const char kMok2BannerControllerTag[] = "Mok2BannerController";
constexpr float kRetrySeconds = 5.0f;
// Compared with bannerAge, which starts at 0 when a banner is received. In update, a banner that
// was shown and is now hidden goes once it is past 15 s, while one still on screen stays until it
// is past 30 s.
constexpr float kShownLifetime = 15.0f;
constexpr float kLifetime = 30.0f;
constexpr int32_t kDefaultFirstBannerLevel = 3;
constexpr int32_t kOfferEveryCloses = 3;

// These numbers also go out as the location in the ad events, so changing one changes what the
// listeners receive.
enum Placement : int32_t {
    PlacementResultScreen = 2,
    PlacementScreenClosed = 3,
    PlacementPauseScreen = 4,
    PlacementGameplay = 5,
};

template <typename... Args>
void trace(const std::string& format, const Args&... args)
{
    NX3::log(NX3::LogLevel::Debug, kMok2BannerControllerTag, format, args...);
}

const char* eventName(int32_t event)
{
    // Indexed by the event number, so the order has to follow BannerEvent. A new event needs its
    // name here and the bound below moved to the new last one.
    static const char* const names[] = {"GameplayStarted", "GameplayPaused", "GameplayResumed", "GameplayResult",
        "GameplayResultClosed", "GameplayClosed", "GameplayPauseClosed", "GameplayCandyEaten", "RebindingStarted",
        "RebindingFinished", "AppPause", "AppResume", "SuspendBanners", "ResumeBanners"};
    return event >= 0 && event <= BannerEvent::ResumeBanners ? names[event] : "UNKNOWN";
}

/// The screen an event leaves the player on; the later events keep the current one.
int32_t placementAfter(int32_t event, int32_t current)
{
    switch (event) {
    case BannerEvent::GameplayPaused:
        return PlacementPauseScreen;
    case BannerEvent::GameplayResult:
        return PlacementResultScreen;
    case BannerEvent::GameplayResultClosed:
    case BannerEvent::GameplayClosed:
    case BannerEvent::GameplayPauseClosed:
        return PlacementScreenClosed;
    default:
        return event >= BannerEvent::GameplayCandyEaten && event <= BannerEvent::ResumeBanners ? current : PlacementGameplay;
    }
}

} // namespace

Mok2BannerController::Offers Mok2BannerController::offers;

bool hasEnoughWonLevels()
{
    // With -1 the limit becomes 3, so 2 completed levels give false and 3 give true.
    int32_t firstLevel = BannerSystemManager::instance()->getBottomBannersFirstLevel();
    if (firstLevel == -1)
        firstLevel = kDefaultFirstBannerLevel;
    return getCompletedLevelsCount() >= firstLevel;
}

Mok2BannerController& Mok2BannerController::instance()
{
    static Mok2BannerController controller(*SharedAds::regularBannerSystem());
    return controller;
}

Mok2BannerController::Mok2BannerController(nxad::AdBannerSystem& system)
    : system(system)
{
    trace("Init banner controller.");
    // Returning before addObserver means the ad system does not report to a controller that starts
    // out disabled.
    if (isAdsFreeBuild() || isAdDisabled()) {
        disableBanners();
        return;
    }
    system.addObserver(this);
    if (const auto bus = NX3::getEventBus()) {
        adsDisabled = bus->subscribeVoid<Events::AdsDisabled>([this](const Events::AdsDisabled&) {
            disableBanners();
            adsDisabled.unsubscribe();
        });
    }
}

Mok2BannerController::~Mok2BannerController()
{
    system.removeObserver(this);
    if (current)
        current->removeObserver(this);
    adsDisabled.unsubscribe();
}

bool Mok2BannerController::hasValidBanner() const
{
    // A dropped banner stays in current after hideAndInvalidate, so a non-null pointer alone does
    // not mean there is something to show.
    return current && current->isValid();
}

void Mok2BannerController::disableBanners()
{
    wantBanner = false;
    hideBanner(true);
    disabled = true;
    trace("Banners disabled.");
}

bool Mok2BannerController::canShowBanner() const
{
    if (closedByUser || !renderingReady || appPaused || bannersSuspended || !hasEnoughWonLevels())
        return false;
    return placement == PlacementResultScreen || placement == PlacementPauseScreen;
}

void Mok2BannerController::showStep()
{
    if (!canShowBanner())
        return;
    wantBanner = true;
    tryShowBanner(false);
}

void Mok2BannerController::onGameEvent(int32_t event)
{
    trace("Event: %1.", eventName(event));
    if (disabled)
        return;
    // Events heard while the app is paused leave the placement alone. Otherwise a change of screen
    // lifts the player's close: after a close on the pause screen (4), GameplayPauseClosed moves
    // to 3, and the next pause may show a banner again.
    if (!appPaused) {
        const int32_t next = placementAfter(event, placement);
        if (next != placement)
            closedByUser = false;
        placement = next;
    }
    // The flags change before the second switch because showStep reads them through canShowBanner.
    // With the two swapped, AppResume would still find appPaused set and show nothing.
    switch (event) {
    case BannerEvent::RebindingStarted:
        renderingReady = false;
        break;
    case BannerEvent::RebindingFinished:
        renderingReady = true;
        break;
    case BannerEvent::AppPause:
        appPaused = true;
        break;
    case BannerEvent::AppResume:
        appPaused = false;
        break;
    case BannerEvent::SuspendBanners:
        bannersSuspended = true;
        break;
    case BannerEvent::ResumeBanners:
        bannersSuspended = false;
        break;
    default:
        break;
    }
    switch (event) {
    case BannerEvent::GameplayStarted:
    case BannerEvent::GameplayResumed:
    case BannerEvent::RebindingStarted:
    case BannerEvent::AppPause:
    case BannerEvent::SuspendBanners:
        wantBanner = false;
        hideBanner(true);
        break;
    case BannerEvent::GameplayPaused:
    case BannerEvent::GameplayResult:
    case BannerEvent::RebindingFinished:
    case BannerEvent::AppResume:
    case BannerEvent::ResumeBanners:
        showStep();
        break;
    case BannerEvent::GameplayResultClosed:
    case BannerEvent::GameplayClosed:
    case BannerEvent::GameplayPauseClosed:
        wantBanner = false;
        hideBanner(false);
        break;
    case BannerEvent::GameplayCandyEaten:
        // Asks for a fresh banner without looking at wantBanner, so that one can be waiting when
        // the next pause or result screen comes.
        bannerAge = kLifetime;
        dropBanners();
        requestBanner();
        break;
    default:
        break;
    }
}

void Mok2BannerController::takeSystemBanner()
{
    // the replaced banner may be the one whose callback runs now: it goes at the next update
    retired = std::move(current);
    current = system.takeBanner();
    if (current)
        current->addObserver(this);
}

void Mok2BannerController::tryShowBanner(bool immediately)
{
    trace("Try to show banner, immediately: %1.", immediately ? 1 : 0);
    if (!hasEnoughWonLevels()) {
        trace("Trying to show banner, but there are not enough won levels.");
        return;
    }
    // The age stays at the full lifetime until onBannerReceived puts it back to 0. wantBanner is
    // left as it is, so update can request the replacement.
    if (hasValidBanner() && currentWasShown && bannerAge > kShownLifetime) {
        trace("Banner is too old, we can't show it.");
        hideBanner(true);
        dropBanners();
        showing = false;
        bannerAge = kLifetime;
        return;
    }
    if (!wantBanner)
        return;
    if (!hasValidBanner() && system.isReady()) {
        trace("Set new banner to show.");
        takeSystemBanner();
        currentWasShown = false;
    }
    if (hasValidBanner()) {
        trace("Show banner %1.", current->getDescription());
        current->show(immediately);
        showing = true;
    }
}

void Mok2BannerController::hideBanner(bool immediately)
{
    trace("Hide banner, immediately: %1.", immediately ? 1 : 0);
    // The flag below is cleared even when the banner is no longer valid; left set, it would keep
    // update from showing the next one.
    if (hasValidBanner() && showing)
        current->hide(immediately);
    showing = false;
}

void Mok2BannerController::dropBanners()
{
    // The banner still waiting in the ad system is taken and invalidated as well, or it would be
    // shown later. Taking it moves the first one into retired.
    if (current)
        current->hideAndInvalidate();
    if (system.isReady()) {
        takeSystemBanner();
        current->hideAndInvalidate();
    }
}

void Mok2BannerController::requestBanner()
{
    trace("Request banner.");
    if (!hasEnoughWonLevels()) {
        trace("Trying to request banner, but there are not enough won levels.");
        return;
    }
    if (!system.isRequesting())
        system.request();
}

void Mok2BannerController::update(float delta)
{
    retired.reset();
    if (disabled)
        return;
    if (wantBanner) {
        if (!hasValidBanner() && !system.isReady() && !system.isRequesting()) {
            // The timer starts at 5 s, so the first request goes out without delay.
            // onBannerRequestFailed puts it to 0, and the next attempt waits until the frame times
            // have added up to 5 s.
            if (requestRetryTimer < kRetrySeconds) {
                requestRetryTimer += delta;
            } else {
                trace("Try to request banner.");
                requestBanner();
            }
        }
        if (!showing && !hasValidBanner() && system.isReady()) {
            trace("Time to show banner.");
            tryShowBanner(false);
        }
    }
    if (!hasValidBanner() && !system.isReady())
        return;
    // The age also runs for a banner still waiting in the ad system, so one that waits more than
    // 30 s is thrown away unused.
    bannerAge += delta;
    if (bannerAge > kLifetime) {
        trace("Enough for this banner, hide it.");
        hideBanner(false);
        dropBanners();
        if (wantBanner)
            requestBanner();
    } else if (currentWasShown && bannerAge > kShownLifetime && !showing) {
        trace("Banner life time is at least %1 seconds and it was shown, need new banner.", std::to_string(kShownLifetime));
        dropBanners();
        if (wantBanner)
            requestBanner();
    }
}

void Mok2BannerController::onBannerShowingFinished(nxad::AdBanner*)
{
    trace("Banner shown.");
    currentWasShown = true;
    ShellSettings::setInt("PREFS_ADMARVEL_ADS_COUNTER", ShellSettings::getInt("PREFS_ADMARVEL_ADS_COUNTER", 0) + 1);
    if (const auto bus = NX3::getEventBus()) {
        Events::AdsAdWatched watched;
        watched.location = placement;
        bus->post(watched);
    }
}

void Mok2BannerController::onBannerHidingFinished(nxad::AdBanner*)
{
    trace("Banner hidden.");
}

void Mok2BannerController::onBannerClicked(nxad::AdBanner*)
{
    trace("Banner clicked.");
    if (const auto bus = NX3::getEventBus()) {
        Events::AdsAdPressed pressed;
        pressed.location = placement;
        bus->post(pressed);
    }
}

void Mok2BannerController::onBannerCloseButtonPressed(nxad::AdBanner*)
{
    trace("Banner close button clicked.");
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(getRandomOf2());
    // With wantBanner cleared, the next update does not request a replacement, and closedByUser
    // keeps showStep from wanting one again until the placement changes.
    wantBanner = false;
    hideBanner(false);
    closedByUser = true;
    bannerAge = kLifetime;
    dropBanners();
    auto* preferences = dynamic_cast<Mok2Preferences*>(Preferences::instance);
    if (!preferences)
        return;
    preferences->incrementDisableAdPopupViews();
    // The counter is raised before the test: starting from 0, the first two closes give 1 and 2,
    // and the third gives 3 and brings the offer.
    if (preferences->getDisableAdPopupViews() % kOfferEveryCloses == 0)
        showOfferAfterClose();
}

void Mok2BannerController::showOfferAfterClose()
{
    // A personal offer takes the place of the royal bundle for this close. The hooks are called
    // unchecked, so a replacement has to hold a callable: calling an empty std::function throws.
    if (offers.personalOfferActive()) {
        offers.showPersonalOffer(0);
        return;
    }
    if (!offers.royalBundleAvailable())
        return;
    recordRoyalBundleShowing(ZNative::getCurrentTime());
    offers.showRoyalBundle();
}

void Mok2BannerController::onBannerRequestFailed()
{
    trace("Banner request fail.");
    requestRetryTimer = 0.0f;
}

void Mok2BannerController::onBannerReceived()
{
    trace("Banner request success, banner type %1.", system.getDescription());
    bannerAge = 0.0f;
    if (wantBanner && !showing)
        tryShowBanner(false);
}
