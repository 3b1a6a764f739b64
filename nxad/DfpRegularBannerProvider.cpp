/*
 * Loads banner views from the ad server and delivers them as finished banners. The provider
 * forwards a request over the bridge to the platform half, which holds the view while it loads,
 * and the answer comes back over the bridge to deliver or fail. A held view marks a running load,
 * and a new request replaces it instead of being ignored. The view is given up before the outcome
 * is reported, so an observer may start the next request from within the answer.
 */
#include "nxad/DfpRegularBannerProvider.h"

#include "nxad/AdDevice.h"
#include "nxad/DfpRegularBanner.h"
#include "nxad/NxAdContext.h"

namespace nxad {

DfpIosRegularBannerProvider::DfpIosRegularBannerProvider(std::string unitId, DfpRegularBannerProviderImpl* cppProvider)
    : unitId(std::move(unitId))
    , m_cppProvider(cppProvider)
    , m_debugSettings(DfpDebugSettings::instance())
{
}

DfpIosRegularBannerProvider::~DfpIosRegularBannerProvider()
{
    unitId.clear();
    // A load still running is dropped without a failure report.
    cleanUp();
}

void DfpIosRegularBannerProvider::request()
{
    // Runs before the format check, so a view still loading goes away even when banners are
    // disabled. Its delegate is cleared, so only the new request gives an answer.
    cleanUp();
    if (!m_debugSettings->isEnabled(AdFormat::Banner)) {
        m_debugSettings->setLoading(AdFormat::Banner, false);
        m_cppProvider->onRequestFailed();
        return;
    }
    m_debugSettings->setLoading(AdFormat::Banner, true);
    bannerView = std::make_unique<DFPBannerView>(DFPBannerView::AdSize {});
    bannerView->setAdUnitID(unitId);
    bannerView->setRootViewController(NxAdContext::instance().viewController());
    // Set before loadRequest, so an answer given during that call is heard and matches bannerView.
    bannerView->setDelegate(this);
    DFPRequest request = DFPRequest::request();
    request.tagForChildDirectedTreatment(NxAdContext::instance().isChildDirected());
    request.setCustomTargeting(NxAdContext::instance().customTargeting());
    bannerView->loadRequest(request);
}

std::unique_ptr<DFPBannerView> DfpIosRegularBannerProvider::takeBannerView()
{
    if (bannerView) {
        bannerView->setDelegate(nullptr);
    }
    // The member is null afterwards, so isRequestInProgress() turns false even if the caller
    // discards the result.
    return std::move(bannerView);
}

void DfpIosRegularBannerProvider::cleanUp() { takeBannerView(); }

void DfpIosRegularBannerProvider::adViewDidReceiveAd(DFPBannerView* view)
{
    // An answer from a view that is no longer held must not end the current load.
    if (view != bannerView.get()) {
        return;
    }
    m_debugSettings->setLoading(AdFormat::Banner, false);
    m_cppProvider->onRequestSucceeded(takeBannerView());
}

void DfpIosRegularBannerProvider::adViewDidFailToReceiveAdWithError(DFPBannerView* view, const AdError&)
{
    if (view != bannerView.get()) {
        return;
    }
    m_debugSettings->setLoading(AdFormat::Banner, false);
    onRequestFailed();
}

void DfpIosRegularBannerProvider::cancel()
{
    // Once an answer has been given there is no view, and cancelling reports nothing.
    if (isRequestInProgress()) {
        onRequestFailed();
    }
}

void DfpIosRegularBannerProvider::onRequestFailed()
{
    // kept alive to the end of this call: its own delegate call may be running
    const std::unique_ptr<DFPBannerView> dropped = takeBannerView();
    m_cppProvider->onRequestFailed();
}

DfpRegularBannerProviderImpl::DfpRegularBannerProviderImpl(DfpRegularBannerProvider* provider,
    const std::string& unitId, std::shared_ptr<BannerUiDelegateFactory> uiDelegateFactory)
    : provider(provider)
    , iosProvider(std::make_unique<DfpIosRegularBannerProvider>(unitId, this))
    , uiDelegateFactory(std::move(uiDelegateFactory))
{
}

void DfpRegularBannerProviderImpl::onRequestSucceeded(std::unique_ptr<DFPBannerView> view)
{
    // Each banner owns its panel, so a new one is created for every delivery. Without a factory
    // the banner gets null and runs without a panel.
    std::unique_ptr<BannerUiDelegate> uiDelegate = uiDelegateFactory ? uiDelegateFactory->create() : nullptr;
    provider->deliver(std::make_unique<DfpRegularBanner>(std::move(view), std::move(uiDelegate)));
}

// The device type is checked here once, and the chosen unit stays for the provider's lifetime.
DfpRegularBannerProvider::DfpRegularBannerProvider(const std::string& phoneUnitId, const std::string& tabletUnitId,
    std::shared_ptr<BannerUiDelegateFactory> uiDelegateFactory)
    : impl(std::make_unique<DfpRegularBannerProviderImpl>(
          this, isTablet() ? tabletUnitId : phoneUnitId, std::move(uiDelegateFactory)))
{
}

DfpRegularBannerProvider::~DfpRegularBannerProvider() { impl.reset(); }

// Defined here because the class body sees only a forward declaration of the bridge type.
const std::string& DfpRegularBannerProvider::getUnitId() const { return impl->iosProvider->getUnitId(); }

void DfpRegularBannerProvider::startRequest() { impl->iosProvider->request(); }

void DfpRegularBannerProvider::abortRequest() { impl->iosProvider->cancel(); }

} // namespace nxad
