#pragma once

#include "nxad/AdBanner.h"
#include "nxad/Provider.h"

#include <memory>
#include <string>

namespace nxad {

/// Told whether a banner request succeeded; observers then ask `isReady` and `takeBanner`.
class AdBannerSystemObserver {
public:
    virtual ~AdBannerSystemObserver() = default;
    virtual void onBannerRequestFailed() = 0;
    virtual void onBannerReceived() = 0;
};

/// Asks its provider for banners and holds the last valid one until somebody takes it.
class AdBannerSystem : public Requester<AdBanner>, public NX3::Observable<AdBannerSystemObserver> {
public:
    explicit AdBannerSystem(std::unique_ptr<Provider<AdBanner>> provider);
    ~AdBannerSystem() override;
    AdBannerSystem(const AdBannerSystem&) = delete;
    AdBannerSystem& operator=(const AdBannerSystem&) = delete;

    /// Queues one more request, running or not: callers ask `isRequesting` first.
    void request();
    bool isRequesting() const;
    /// A banner is held and valid.
    bool isReady() const;
    /// The held banner (possibly none); the system holds none afterwards.
    std::unique_ptr<AdBanner> takeBanner();
    /// The held valid banner's description, else "no banner".
    std::string getDescription() const;

    void onReceived(std::unique_ptr<AdBanner>& received) override;
    void onFailed() override;

private:
    std::unique_ptr<Provider<AdBanner>> provider;
    std::unique_ptr<AdBanner> banner;
};

} // namespace nxad
