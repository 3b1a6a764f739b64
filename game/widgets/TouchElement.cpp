#include "game/widgets/TouchElement.h"

#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/Touch.h"

TouchElement* TouchElement::create(float width, float height, ButtonDelegate* delegate, int32_t buttonId)
{
    auto* element = new TouchElement();
    element->init();
    element->setSize(width, height);
    element->delegate = delegate;
    element->buttonId = buttonId;
    element->autorelease();
    return element;
}

bool TouchElement::onTouchDown(const NX::Touch& touch)
{
    pressed = visible && containsPoint(touch.x, touch.y);
    return pressed;
}

bool TouchElement::onTouchUp(const NX::Touch& touch)
{
    if (!pressed)
        return false;
    pressed = false;
    if (delegate && containsPoint(touch.x, touch.y))
        delegate->onButtonPressed(buttonId);
    return true;
}
