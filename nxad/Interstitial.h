#pragma once

#include "nxkit/core/Any.h"
#include "nxkit/core/NonCopyable.h"
#include "nxkit/core/Observable.h"

namespace nxad {

class Interstitial;

/// Reports of one show: will be shown, any number of presses, then shown; or an error
/// when it cannot be shown or breaks off.
class InterstitialObserver {
public:
    virtual ~InterstitialObserver() = default;
    virtual void onInterstitialWillBeShown(Interstitial* interstitial) = 0;
    /// `completed`: a video played to its end; always true for other ads.
    virtual void onInterstitialWasShown(Interstitial* interstitial, bool completed) = 0;
    virtual void onInterstitialWasPressed(Interstitial* interstitial) = 0;
    /// `interstitial` may be null.
    virtual void onInterstitialError(Interstitial* interstitial) = 0;
};

/// One loaded full-screen ad, shown once.
class Interstitial : public NX3::Observable<InterstitialObserver>, public NX3::NonCopyable {
public:
    explicit Interstitial(NX3::Any description)
        : description(std::move(description))
    {
    }
    ~Interstitial() override = default;

    virtual void show() = 0;
    virtual void invalidate() { }
    virtual bool isValid() { return true; }

    /// The provider's description, or the banner record it came from.
    const NX3::Any description;
};

} // namespace nxad
