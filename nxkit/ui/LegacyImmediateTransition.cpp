/*
 * Switches views in a single step: `start` records them and clears `done`, and the next `update`
 * reports leaving, entering and finishing in that order. Further updates do nothing until `start`
 * is called again.
 */
#include "nxkit/ui/LegacyImmediateTransition.h"

#include "nxkit/ui/View.h"
#include "nxkit/ui/ViewTransitionDelegate.h"

LegacyImmediateTransition* LegacyImmediateTransition::create(ViewTransitionDelegate* delegate)
{
    LegacyImmediateTransition* transition = new LegacyImmediateTransition();
    transition->initWithDelegate(delegate);
    transition->autorelease();
    return transition;
}

LegacyImmediateTransition* LegacyImmediateTransition::initWithDelegate(ViewTransitionDelegate* newDelegate)
{
    ZObject::init();
    delegate = newDelegate;
    return this;
}

void LegacyImmediateTransition::start(View* newFrom, View* newTo)
{
    delegate->transitionStarted(newFrom, newTo);
    from = newFrom;
    to = newTo;
    done = false;
}

void LegacyImmediateTransition::update(float delta)
{
    (void)delta;
    if (done)
        return;
    // Survives a delegate that replaces this transition while it reports.
    retain();
    autorelease();
    if (from)
        delegate->transitionLeftView(from);
    delegate->transitionEnteredView(to);
    // Set before the last report, so the delegate finds the transition inactive, and a `start`
    // made from inside that report keeps its cleared flag.
    done = true;
    delegate->transitionFinished(from, to);
}

void LegacyImmediateTransition::draw()
{
    if (from && !done)
        from->draw();
    else if (to && done)
        to->draw();
}
