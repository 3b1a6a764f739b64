/*
 * Each button added here gets this object as its delegate, so a press lands in onButtonPressed,
 * which settles the whole group before the outer delegate hears of it. The button list exists only
 * between initWithDelegate and dealloc.
 */
#include "game/widgets/ToggleButtonsListener.h"

#include "nxkit/ui/ToggleButton.h"

ToggleButtonsListener* ToggleButtonsListener::initWithDelegate(ButtonDelegate* newDelegate)
{
    if (!ZObject::init())
        return nullptr;
    delegate = newDelegate;
    selected = nullptr;
    zReleaseAndSet(buttons, (new ZArray<ToggleButton>())->init());
    return this;
}

void ToggleButtonsListener::dealloc()
{
    zReleaseAndSet(buttons, static_cast<ZArray<ToggleButton>*>(nullptr));
    ZObject::dealloc();
}

void ToggleButtonsListener::addButton(ToggleButton* button)
{
    button->delegate = this;
    buttons->addObject(button);
}

void ToggleButtonsListener::onButtonPressed(int32_t id)
{
    for (int32_t i = 0; i < buttons->count(); ++i) {
        ToggleButton* button = buttons->objectAtIndex(i);
        // A button added twice is merely visited twice: the toggled state is read again each time.
        if (button->buttonId == id)
            selected = button;
        else if (button->isToggled())
            button->toggle();
    }
    if (delegate && selected)
        delegate->onButtonPressed(selected->buttonId);
}
