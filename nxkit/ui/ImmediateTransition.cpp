/*
 * Performs a whole view switch synchronously, through four delegate calls in a row.
 */
#include "nxkit/ui/ImmediateTransition.h"

#include "nxkit/ui/ViewTransitionDelegate.h"

ImmediateTransition* ImmediateTransition::create(ViewTransitionDelegate* delegate)
{
    ImmediateTransition* transition = new ImmediateTransition();
    transition->init();
    // Stored without a retain: the delegate must stay alive until `start` has run.
    transition->delegate = delegate;
    transition->autorelease();
    return transition;
}

void ImmediateTransition::start(View* from, View* to)
{
    delegate->transitionStarted(from, to);
    delegate->transitionLeftView(from);
    delegate->transitionEnteredView(to);
    delegate->transitionFinished(from, to);
}
