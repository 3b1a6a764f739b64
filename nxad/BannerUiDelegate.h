#pragma once

#include "nxkit/core/Observable.h"

#include <memory>

namespace nxad {

/// What a game-drawn panel around a banner reports.
class BannerUiDelegateObserver {
public:
    virtual ~BannerUiDelegateObserver() = default;
    virtual void onCloseButtonPressed() = 0;
    virtual void onHidingFinished() = 0;
    virtual void onShowingFinished() = 0;
};

/// A game-drawn panel that animates a banner's showing and hiding and offers a close button.
class BannerUiDelegate : public NX3::Observable<BannerUiDelegateObserver> {
public:
    ~BannerUiDelegate() override = default;
    /// `immediately` skips the animation.
    virtual void show(bool immediately) = 0;
    virtual void hide(bool immediately) = 0;
};

/// Makes the panel of each loaded banner.
class BannerUiDelegateFactory {
public:
    virtual ~BannerUiDelegateFactory() = default;
    virtual std::unique_ptr<BannerUiDelegate> create() = 0;
};

} // namespace nxad
