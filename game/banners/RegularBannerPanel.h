#pragma once

#include "nxad/BannerUiDelegate.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <vector>

/// The strip drawn under the ad-server banner at the bottom of the current screen, with
/// a close button on a tab above its right end. It fades in and out as a whole and tells
/// its observers when a fade ended and when the close button was pressed.
class RegularBannerPanel : public BaseElement,
                           public TimelineDelegate,
                           public NX3::Observable<nxad::BannerUiDelegateObserver> {
public:
    enum : int32_t { TIMELINE_FADE_IN = 0, TIMELINE_FADE_OUT = 1 };

    /// Constructed, count 1, not initialised.
    static RegularBannerPanel* alloc();

    RegularBannerPanel* init() override;
    const char* className() const override { return "RegularBannerPanel"; }

    /// Jumps to visible (stopping any fade) and tells the observers, unless already
    /// visible and idle.
    void showImmediate();
    /// Jumps to invisible (stopping any fade) and tells the observers, unless already
    /// invisible and idle.
    void hideImmediate();
    /// Fades in from invisible; a running fade-out jumps to visible instead.
    void show() override;
    /// Fades out from visible; a running fade-in jumps to invisible instead.
    void hide() override;
    /// The end of a fade lands in the state of the immediate operation.
    void timelineFinished(Timeline* timeline) override;

    bool isShown() const { return shown; }

protected:
    RegularBannerPanel() = default;

private:
    /// The fades playing or paused.
    std::vector<Timeline*> runningFades();
    bool onlyRunningFadeIs(int32_t index);
    void addParts();

    bool shown = false;
};
