/*
 * Switches views behind an iris in two phases, Closing and Opening. start plays the closing clip,
 * timelineFinished flags a clip's end, and update acts on the flag by calling closed or opened.
 * The delegate hears started, left, entered and finished in that order.
 */
#include "game/effects/AppertureTransition.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/ViewTransitionDelegate.h"

namespace {

constexpr int32_t kCloseClip = 0;
constexpr int32_t kOpenClip = 1;

} // namespace

AppertureTransition* AppertureTransition::create(ViewTransitionDelegate* delegate)
{
    auto* transition = new AppertureTransition();
    transition->init();
    transition->delegate = delegate;
    transition->autorelease();
    return transition;
}

void AppertureTransition::dealloc()
{
    // The iris may be retained elsewhere and outlive this object, so it must stop pointing here
    // first.
    if (iris)
        iris->setTimelinesDelegate(nullptr);
    zReleaseAndSet(iris, static_cast<FlashAnimation*>(nullptr));
    ViewTransitionInterface::dealloc();
}

BaseElement* AppertureTransition::getIris() const
{
    return iris;
}

void AppertureTransition::start(View* newFrom, View* newTo)
{
    from = newFrom;
    to = newTo;
    // Drops a flag left by an interrupted run, which would end the new closing clip on its first
    // update.
    clipEnded = false;
    if (iris)
        iris->setTimelinesDelegate(nullptr);
    auto* copy = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_VIEW_TRANSITION_APERTURE, true));
    if (copy)
        copy->retain();
    else
        NX3::log(NX3::LogLevel::Warning, "Transition", "Aperture animation not loaded: switching at once");
    zReleaseAndSet(iris, copy);
    phase = Phase::Closing;
    delegate->transitionStarted(from, to);
    if (iris) {
        iris->setTimelinesDelegate(this);
        iris->playTimeline(kCloseClip);
    }
}

void AppertureTransition::update(float delta)
{
    if (phase == Phase::Idle)
        return;
    // survives a delegate that replaces the view's transition inside the switch
    retain();
    autorelease();
    View* shown = shownView();
    if (shown && shown->updateable)
        shown->update(delta);
    if (iris)
        iris->update(delta);
    if (!iris || clipEnded) {
        // Cleared before closed starts the opening clip, so one clip's end isn't counted for both.
        clipEnded = false;
        if (phase == Phase::Closing)
            closed();
        else
            opened();
    }
}

void AppertureTransition::closed()
{
    // There may be no old view to leave.
    if (from)
        delegate->transitionLeftView(from);
    delegate->transitionEnteredView(to);
    phase = Phase::Opening;
    if (iris)
        iris->playTimeline(kOpenClip);
    else
        opened();
}

void AppertureTransition::opened()
{
    // Idle is set before the delegate is told, so a start made inside transitionFinished keeps its
    // Closing phase.
    phase = Phase::Idle;
    delegate->transitionFinished(from, to);
}

void AppertureTransition::draw()
{
    if (View* shown = shownView())
        shown->draw();
    if (iris && phase != Phase::Idle)
        iris->draw();
}

void AppertureTransition::timelineFinished(Timeline*)
{
    clipEnded = true;
}
