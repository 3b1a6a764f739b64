/*
 * Shows a banner picture through a view that the product supplies. The closed and pressed
 * callbacks go straight to that view, while the failed one is also kept here. `show` counts the
 * showing with the manager and then leaves the rest to the view.
 */
#include "nxkit/bms/StaticInterstitial.h"

#include "nxkit/bms/ICache.h"
#include "nxkit/bms/IInterstitialManager.h"

namespace NX3::Bms {

StaticInterstitial::StaticInterstitial(std::shared_ptr<Services> services, std::shared_ptr<BannerData> banner,
    InterstitialLocation location, std::unique_ptr<IStaticInterstitialUiDelegate> delegate)
    : HasServices(std::move(services))
    , m_banner(std::move(banner))
    , m_location(location)
    , m_delegate(std::move(delegate))
{
}

void StaticInterstitial::show()
{
    const auto manager = services->get<IInterstitialManager>();
    // The cache is only checked for presence here, not used.
    if (services->get<ICache>() && manager && m_delegate) {
        // counted before the view shows it, so a failing view still counts
        manager->markShown(*this);
        m_delegate->show();
    } else if (m_onFailed) {
        m_onFailed();
    }
}

void StaticInterstitial::setOnClosed(std::function<void()> callback)
{
    if (m_delegate) {
        m_delegate->setOnClosed(std::move(callback));
    }
}

void StaticInterstitial::setOnPressed(std::function<void()> callback)
{
    if (m_delegate) {
        m_delegate->setOnPressed(std::move(callback));
    }
}

void StaticInterstitial::setOnFailed(std::function<void()> callback)
{
    // Copied before the move below: this copy reports a `show` that never reaches the view, the
    // view's copy its own failures.
    m_onFailed = callback;
    if (m_delegate) {
        m_delegate->setOnFailed(std::move(callback));
    }
}

} // namespace NX3::Bms
