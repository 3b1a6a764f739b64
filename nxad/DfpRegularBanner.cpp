/*
 * Shows a loaded banner view at the bottom of the root view, with an optional panel delegate
 * beside it. The platform half adds or removes the view immediately, while the panel, when there
 * is one, is told to show or hide and reports back as an observed object. Without a panel the
 * banner announces the end of showing or hiding itself. Clicks arrive from the view, and all these
 * events go on to the banner's observers.
 */
#include "nxad/DfpRegularBanner.h"

#include "nxad/AdDevice.h"

namespace nxad {

DfpIosRegularBanner::DfpIosRegularBanner(DfpRegularBanner* cppBanner, std::unique_ptr<DFPBannerView> view)
    : m_cppBanner(cppBanner)
    , bannerView(std::move(view))
{
    bannerView->setDelegate(this);
    applyBannerPositioning();
}

DfpIosRegularBanner::~DfpIosRegularBanner() { cleanUp(); }

void DfpIosRegularBanner::applyBannerPositioning()
{
    const AdRootView& root = DisplayAdClient::instance().rootView();
    const BannerSize size = bannerSize();
    bannerView->frame = AdRect {root.frame.x, root.frame.y, static_cast<float>(size.width),
        static_cast<float>(size.height)};
    // Centred across, and half the banner's height plus the inset above the lower edge: a 320 by
    // 480 root, a 50 high banner and an inset of 20 give x 160 and y 480 - 25 - 20 = 435.
    bannerView->setCenter(
        root.frame.width * 0.5f, root.frame.height - static_cast<float>(size.height) * 0.5f - root.bottomInset);
}

void DfpIosRegularBanner::show()
{
    if (m_isShown) {
        return;
    }
    m_isShown = true;
    if (!bannerView->hasSuperview()) {
        bannerView->addToRootView();
    }
}

void DfpIosRegularBanner::hide()
{
    // Cleared so that the next show gets past its early return and adds the view again.
    m_isShown = false;
    bannerView->removeFromSuperview();
}

void DfpIosRegularBanner::cleanUp()
{
    if (bannerView) {
        bannerView->removeFromSuperview();
        bannerView->setDelegate(nullptr);
        bannerView.reset();
    }
}

void DfpIosRegularBanner::adViewWillLeaveApplication(DFPBannerView* view)
{
    if (view == bannerView.get()) {
        m_cppBanner->onClicked();
    }
}

DfpRegularBanner::DfpRegularBanner(std::unique_ptr<DFPBannerView> bannerView, std::unique_ptr<BannerUiDelegate> delegate)
    : uiDelegate(std::move(delegate))
    , iosBanner(std::make_unique<DfpIosRegularBanner>(this, std::move(bannerView)))
{
    if (uiDelegate) {
        uiDelegate->addObserver(this);
    }
}

DfpRegularBanner::~DfpRegularBanner()
{
    // Stops listening before the parts are destroyed, so the panel's teardown cannot notify this
    // object.
    if (uiDelegate) {
        uiDelegate->removeObserver(this);
    }
    iosBanner.reset();
    uiDelegate.reset();
}

void DfpRegularBanner::show(bool immediately)
{
    // After invalidation the call is silent: observers get no finished notification either.
    if (!isValid()) {
        return;
    }
    iosBanner->show();
    if (uiDelegate) {
        uiDelegate->show(immediately);
    } else {
        // With no panel to report it, observers hear of the end inside this call.
        onShowingFinished();
    }
}

void DfpRegularBanner::hide(bool immediately)
{
    iosBanner->hide();
    if (uiDelegate) {
        uiDelegate->hide(immediately);
    } else {
        onHidingFinished();
    }
}

void DfpRegularBanner::hideAndInvalidate()
{
    hide(true);
    // Nothing sets this back to true, so later calls to show do nothing.
    valid = false;
}

void DfpRegularBanner::onCloseButtonPressed()
{
    notify([this](AdBannerObserver* observer) { observer->onBannerCloseButtonPressed(this); });
}

void DfpRegularBanner::onShowingFinished()
{
    notify([this](AdBannerObserver* observer) { observer->onBannerShowingFinished(this); });
}

void DfpRegularBanner::onHidingFinished()
{
    notify([this](AdBannerObserver* observer) { observer->onBannerHidingFinished(this); });
}

void DfpRegularBanner::onClicked()
{
    notify([this](AdBannerObserver* observer) { observer->onBannerClicked(this); });
}

} // namespace nxad
