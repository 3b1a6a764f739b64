#pragma once

#include "nxkit/ui/TimelineDelegate.h"
#include "nxkit/ui/ViewTransitionInterface.h"

class BaseElement;
class FlashAnimation;
class ViewTransitionDelegate;

/// The iris between two screens: a copy of the aperture animation closes over
/// the old view (clip 0), the views are left and entered once it is shut, then
/// it opens over the new one (clip 1). Without the animation loaded the switch
/// happens on the next update, as an immediate one would.
class AppertureTransition : public ViewTransitionInterface, public TimelineDelegate {
public:
    enum class Phase { Idle, Closing, Opening };

    /// Autoreleased and idle.
    static AppertureTransition* create(ViewTransitionDelegate* delegate);

    void dealloc() override;
    const char* className() const override { return "AppertureTransition"; }
    void start(View* newFrom, View* newTo) override;
    bool isActive() override { return phase != Phase::Idle; }
    void update(float delta) override;
    void draw() override;
    void timelineFinished(Timeline* timeline) override;

    Phase getPhase() const { return phase; }
    /// The iris shown now; null when idle or when the animation is not loaded.
    BaseElement* getIris() const;

private:
    void closed();
    void opened();
    View* shownView() const { return phase == Phase::Opening ? to : from; }

    ViewTransitionDelegate* delegate = nullptr;
    View* from = nullptr;
    View* to = nullptr;
    Phase phase = Phase::Idle;
    /// Retained; a fresh copy per run.
    FlashAnimation* iris = nullptr;
    /// Set by the clip's end, acted on after the iris's update returned.
    bool clipEnded = false;
};
