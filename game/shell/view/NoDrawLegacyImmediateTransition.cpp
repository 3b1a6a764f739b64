/*
 * Creates the transition already bound to its delegate; a caller that keeps it must retain it.
 */
#include "game/shell/view/NoDrawLegacyImmediateTransition.h"

NoDrawLegacyImmediateTransition* NoDrawLegacyImmediateTransition::create(ViewTransitionDelegate* delegate)
{
    auto* transition = new NoDrawLegacyImmediateTransition();
    transition->initWithDelegate(delegate);
    transition->autorelease();
    return transition;
}
