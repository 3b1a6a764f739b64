#pragma once

#include "nxad/BannerUiDelegate.h"

#include <memory>

class RegularBannerPanel;

/// Shows a banner's panel on the root controller's current screen and passes the
/// panel's reports on to the banner.
class RegularBannerUiDelegate : public nxad::BannerUiDelegate, public nxad::BannerUiDelegateObserver {
public:
    RegularBannerUiDelegate() = default;
    ~RegularBannerUiDelegate() override;
    RegularBannerUiDelegate(const RegularBannerUiDelegate&) = delete;
    RegularBannerUiDelegate& operator=(const RegularBannerUiDelegate&) = delete;

    /// Nothing happens when the root controller shows no screen. A panel shown before
    /// comes back at once, without fading.
    void show(bool immediately) override;
    /// An immediate hide takes the panel away silently and keeps whether it was shown.
    void hide(bool immediately) override;

    void onCloseButtonPressed() override;
    void onHidingFinished() override;
    void onShowingFinished() override;

    /// Null until the first `show`.
    RegularBannerPanel* getPanel() const { return panel; }

private:
    /// Stops the fades and takes the panel out of the element tree.
    void detachPanel();

    /// Retained.
    RegularBannerPanel* panel = nullptr;
};

/// Makes a panel-less delegate for every loaded banner.
class RegularBannerUiDelegateFactory : public nxad::BannerUiDelegateFactory {
public:
    std::unique_ptr<nxad::BannerUiDelegate> create() override;
};
