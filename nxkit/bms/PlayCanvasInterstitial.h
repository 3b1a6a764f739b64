/*
 * Declares the playable kind of interstitial, which keeps its callbacks itself because the
 * playable that will use them does not exist until `show`.
 */
#pragma once

#include "nxkit/bms/IInterstitial.h"
#include "nxkit/core/HasServices.h"
#include "nxkit/playcanvas/IPlayable.h"

namespace NX3::Bms {

/// A playable ad made from the banner's unpacked pack on the first `show`; one showing.
class PlayCanvasInterstitial : public IInterstitial, public HasServices {
public:
    PlayCanvasInterstitial(std::shared_ptr<Services> services, std::shared_ptr<BannerData> banner, InterstitialLocation location);

    void show() override;
    void setOnClosed(std::function<void()> callback) override { m_onClosed = std::move(callback); }
    void setOnPressed(std::function<void()> callback) override { m_onPressed = std::move(callback); }
    void setOnFailed(std::function<void()> callback) override { m_onFailed = std::move(callback); }
    // Shares ownership, so the banner can outlive this object.
    std::shared_ptr<BannerData> bannerData() override { return m_banner; }
    InterstitialLocation location() override { return m_location; }

private:
    // Calls the failed callback when one is set; otherwise the failure passes silently.
    void fail();

    std::shared_ptr<BannerData> m_banner;
    InterstitialLocation m_location;
    // Null until `show` has made it; owned here, so it goes with this object.
    std::unique_ptr<PlayCanvas::IPlayable> m_playable;
    std::function<void()> m_onClosed;
    std::function<void()> m_onPressed;
    std::function<void()> m_onFailed;
};

} // namespace NX3::Bms
