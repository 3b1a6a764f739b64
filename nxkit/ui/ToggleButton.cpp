/*
 * Stacks two buttons as children and passes their clicks on under one id. A click arrives in
 * onButtonPressed, which swaps the buttons first, so the delegate and then the handlers already
 * see the new state in isToggled.
 */
#include "nxkit/ui/ToggleButton.h"

#include "nxkit/core/Shared.h"
#include "nxkit/ui/Button.h"

ToggleButton* ToggleButton::alloc()
{
    return new ToggleButton();
}

ToggleButton* ToggleButton::initWithElements(BaseElement* up1, BaseElement* down1, BaseElement* up2,
                                             BaseElement* down2, int32_t id)
{
    if (!BaseElement::init())
        return nullptr;
    buttonId = id;
    firstButton = Button::createWithElements(up1, down1, 0);
    secondButton = Button::createWithElements(up2, down2, 1);
    firstButton->setAnchors(CENTER, CENTER);
    secondButton->setAnchors(CENTER, CENTER);
    setSize(firstButton->width, firstButton->height);
    addChildWithIndex(firstButton, 0);
    addChildWithIndex(secondButton, 1);
    // Exactly one button must be enabled from here on: toggle flips both flags and so only
    // preserves what it finds.
    secondButton->setEnabled(false);
    firstButton->delegate = this;
    secondButton->delegate = this;
    return this;
}

void ToggleButton::onButtonPressed(int32_t id)
{
    // The delegate or a handler may drop the last other reference to this button.
    utility::shared<ToggleButton> hold(this);
    if (id == 0 || id == 1)
        toggle();
    if (delegate)
        delegate->onButtonPressed(buttonId);
    // Iterating over a copy lets a handler change toggleHandlers during the loop.
    const std::set<ToggleHandler> handlers = toggleHandlers;
    for (const ToggleHandler& handler : handlers) {
        if (handler && *handler)
            (*handler)(this);
    }
}

void ToggleButton::toggle()
{
    firstButton->setEnabled(!firstButton->isEnabled());
    secondButton->setEnabled(!secondButton->isEnabled());
}

bool ToggleButton::isToggled()
{
    return secondButton->isEnabled();
}

void ToggleButton::setTouchAreaIncrease(float left, float right, float top, float bottom)
{
    firstButton->setTouchAreaIncrease(left, right, top, bottom);
    secondButton->setTouchAreaIncrease(left, right, top, bottom);
}
