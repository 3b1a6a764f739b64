#pragma once

#include "nxad/SupersonicWrapperBase.h"
#include "nxkit/platform/host/MediationClient.h"

#include <atomic>

namespace nxad {

/// The mediation network's interstitials: receives the SDK's callbacks on any thread and
/// moves them to the main queue.
class SupersonicInterstitialWrapper : public MediationInterstitialDelegate, public SupersonicWrapperBase {
public:
    /// Made once, and made the SDK's interstitial delegate then.
    static SupersonicInterstitialWrapper* instance();

    using SupersonicWrapperBase::request;
    using SupersonicWrapperBase::display;
    void request() override;
    /// The SDK has an interstitial and reported its load, and it was not closed since.
    bool isReady() override;
    void display() override;
    void reset() override;

    void interstitialDidLoad() override;
    void interstitialDidFailToLoadWithError(const MediationError& error) override;
    void interstitialDidOpen() override;
    void interstitialDidShow() override;
    void interstitialDidFailToShowWithError(const MediationError& error) override;
    void didClickInterstitial() override;
    void interstitialDidClose() override;

    /// The error says an ad was shown that was never loaded.
    static bool isCallLoadBeforeShowError(const MediationError& error);

private:
    SupersonicInterstitialWrapper() = default;
    // written on the SDK's thread, read on the main thread
    std::atomic<bool> isAvailable {false};
};

} // namespace nxad
