/*
 * Declares a VAST ad provider in three linked parts: the public provider owns the bridge, the
 * bridge owns the platform half, and raw pointers lead back the other way. startRequest() and
 * abortRequest() travel down the chain, and the loaded context or a failure travels up it to
 * deliver() or fail(). The back pointers stay valid because each owner outlives what it owns.
 */
#pragma once

#include "nxad/GoogleImaVideo.h"
#include "nxad/Provider.h"

#include <memory>
#include <string>

namespace nxad {

class GoogleImaVideoProviderImpl;

/// The platform half of the VAST video provider: asks the player for one ad tag and waits
/// for the loaded manager.
class IosGoogleImaVideoProvider : public IMAAdsLoaderDelegate, public IMAAdsManagerDelegate {
public:
    IosGoogleImaVideoProvider(std::string adTag, GoogleImaVideoProviderImpl* cppProvider);
    ~IosGoogleImaVideoProvider() override;

    void request();
    void cancel();
    // Detaches and releases the loader and manager without a report; it may be called with no
    // request running.
    void cleanUp();
    bool isRequestInProgress() const { return adsLoader != nullptr; }

    void adsLoaderAdsLoadedWithData(IMAAdsLoader* loader, std::shared_ptr<IMAAdsManager> manager) override;
    void adsLoaderFailedWithErrorData(IMAAdsLoader* loader, const ImaAdError& error) override;
    void adsManagerDidReceiveAdEvent(IMAAdsManager* manager, const ImaAdEvent& event) override;
    void adsManagerDidReceiveAdError(IMAAdsManager* manager, const ImaAdError& error) override;
    void adsManagerDidRequestContentPause(IMAAdsManager* manager) override;
    void adsManagerDidRequestContentResume(IMAAdsManager* manager) override;

private:
    void onRequestSucceeded();
    void onRequestFailedWithError(const std::string& message);

    std::string adTag;
    GoogleImaVideoProviderImpl* cppProvider = nullptr;
    std::unique_ptr<IMAAdsLoader> adsLoader;
    // Null until the loader answers; on success its ownership moves into the IosGoogleImaContext.
    std::shared_ptr<IMAAdsManager> adsManager;
};

/// VAST videos of one ad tag, delivered as interstitials.
class GoogleImaVideoProvider : public DescribedProvider<Interstitial>, public NX3::NonCopyable {
public:
    explicit GoogleImaVideoProvider(const std::string& adTag);
    ~GoogleImaVideoProvider() override;

protected:
    void startRequest() override;
    void abortRequest() override;

private:
    friend class GoogleImaVideoProviderImpl;

    // The type is still incomplete here, so the destructor is defined in the source file, where it
    // is complete.
    std::unique_ptr<GoogleImaVideoProviderImpl> impl;
};

/// The bridge between the two halves.
class GoogleImaVideoProviderImpl {
public:
    GoogleImaVideoProviderImpl(GoogleImaVideoProvider* provider, const std::string& adTag);
    void onRequestSucceeded(std::unique_ptr<IosGoogleImaContext> context);
    void onRequestFailed() { provider->fail(); }

    GoogleImaVideoProvider* provider = nullptr;
    std::unique_ptr<IosGoogleImaVideoProvider> iosProvider;
};

} // namespace nxad
