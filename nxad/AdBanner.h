#pragma once

#include "nxkit/core/NonCopyable.h"
#include "nxkit/core/Observable.h"

#include <string>

namespace nxad {

class AdBanner;

/// What happens to a banner on screen.
class AdBannerObserver {
public:
    virtual ~AdBannerObserver() = default;
    virtual void onBannerShowingFinished(AdBanner* banner) = 0;
    virtual void onBannerHidingFinished(AdBanner* banner) = 0;
    /// The player closed the banner.
    virtual void onBannerCloseButtonPressed(AdBanner* banner) = 0;
    virtual void onBannerClicked(AdBanner* banner) = 0;
};

/// One loaded banner.
class AdBanner : public NX3::Observable<AdBannerObserver>, public NX3::NonCopyable {
public:
    ~AdBanner() override = default;
    /// `immediately` skips the view's animation.
    virtual void show(bool immediately) = 0;
    virtual void hide(bool immediately) = 0;
    /// The banner can still be shown.
    virtual bool isValid() = 0;
    /// Where the banner comes from, for diagnostics.
    virtual std::string getDescription() = 0;
    /// Hides at once; invalid from then on.
    virtual void hideAndInvalidate() = 0;
};

} // namespace nxad
