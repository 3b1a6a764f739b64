#pragma once

#include "nxkit/platform/host/DisplayAdCustomEvent.h"

namespace nxad {

/// Answers to a load asked of a mediation wrapper.
class ZSupersonicRequestListener {
public:
    virtual ~ZSupersonicRequestListener() = default;
    virtual void onInterstitialRequestSucceeded() = 0;
    virtual void onInterstitialRequestFailed() = 0;
};

/// What happens to a shown mediation ad.
class ZSupersonicDisplayListener {
public:
    virtual ~ZSupersonicDisplayListener() = default;
    virtual void onInterstitialStarted() = 0;
    virtual void onInterstitialEnded() = 0;
    virtual void onInterstitialClicked() = 0;
    virtual void onInterstitialError(const AdError& error) = 0;
};

/// The network side of a wrapper, for its bookkeeping.
class SupersonicAdWrapperDelegate {
public:
    virtual ~SupersonicAdWrapperDelegate() = default;
    virtual void request() = 0;
    virtual bool isReady() = 0;
    virtual void display() = 0;
};

/// What the custom events work through.
class SupersonicAdInterface {
public:
    virtual ~SupersonicAdInterface() = default;
    virtual void request(ZSupersonicRequestListener* listener) = 0;
    virtual void display(ZSupersonicDisplayListener* listener) = 0;
    virtual void removeRequestListener(ZSupersonicRequestListener* listener) = 0;
    virtual void removeDisplayListener(ZSupersonicDisplayListener* listener) = 0;
};

} // namespace nxad
