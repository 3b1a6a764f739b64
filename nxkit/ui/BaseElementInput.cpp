/*
 * Routes touches, keys and axis values down the element tree, passes show and hide to children,
 * and applies timeline actions to element fields. Input walks children from the highest index down
 * and normally stops at the first one that reports it handled, while a touch is offered to an
 * element's own handlers before its children and a key only after them. Hit tests rely on the draw
 * position and the transform left by the last draw. The walks read the children array without a
 * null check, so an element must have been initialised before input reaches it.
 */
#include "nxkit/ui/BaseElement.h"

#include "nxkit/core/Shared.h"
#include "nxkit/ui/ActionData.h"

namespace {

/// (B − A) × (p − B): which side of the edge A→B the point lies on.
float cross(Vector a, Vector b, Vector p)
{
    // The sign tells the side and zero means on the line; for A (10,0), B (10,10) and p (5,5) the
    // result is 0 * -5 - (-5) * 10 = 50.
    return (b.x - a.x) * (p.y - b.y) - (p.x - b.x) * (b.y - a.y);
}

} // namespace

bool BaseElement::containsPoint(float px, float py)
{
    // Decided before any geometry, so it holds even for an element that has not been drawn.
    if (hasFlag(FLAG_HIT_ANYWHERE))
        return true;
    const float left = drawX - touchMarginX;
    const float top = drawY - touchMarginY;
    const float right = drawX + width + touchMarginX;
    const float bottom = drawY + height + touchMarginY;
    // All four corners are transformed because rotation or skew can turn the rectangle into a
    // tilted parallelogram, which a plain range check could not test.
    const Vector tl = cachedTransform.transformPoint(Vector{left, top});
    const Vector tr = cachedTransform.transformPoint(Vector{right, top});
    const Vector bl = cachedTransform.transformPoint(Vector{left, bottom});
    const Vector br = cachedTransform.transformPoint(Vector{right, bottom});
    const Vector p{px, py};
    // Opposite edges run in the same direction, so a point between them gets different signs. With
    // sides at x = 0 and x = 10 and height 10, x = 5 gives 50 and -50, a hit; x = 12 gives -20 and
    // -120, a miss. Comparing signs rather than expecting a given one keeps the test valid when
    // the transform mirrors the element.
    const bool betweenSides = (cross(tr, br, p) > 0.0f) != (cross(tl, bl, p) > 0.0f);
    const bool betweenTopAndBottom = (cross(tl, tr, p) > 0.0f) != (cross(bl, br, p) > 0.0f);
    if (betweenSides && betweenTopAndBottom)
        return true;
    if (!hasFlag(FLAG_HIT_TEST_CHILDREN))
        return false;
    // The point is passed on unchanged since each child tests it against its own cached transform.
    // A hit here counts as a hit on this element, even outside its own rectangle.
    for (int32_t i = children->lastIndex; i >= 0; --i) {
        BaseElement* child = children->items[i];
        if (child && child->hasFlag(FLAG_TOUCH_HANDLERS) && child->containsPoint(px, py))
            return true;
    }
    return false;
}

bool BaseElement::acceptsTouch(const NX::Touch& touch) const
{
    return touch.id == 0 || hasFlag(FLAG_ALL_TOUCHES);
}

bool BaseElement::runTouchHandlers(int32_t phase, const NX::Touch& touch)
{
    auto it = touchHandlers.find(phase);
    if (it == touchHandlers.end())
        return false;
    bool handled = false;
    // Indexed, and each handler copied before the call: a handler may add or
    // remove handlers of this element.
    for (size_t i = 0; i < it->second.size(); ++i) {
        // Without the copy, an addition that reallocates the vector would destroy the function
        // while it runs.
        TouchHandler handler = it->second[i].handler;
        // A true result does not end the loop, so later handlers of the phase still run.
        if (handler && handler(touch))
            handled = true;
    }
    return handled;
}

bool BaseElement::dispatchTouchToChildren(bool (BaseElement::*operation)(const NX::Touch&), const NX::Touch& touch)
{
    bool handled = false;
    for (int32_t i = children->lastIndex; i >= 0; --i) {
        BaseElement* child = children->objectAtIndex(i);
        // Removed children leave null holes in the array.
        if (!child || !child->hasFlag(FLAG_TOUCHABLE))
            continue;
        // The call through the member pointer is still virtual, so a subclass override of the
        // operation is the one that runs.
        if ((child->*operation)(touch)) {
            handled = true;
            if (!passTouchEventsToAllChildren)
                break;
        }
    }
    return handled;
}

