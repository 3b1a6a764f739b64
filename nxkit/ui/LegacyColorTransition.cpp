/*
 * Runs a timed fade between two views and reports its stages to a delegate. `start` stores the
 * views and resets the clock, `update` turns elapsed time into progress, switches the views at the
 * middle and reports the end, and `draw` paints the view of the current half with the overlay on
 * top. A progress of -1 marks the idle state.
 */
#include "nxkit/ui/LegacyColorTransition.h"

#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/ViewTransitionDelegate.h"

#include <algorithm>
#include <cmath>

LegacyColorTransition* LegacyColorTransition::create(ViewTransitionDelegate* delegate, bool capDelta,
                                                     float duration, float r, float g, float b, float a)
{
    LegacyColorTransition* transition = new LegacyColorTransition();
    transition->init();
    transition->delegate = delegate;
    transition->duration = duration;

    RectangleElement* overlay = RectangleElement::create();
    overlay->retain();
    const ScreenSizeMgr::AnchorRect margin =
        ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_SCREEN, ScreenSizeMgr::ANCHOR_DESIGN);
    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    // The negative margins move the overlay's corner from the design area out to the edge of the
    // screen.
    overlay->setPosition(-margin.left, -margin.top);
    overlay->setSize(screen.x, screen.y);
    overlay->color = RGBAColor{r, g, b, a};
    transition->overlay = overlay;

    transition->capDelta = capDelta;
    transition->progress = -1.0f;
    transition->autorelease();
    return transition;
}

void LegacyColorTransition::dealloc()
{
    zReleaseHeld(overlay);
    ZObject::dealloc();
}

void LegacyColorTransition::start(View* newFrom, View* newTo)
{
    delegate->transitionStarted(newFrom, newTo);
    from = newFrom;
    to = newTo;
    progress = 0.0f;
    elapsed = 0.0f;
    switched = false;
}

void LegacyColorTransition::switchViews()
{
    if (from)
        delegate->transitionLeftView(from);
    // snaps to the middle, whatever the frame time
    progress = 0.5f;
    elapsed = duration * 0.5f;
    delegate->transitionEnteredView(to);
    switched = true;
}

void LegacyColorTransition::update(float delta)
{
    previousProgress = progress;
    // The capped step also drives the view's own update: with the cap on, a frame of 0.2 s
    // advances both by 0.032 s.
    const float step = capDelta ? std::min(delta, kMaxStep) : delta;
    elapsed += step;
    progress = elapsed / duration;
    if (progress >= 1.0f) {
        // One step can jump over the middle and the end together, for example 0 to 1.2; the views
        // are still switched before the finish is reported.
        if (!switched)
            switchViews();
        // Set before the report, so isActive is already false when the delegate is told.
        progress = -1.0f;
        delegate->transitionFinished(from, to);
    }
    // After the switch progress is exactly 0.5, so the code below updates the new view in this
    // same frame.
    if (progress >= 0.5f && previousProgress < 0.5f && !switched)
        switchViews();
    if (progress >= 0.0f) {
        View* current = progress < 0.5f ? from : to;
        if (current && current->updateable)
            current->update(step);
    }
}

// Rises from 0 to 1 over the first 0.45 of progress, stays at 1 around the switch and falls back
// over the last 0.45. Progress 0.225 and 0.775 both give 0.5.
float LegacyColorTransition::overlayAlpha() const
{
    if (std::fabs(progress - 0.5f) < 0.05f)
        return 1.0f;
    return (progress <= 0.5f ? progress : 1.0f - progress) / 0.45f;
}

void LegacyColorTransition::draw()
{
    View* current = progress < 0.5f ? from : to;
    if (current)
        current->draw();
    overlay->color.a = overlayAlpha();
    overlay->draw();
}
