#pragma once

#include "nxkit/platform/host/DisplayAdCustomEvent.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DFPInterstitial;
class DFPBannerView;

/// A rectangle in points.
struct AdRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// The root view ads are placed over: its frame and its bottom safe-area inset, in points.
struct AdRootView {
    AdRect frame;
    float bottomInset = 0.0f;
};

/// What happens to a banner view; every call arrives on the main thread.
class DFPBannerViewDelegate {
public:
    virtual ~DFPBannerViewDelegate() = default;
    virtual void adViewDidReceiveAd(DFPBannerView* view) = 0;
    virtual void adViewDidFailToReceiveAdWithError(DFPBannerView* view, const AdError& error) = 0;
    virtual void adViewWillLeaveApplication(DFPBannerView* view) = 0;
};

/// What happens to a display-ad interstitial; every call arrives on the main thread.
class DFPInterstitialDelegate {
public:
    virtual ~DFPInterstitialDelegate() = default;
    virtual void interstitialDidReceiveAd(DFPInterstitial* ad) = 0;
    virtual void interstitialDidFailToReceiveAdWithError(DFPInterstitial* ad, const AdError& error) = 0;
    virtual void interstitialWillPresentScreen(DFPInterstitial* ad) = 0;
    virtual void interstitialDidFailToPresentScreen(DFPInterstitial* ad) = 0;
    virtual void interstitialWillLeaveApplication(DFPInterstitial* ad) = 0;
    virtual void interstitialDidDismissScreen(DFPInterstitial* ad) = 0;
};

/// How the scripted ad server answers one ad unit.
struct DisplayAdUnitScript {
    enum Kind { Fill, NoFill, PresentFails, CustomEvent };
    Kind kind = NoFill;
    /// Frames from the load request to the answer (Fill and PresentFails).
    int frames = 1;
    /// CustomEvent: the class the mediation makes by name, and its server parameter.
    std::string customEventClass;
    std::string parameter;
};

/// A scripted stand-in for the display-ad client. Units without a script never fill, so a
/// normal run shows no ad. Answers come from `update`, once per frame, on the main thread;
/// a presented ad stays until `closePresented` (nothing is drawn here).
class DisplayAdClient {
public:
    using CustomEventFactory = std::function<std::unique_ptr<DFPCustomEventInterstitial>()>;

    static DisplayAdClient& instance();

    void setUnitScript(const std::string& unit, const DisplayAdUnitScript& script);
    /// Every unit back to never filling, and the record of requests emptied; for a process that starts its
    /// application again (a test after another). The ads alive keep their pending answers.
    void forgetScripts();
    /// {"unit": {"fill": n} | {"noFill": true} | {"presentFails": n} |
    ///  {"customEvent": "Class", "parameter": "..."}, ...}; false for other text.
    bool setScriptJson(const std::string& text);
    DisplayAdUnitScript scriptFor(const std::string& unit) const;
    /// Custom events the mediation may name.
    void registerCustomEvent(const std::string& className, CustomEventFactory factory);
    std::unique_ptr<DFPCustomEventInterstitial> makeCustomEvent(const std::string& className) const;

    void update();
    /// The player closes the presented interstitial, after tapping it or not.
    void closePresented(bool tapped);
    /// The player taps the presented interstitial, which stays.
    void clickPresented();

    /// The root view's geometry, which the host sets as its window changes.
    void setRootView(const AdRootView& view) { root = view; }
    const AdRootView& rootView() const { return root; }

    /// Kept by the ad objects themselves: `answer` runs after `frames` frames unless
    /// `owner` is forgotten first.
    void addPending(const void* owner, int frames, std::function<void()> answer);
    void forget(const void* owner);
    void setPresented(DFPInterstitial* ad) { presented = ad; }
    DFPInterstitial* getPresented() const { return presented; }
    /// The banner views in the root view, in the order they were put there.
    void addBannerView(DFPBannerView* view);
    void removeBannerView(DFPBannerView* view);
    const std::vector<DFPBannerView*>& bannerViews() const { return banners; }
    /// For tests: how many SDK interstitials were made, and the last request per unit.
    int interstitialsMade = 0;
    std::map<std::string, DFPRequest> lastRequests;

private:
    struct Pending {
        const void* owner = nullptr;
        int frames = 0;
        std::function<void()> answer;
    };

    std::map<std::string, DisplayAdUnitScript> scripts;
    std::map<std::string, CustomEventFactory> customEvents;
    std::vector<Pending> pending;
    DFPInterstitial* presented = nullptr;
    std::vector<DFPBannerView*> banners;
    AdRootView root;
};

/// One interstitial of one ad unit: load once, present once.
class DFPInterstitial : public DFPCustomEventInterstitialDelegate {
public:
    explicit DFPInterstitial(std::string adUnitID);
    ~DFPInterstitial() override;
    DFPInterstitial(const DFPInterstitial&) = delete;
    DFPInterstitial& operator=(const DFPInterstitial&) = delete;

    void setDelegate(DFPInterstitialDelegate* value) { delegate = value; }
    void loadRequest(const DFPRequest& request);
    /// Loaded and not presented yet.
    bool isReady() const { return ready; }
    void presentFromRootViewController(const std::shared_ptr<void>& viewController);

    const std::string& adUnitID() const { return unit; }
    const DFPRequest& lastRequest() const { return request; }

    void dismiss(bool tapped);
    void click();

    void customEventInterstitialDidReceiveAd(DFPCustomEventInterstitial* event) override;
    void customEventInterstitialDidFailAd(DFPCustomEventInterstitial* event, const AdError& error) override;
    void customEventInterstitialWillPresent(DFPCustomEventInterstitial* event) override;
    void customEventInterstitialWasClicked(DFPCustomEventInterstitial* event) override;
    void customEventInterstitialWillLeaveApplication(DFPCustomEventInterstitial* event) override;
    void customEventInterstitialWillDismiss(DFPCustomEventInterstitial* event) override;
    void customEventInterstitialDidDismiss(DFPCustomEventInterstitial* event) override;

private:
    void answer();

    std::string unit;
    DFPRequest request;
    DFPInterstitialDelegate* delegate = nullptr;
    std::unique_ptr<DFPCustomEventInterstitial> customEvent;
    bool ready = false;
    bool presentFails = false;
};

/// A banner of one ad unit, placed by whoever loaded it; while in the root view the host
/// draws it (`AdOverlay`).
class DFPBannerView {
public:
    /// The portrait smart-banner size: zero width and height, flags 18.
    struct AdSize {
        float width = 0.0f;
        float height = 0.0f;
        int flags = 18;
    };

    explicit DFPBannerView(AdSize size);
    ~DFPBannerView();
    DFPBannerView(const DFPBannerView&) = delete;
    DFPBannerView& operator=(const DFPBannerView&) = delete;

    void setAdUnitID(std::string value) { unit = std::move(value); }
    void setRootViewController(std::shared_ptr<void> value) { rootViewController = std::move(value); }
    void setDelegate(DFPBannerViewDelegate* value) { delegate = value; }
    void loadRequest(const DFPRequest& request);

    AdRect frame;
    void setCenter(float x, float y);
    float centerY() const { return frame.y + frame.height * 0.5f; }
    /// In the root view or not.
    bool hasSuperview() const { return inRootView; }
    void addToRootView();
    void removeFromSuperview();

    /// The player taps the banner.
    void tap();

    const std::string& adUnitID() const { return unit; }

private:
    std::string unit;
    std::shared_ptr<void> rootViewController;
    DFPBannerViewDelegate* delegate = nullptr;
    bool inRootView = false;
};
