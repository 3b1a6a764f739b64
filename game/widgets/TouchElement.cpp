/*
 * Offers a touch-down to the children first and tests its own area only when none of them took it.
 * A hit counts as taken even without a delegate.
 */
#include "game/widgets/TouchElement.h"

#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <algorithm>

TouchElement* TouchElement::create()
{
    auto* element = new TouchElement();
    element->init();
    element->autorelease();
    return element;
}

bool TouchElement::onTouchDown(const NX::Touch& touch)
{
    if (parent && !parent->visible)
        return false;
    if (BaseElement::onTouchDown(touch))
        return true;
    // The rectangle test reads drawX and drawY, so they must be current before it runs.
    updateDrawPositionWithParent();
    if (!hits(touch))
        return false;
    if (delegate)
        delegate->onButtonPressed(buttonId);
    return true;
}

bool TouchElement::hits(const NX::Touch& touch)
{
    if (hitMode == HIT_ELEMENT)
        return containsPoint(touch.x, touch.y);
    if (hitMode != HIT_RECTANGLE)
        return false;
    const float left = drawX + hitRectAdjust.dx;
    const float top = drawY + hitRectAdjust.dy;
    const float w = width + hitRectAdjust.dw;
    const float h = height + hitRectAdjust.dh;
    if (touch.x < left || touch.x >= left + w || touch.y < top || touch.y >= top + h)
        return false;
    // boxes scrolled mostly off the screen stay untouchable
    const float onScreen = std::min(left + w, ScreenSizeMgr::designWidth) - std::max(left, 0.0f);
    // Exactly half is not enough: a box 100 wide at left -60 shows 40 and misses, at -40 it shows
    // 60 and hits.
    return onScreen > w * 0.5f;
}
