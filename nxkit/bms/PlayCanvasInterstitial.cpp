/*
 * Shows a playable ad and reports back through the callbacks stored on the object. `show` builds
 * the playable from the cache's folder for the banner, hands it the callbacks, presents it and
 * then counts the showing. Each early exit goes through `fail`, so a failed attempt is not
 * counted.
 */
#include "nxkit/bms/PlayCanvasInterstitial.h"

#include "nxkit/bms/ICache.h"
#include "nxkit/bms/IInterstitialManager.h"
#include "nxkit/playcanvas/IPlaycanvasManager.h"

namespace NX3::Bms {

PlayCanvasInterstitial::PlayCanvasInterstitial(std::shared_ptr<Services> services, std::shared_ptr<BannerData> banner,
    InterstitialLocation location)
    : HasServices(std::move(services))
    , m_banner(std::move(banner))
    , m_location(location)
{
}

void PlayCanvasInterstitial::show()
{
    // A playable that was made stays for later calls; after a failed creation the next `show`
    // tries again.
    if (!m_playable) {
        const auto cache = services->get<ICache>();
        const auto manager = services->get<PlayCanvas::IPlaycanvasManager>();
        if (cache && manager) {
            m_playable = manager->createPlayable(cache->location(), cache->packDirectoryPath(*m_banner));
        }
    }
    if (!m_playable) {
        fail();
        return;
    }
    const PlayCanvas::IPlayable::State state = m_playable->getState();
    if (state != PlayCanvas::IPlayable::State::Loading && state != PlayCanvas::IPlayable::State::Ready) {
        fail();
        return;
    }
    // The callbacks reach the playable only here, so set them before `show`.
    m_playable->setOnClickThrough(m_onPressed);
    m_playable->setOnDismiss(m_onClosed);
    m_playable->presentToUser();
    if (const auto manager = services->get<IInterstitialManager>()) {
        manager->markShown(*this);
    }
}

void PlayCanvasInterstitial::fail()
{
    if (m_onFailed) {
        m_onFailed();
    }
}

} // namespace NX3::Bms
