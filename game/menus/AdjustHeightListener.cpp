/*
 * Shifts an element vertically whenever the screen size changes, measuring from the y it had when
 * attached, so that y must be set beforehand.
 */
#include "game/menus/AdjustHeightListener.h"

#include "nxkit/ui/BaseElement.h"

void AdjustHeightListener::attach(BaseElement* element, float factor)
{
    ScreenSizeMgr::addListener(element, new AdjustHeightListener(factor, element->y));
}

float AdjustHeightListener::verticalMargin()
{
    const ScreenSizeMgr::AnchorRect beyond =
        ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_SCREEN, ScreenSizeMgr::ANCHOR_DESIGN);
    return (beyond.top + beyond.bottom) / 2.0f;
}

void AdjustHeightListener::onScreenSizeChanged(BaseElement* element)
{
    // Starts from the stored y, so repeated changes don't add up: 100 with factor -0.5 and margin
    // 20 gives 90.
    element->y = baseY + factor * verticalMargin();
}

void AdjustHeightListener::onDetached(BaseElement*)
{
    // No member may be touched after this.
    delete this;
}
