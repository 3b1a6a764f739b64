/*
 * Turns touches into clicks with a two-state machine: a touch down inside the exact area presses,
 * and a lift within the wider slack area releases and reports the click. Moving out of that area
 * or a cancel releases without a click. The state also decides which of the two children is
 * enabled, so changes go through setState.
 */
#include "nxkit/ui/Button.h"

#include "nxkit/core/Shared.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/QuadHitTest.h"

namespace {

constexpr int8_t kTopLeft = BaseElement::LEFT | BaseElement::TOP;

} // namespace

Button* Button::alloc()
{
    return new Button();
}

Button* Button::createWithElements(BaseElement* up, BaseElement* down, int32_t id)
{
    Button* button = alloc();
    button->initWithElements(up, down, id);
    button->autorelease();
    return button;
}

Button* Button::initWithId(int32_t id)
{
    if (!BaseElement::init())
        return nullptr;
    buttonId = id;
    state = STATE_RELEASED;
    setTouchAreaIncrease(0.0f, 0.0f, 0.0f, 0.0f);
    setFlag(FLAG_TOUCH_HANDLERS, true);
    return this;
}

Button* Button::initWithElements(BaseElement* up, BaseElement* down, int32_t id)
{
    if (!initWithId(id))
        return nullptr;
    if (up)
        up->parentAnchor = kTopLeft;
    if (down)
        down->parentAnchor = kTopLeft;
    addChildWithIndex(up, 0);
    addChildWithIndex(down, 1);
    setState(STATE_RELEASED);
    return this;
}

void Button::addChildWithIndex(BaseElement* child, int32_t index)
{
    if (!child)
        return;
    // The qualified call reaches the base version; an unqualified one would recurse.
    BaseElement::addChildWithIndex(child, index);
    child->parentAnchor = kTopLeft;
    // Only the pressed child sets the size, so a button given just child 0 keeps the size it had.
    if (index == 1) {
        setSize(child->width, child->height);
        setState(STATE_RELEASED);
    }
}

void Button::setState(int32_t newState)
{
    // A value that is neither state disables both children.
    state = newState;
    if (BaseElement* up = getChild(0))
        up->setEnabled(newState == STATE_RELEASED);
    if (BaseElement* down = getChild(1))
        down->setEnabled(newState == STATE_PRESSED);
}

void Button::setTouchAreaIncrease(float left, float right, float top, float bottom)
{
    touchAreaIncreaseLeft = left;
    touchAreaIncreaseRight = right;
    touchAreaIncreaseTop = top;
    touchAreaIncreaseBottom = bottom;
}

bool Button::isInTouchArea(bool exact, float px, float py)
{
    // With drawX 100, width 50 and no increases, a press must fall between x 100 and 150, while a
    // release counts from 85 to 165.
    const float slack = exact ? 0.0f : kTouchSlack;
    const float left = drawX - touchAreaIncreaseLeft - slack;
    const float right = drawX + width + touchAreaIncreaseRight + slack;
    const float top = drawY - touchAreaIncreaseTop - slack;
    const float bottom = drawY + height + touchAreaIncreaseBottom + slack;
    return transformedRectContains(cachedTransform, left, top, right, bottom, px, py);
}

bool Button::acceptsButtonTouch(const NX::Touch& touch) const
{
    return touch.id <= 0 || hasFlag(FLAG_ALL_TOUCHES);
}

void Button::reportClick()
{
    // A handler may close the screen that owns the button.
    utility::shared<Button> hold(this);
    if (delegate)
        delegate->onButtonPressed(buttonId);
    // A copy: a handler may add handlers to this button.
    const std::set<ClickHandler> handlers = clickHandlers;
    // The set is ordered by pointer, so handlers do not run in the order they were added. Null
    // handles and empty functions are skipped.
    for (const ClickHandler& handler : handlers) {
        if (handler && *handler)
            (*handler)(this);
    }
}

bool Button::onTouchDown(const NX::Touch& touch)
{
    // The base class sees the touch first, and its result does not affect the button's answer.
    BaseElement::onTouchDown(touch);
    if (!acceptsButtonTouch(touch) || state != STATE_RELEASED)
        return false;
    if (!isInTouchArea(true, touch.x, touch.y))
        return false;
    setState(STATE_PRESSED);
    return true;
}

bool Button::onTouchUp(const NX::Touch& touch)
{
    BaseElement::onTouchUp(touch);
    if (!acceptsButtonTouch(touch) || state != STATE_PRESSED)
        return false;
    // Released before the area test, so a lift outside also resets the button and handlers find it
    // already released.
    setState(STATE_RELEASED);
    if (!isInTouchArea(false, touch.x, touch.y))
        return false;
    reportClick();
    return true;
}

bool Button::onTouchMove(const NX::Touch& touch)
{
    BaseElement::onTouchMove(touch);
    if (!acceptsButtonTouch(touch) || state != STATE_PRESSED)
        return false;
    if (isInTouchArea(false, touch.x, touch.y))
        return true;
    // Sliding back in does not press it again, since moves are ignored unless the state is
    // pressed; the later lift then reports nothing.
    setState(STATE_RELEASED);
    return false;
}

bool Button::onTouchCancel(const NX::Touch& touch)
{
    BaseElement::onTouchCancel(touch);
    if (!acceptsButtonTouch(touch) || state != STATE_PRESSED)
        return false;
    setState(STATE_RELEASED);
    return true;
}
