/*
 * Relays requests to the provider and keeps the valid banner that comes back until it is taken. A
 * request ends in `onReceived` or `onFailed`, and both tell the observers the outcome.
 */
#include "nxad/AdBannerSystem.h"

namespace nxad {

AdBannerSystem::AdBannerSystem(std::unique_ptr<Provider<AdBanner>> provider)
    : provider(std::move(provider))
{
}

AdBannerSystem::~AdBannerSystem()
{
    // `request` handed `this` to the provider, so it is withdrawn before the object goes.
    provider->removeRequester(this);
    banner.reset();
}

void AdBannerSystem::request() { provider->request(this); }

bool AdBannerSystem::isRequesting() const { return provider->isBusy(); }

bool AdBannerSystem::isReady() const { return banner && banner->isValid(); }

std::unique_ptr<AdBanner> AdBannerSystem::takeBanner() { return std::move(banner); }

std::string AdBannerSystem::getDescription() const { return isReady() ? banner->getDescription() : "no banner"; }

void AdBannerSystem::onReceived(std::unique_ptr<AdBanner>& received)
{
    // An invalid arrival counts as a failure and leaves a banner held earlier in place.
    if (!received->isValid()) {
        // left with the provider, which destroys it
        notify([](AdBannerSystemObserver* observer) { observer->onBannerRequestFailed(); });
        return;
    }
    // Stored before the notification, so an observer can call `takeBanner` from its callback; an
    // untaken earlier banner is destroyed here.
    banner = std::move(received);
    notify([](AdBannerSystemObserver* observer) { observer->onBannerReceived(); });
}

void AdBannerSystem::onFailed()
{
    notify([](AdBannerSystemObserver* observer) { observer->onBannerRequestFailed(); });
}

} // namespace nxad
