#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

/// An error of the display-ad client and its custom events: a domain naming the reason
/// and a code.
struct AdError {
    std::string domain;
    int32_t code = 0;
    std::string description;
};

/// One ad request: the child-directed flag and the custom targeting it carries.
struct DFPRequest {
    static DFPRequest request() { return {}; }
    void tagForChildDirectedTreatment(bool value)
    {
        childDirected = value;
        childDirectedTagged = true;
    }
    void setCustomTargeting(std::map<std::string, std::string> value) { customTargeting = std::move(value); }

    bool childDirected = false;
    bool childDirectedTagged = false;
    std::map<std::string, std::string> customTargeting;
};

class DFPCustomEventInterstitial;

/// How a custom interstitial event reports to the display-ad client.
class DFPCustomEventInterstitialDelegate {
public:
    virtual ~DFPCustomEventInterstitialDelegate() = default;
    virtual void customEventInterstitialDidReceiveAd(DFPCustomEventInterstitial* event) = 0;
    virtual void customEventInterstitialDidFailAd(DFPCustomEventInterstitial* event, const AdError& error) = 0;
    virtual void customEventInterstitialWillPresent(DFPCustomEventInterstitial* event) = 0;
    virtual void customEventInterstitialWasClicked(DFPCustomEventInterstitial* event) = 0;
    virtual void customEventInterstitialWillLeaveApplication(DFPCustomEventInterstitial* event) = 0;
    virtual void customEventInterstitialWillDismiss(DFPCustomEventInterstitial* event) = 0;
    virtual void customEventInterstitialDidDismiss(DFPCustomEventInterstitial* event) = 0;
};

/// An interstitial of the program's own that the client's mediation makes by class name:
/// it is given a delegate, asked to load with the ad server's parameter and, after a
/// reported load, to present.
class DFPCustomEventInterstitial {
public:
    virtual ~DFPCustomEventInterstitial() = default;
    void setDelegate(DFPCustomEventInterstitialDelegate* value) { delegate = value; }
    virtual void requestInterstitialAdWithParameter(const std::string& parameter, const std::string& label,
        const DFPRequest& request) = 0;
    virtual void presentFromRootViewController(const std::shared_ptr<void>& viewController) = 0;

protected:
    /// Not owned; the client outlives its events.
    DFPCustomEventInterstitialDelegate* delegate = nullptr;
};