bool BaseElement::onTouchDown(const NX::Touch& touch)
{
    // A handler may drop the last reference to this element.
    utility::shared<BaseElement> hold(this);
    const bool accepted = acceptsTouch(touch);
    // The handlers run before the pass flag is looked at, so setting that flag lets the touch
    // continue to the children without silencing them. A miss on this element does not keep the
    // touch from its children either.
    if (accepted && hasFlag(FLAG_TOUCH_HANDLERS) && containsPoint(touch.x, touch.y) && !touchHandlers.empty() &&
        runTouchHandlers(TOUCH_DOWN, touch) && !passTouchEventsToAllChildren)
        return true;
    // A refused touch stops here for the whole subtree: with id 1 and no FLAG_ALL_TOUCHES on this
    // element, a child that has the flag is not asked.
    if (!accepted)
        return false;
    return dispatchTouchToChildren(&BaseElement::onTouchDown, touch);
}

// Unlike the down phase there is no hit test and no check of FLAG_TOUCH_HANDLERS, so a finger that
// slides off the element still delivers its moves and its release.
bool BaseElement::dispatchTouchPhase(int32_t phase, bool (BaseElement::*operation)(const NX::Touch&),
                                     const NX::Touch& touch)
{
    utility::shared<BaseElement> hold(this);
    if (!acceptsTouch(touch))
        return false;
    bool handled = false;
    if (!touchHandlers.empty() && runTouchHandlers(phase, touch)) {
        if (!passTouchEventsToAllChildren)
            return true;
        handled = true;
    }
    if (dispatchTouchToChildren(operation, touch))
        handled = true;
    return handled;
}

bool BaseElement::onTouchUp(const NX::Touch& touch)
{
    return dispatchTouchPhase(TOUCH_UP, &BaseElement::onTouchUp, touch);
}

bool BaseElement::onTouchMove(const NX::Touch& touch)
{
    return dispatchTouchPhase(TOUCH_MOVE, &BaseElement::onTouchMove, touch);
}

bool BaseElement::onTouchCancel(const NX::Touch& touch)
{
    return dispatchTouchPhase(TOUCH_CANCEL, &BaseElement::onTouchCancel, touch);
}

bool BaseElement::onKeyDown(int32_t key)
{
    utility::shared<BaseElement> hold(this);
    for (int32_t i = children->lastIndex; i >= 0; --i) {
        BaseElement* child = children->objectAtIndex(i);
        // Neither visibility nor FLAG_TOUCHABLE is checked, so hidden children receive keys too.
        if (child && child->onKeyDown(key))
            return true;
    }
    auto it = keyHandlers.find(key);
    if (it == keyHandlers.end())
        return false;
    // Copied so that a handler which replaces or removes itself does not destroy the function
    // being run.
    KeyHandler handler = it->second;
    return handler();
}

// Only forwards to the children; `keyHandlers` is consulted for key down alone.
bool BaseElement::onKeyUp(int32_t key)
{
    utility::shared<BaseElement> hold(this);
    for (int32_t i = children->lastIndex; i >= 0; --i) {
        BaseElement* child = children->objectAtIndex(i);
        if (child && child->onKeyUp(key))
            return true;
    }
    return false;
}

bool BaseElement::onAxisEvent(int32_t axis, float value)
{
    utility::shared<BaseElement> hold(this);
    for (int32_t i = children->lastIndex; i >= 0; --i) {
        BaseElement* child = children->objectAtIndex(i);
        if (child && child->hasFlag(FLAG_TOUCHABLE) && child->onAxisEvent(axis, value))
            return true;
    }
    return false;
}

// Leaves this element's own `visible` untouched, and an invisible child cuts off its whole
// subtree.
void BaseElement::show()
{
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->objectAtIndex(i);
        if (child && child->visible)
            child->showWithParent();
    }
}

void BaseElement::hide()
{
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->objectAtIndex(i);
        if (child && child->visible)
            child->hideWithParent();
    }
}

bool BaseElement::handleAction(const ActionData* data)
{
    if (!data)
        return false;
    switch (data->kind) {
    case ActionData::AC_SE:
        // Any non-zero value counts as true, so 0.5 enables as well as 1.
        setEnabled(data->value1 != 0.0f);
        return true;
    case ActionData::AC_SV:
        visible = data->value1 != 0.0f;
        return true;
    case ActionData::AC_ST:
        setFlag(FLAG_TOUCHABLE, data->value1 != 0.0f);
        return true;
    case ActionData::AC_SU:
        updateable = data->value1 != 0.0f;
        return true;
    case ActionData::AC_PLT:
    case ActionData::AC_PAT:
    case ActionData::AC_STT:
    case ActionData::AC_JTF:
        return handleTimelineAction(data);
    case ActionData::AC_D:
        // Reported as handled although nothing is changed here.
        return true;
    case ActionData::AC_SAP:
        // The anchor has to become CUSTOM, otherwise the alignment flags would decide and the two
        // coordinates would go unused.
        anchor = CUSTOM;
        anchorX = data->value0;
        anchorY = data->value1;
        return true;
    case ActionData::AC_SRC:
        rotationCenterX = data->value0;
        rotationCenterY = data->value1;
        return true;
    default:
        return false;
    }
}
