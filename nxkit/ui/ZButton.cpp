/*
 * Turns touches into clicks while showing one of two elements as the button's face. A press starts
 * tracking one touch, moves swap the face as that touch crosses the bounds, and the release ends
 * tracking and may report a click. touchState and trackedTouchId carry this between the three
 * handlers, which init registers.
 */
#include "nxkit/ui/ZButton.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/Shared.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <algorithm>

ZButton* ZButton::alloc()
{
    return new ZButton();
}

ZButton* ZButton::create(BaseElement* up, BaseElement* down, int32_t id, ButtonDelegate* delegate)
{
    ZButton* button = alloc();
    button->init(up, down, id, delegate);
    button->autorelease();
    return button;
}

ZButton* ZButton::init(BaseElement* up, BaseElement* down, int32_t id, ButtonDelegate* newDelegate)
{
    if (!BaseElement::init())
        return nullptr;
    if (!up || !down) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "ZButton needs an up and a down element");
        return nullptr;
    }
    touchState = TOUCH_IDLE;
    // Each axis is taken separately: 120 x 40 and 110 x 48 give 120 x 48. Must precede the content
    // element, which copies the result.
    setSize(std::max(up->width, down->width), std::max(up->height, down->height));
    contentElement = BaseElement::create();
    contentElement->setSize(width, height);
    contentElement->setAnchors(CENTER, CENTER);
    contentElement->setFlag(FLAG_TOUCH_HANDLERS, true);
    addChild(contentElement);
    upElement = up;
    upElement->setAnchors(CENTER, CENTER);
    contentElement->addChild(upElement);
    downElement = down;
    downElement->setAnchors(CENTER, CENTER);
    contentElement->addChild(downElement);
    buttonId = id;
    downElement->visible = false;
    setFlag(FLAG_TOUCH_HANDLERS | FLAG_TOUCHABLE, true);
    // The handlers capture a plain pointer, so they add no count that would keep the button alive.
    addTouchHandler(TOUCH_DOWN, [this](const NX::Touch& touch) { return handleDown(touch); });
    addTouchHandler(TOUCH_MOVE, [this](const NX::Touch& touch) { return handleMove(touch); });
    addTouchHandler(TOUCH_UP, [this](const NX::Touch& touch) { return handleUp(touch); });
    delegate = newDelegate;
    return this;
}

void ZButton::showPressed()
{
    upElement->visible = false;
    downElement->visible = true;
}

void ZButton::showReleased()
{
    upElement->visible = true;
    downElement->visible = false;
}

bool ZButton::handleDown(const NX::Touch& touch)
{
    // One touch at a time: a second finger is refused until the first is released.
    if (touchState != TOUCH_IDLE)
        return false;
    trackedTouchId = touch.id;
    touchState = TOUCH_INSIDE;
    showPressed();
    return true;
}

bool ZButton::handleMove(const NX::Touch& touch)
{
    // The id alone is not enough, because trackedTouchId keeps its old value after the release.
    if (touch.id != trackedTouchId || touchState == TOUCH_IDLE)
        return false;
    const bool inside = containsPoint(touch.x, touch.y);
    // The face changes only on a crossing. A touch that slides out stays tracked, so sliding back
    // in presses the button again.
    if (touchState == TOUCH_INSIDE && !inside) {
        showReleased();
        touchState = TOUCH_OUTSIDE;
    } else if (touchState == TOUCH_OUTSIDE && inside) {
        showPressed();
        touchState = TOUCH_INSIDE;
    }
    return true;
}

bool ZButton::handleUp(const NX::Touch& touch)
{
    if (touch.id != trackedTouchId || touchState == TOUCH_IDLE)
        return false;
    // The release point is tested too, since the touch may have left the bounds without a move
    // being reported.
    const bool click = touchState == TOUCH_INSIDE && containsPoint(touch.x, touch.y);
    if (touchState == TOUCH_INSIDE)
        showReleased();
    // Idle before the click is reported, so a callback finds the button ready for a new press.
    touchState = TOUCH_IDLE;
    if (click)
        reportClick();
    return true;
}

void ZButton::reportClick()
{
    // Keeps the button alive if a callback releases it.
    utility::shared<ZButton> hold(this);
    if (delegate)
        delegate->onButtonPressed(buttonId);
    // Iterating a copy lets a handler add or remove handlers during the click; the copied handles
    // also keep the functions alive. They run in the set's order, not in order of registration.
    const std::set<ClickHandler> handlers = clickHandlers;
    for (const ClickHandler& handler : handlers) {
        // Skips null handles as well as empty functions, since calling an empty std::function
        // throws.
        if (handler && *handler)
            (*handler)(this);
    }
}
