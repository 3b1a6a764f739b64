#pragma once

#include "nxad/AdBannerSystem.h"
#include "nxkit/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>

/// What the game tells the banner controller (`Mok2BannerController::onGameEvent`).
namespace BannerEvent {
enum : int32_t {
    GameplayStarted = 0,
    GameplayPaused = 1,
    GameplayResumed = 2,
    GameplayResult = 3,
    GameplayResultClosed = 4,
    GameplayClosed = 5,
    GameplayPauseClosed = 6,
    GameplayCandyEaten = 7,
    RebindingStarted = 8,
    RebindingFinished = 9,
    AppPause = 10,
    AppResume = 11,
    SuspendBanners = 12,
    ResumeBanners = 13,
};
} // namespace BannerEvent

/// Decides when the bottom banner is requested, shown, hidden and thrown away:
/// only on the pause and result screens, only after enough completed levels, never
/// while paused, suspended or rebuilding the GL context, and not again on a screen
/// where the player closed one. A banner lives 30 s from loading; one that was on
/// screen is replaced after 15 s. Every step is logged. Main thread only.
class Mok2BannerController : public nxad::AdBannerObserver, public nxad::AdBannerSystemObserver {
public:
    /// The offer a close may bring; none until the store and the personal offer exist.
    struct Offers {
        std::function<bool()> personalOfferActive = [] { return false; };
        std::function<void(int32_t placement)> showPersonalOffer = [](int32_t) {};
        std::function<bool()> royalBundleAvailable = [] { return false; };
        std::function<void()> showRoyalBundle = [] {};
    };
    static Offers offers;

    /// The process's controller over the regular banner system, made on first use.
    static Mok2BannerController& instance();

    /// Observes `system`, which must outlive the controller.
    explicit Mok2BannerController(nxad::AdBannerSystem& system);
    ~Mok2BannerController() override;
    Mok2BannerController(const Mok2BannerController&) = delete;
    Mok2BannerController& operator=(const Mok2BannerController&) = delete;

    void onGameEvent(int32_t event);
    void update(float delta);
    void tryShowBanner(bool immediately);
    void hideBanner(bool immediately);
    /// Afterwards no valid banner is held here or in the system.
    void dropBanners();
    void requestBanner();
    bool canShowBanner() const;
    /// For good.
    void disableBanners();

    void onBannerShowingFinished(nxad::AdBanner* banner) override;
    void onBannerHidingFinished(nxad::AdBanner* banner) override;
    void onBannerCloseButtonPressed(nxad::AdBanner* banner) override;
    void onBannerClicked(nxad::AdBanner* banner) override;
    void onBannerRequestFailed() override;
    void onBannerReceived() override;

    bool isDisabled() const { return disabled; }
    bool isBannerWanted() const { return wantBanner; }
    bool isShowing() const { return showing; }
    int32_t getPlacement() const { return placement; }

private:
    bool hasValidBanner() const;
    /// Shows when the conditions hold; otherwise changes nothing.
    void showStep();
    /// Takes the system's banner in place of the current one and observes it.
    void takeSystemBanner();
    void showOfferAfterClose();

    nxad::AdBannerSystem& system;
    std::unique_ptr<nxad::AdBanner> current;
    /// A banner replaced while it may still be calling us; released at the next update.
    std::unique_ptr<nxad::AdBanner> retired;
    bool renderingReady = true;
    bool appPaused = false;
    bool bannersSuspended = false;
    bool disabled = false;
    bool wantBanner = false;
    bool showing = false;
    bool currentWasShown = false;
    bool closedByUser = false;
    float requestRetryTimer = 5.0f;
    float bannerAge = 0.0f;
    int32_t placement = 0;
    NX3::Subscription adsDisabled;
};

/// The completed levels reach the feeder's first banner level (3 when it sends none).
bool hasEnoughWonLevels();
