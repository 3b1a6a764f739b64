/*
 * Places an autoreleased spin button at the bottom right, or gives null when its initialisation
 * fails. The shift uses the initialised width: 100 wide moves it 110 left.
 */
#include "game/features/dailyspin/SpinButtonFactory.h"

#include "game/features/dailyspin/SpinButton.h"
#include "nxkit/ui/ScreenSizeMgr.h"

SpinButton* createSpinButton(int32_t id, ButtonDelegate* delegate)
{
    constexpr int8_t kBottomRight = BaseElement::RIGHT | BaseElement::BOTTOM;
    SpinButton* button = SpinButton::alloc()->init(delegate, id);
    if (!button)
        return nullptr;
    button->autorelease();
    button->setAnchors(kBottomRight, kBottomRight);
    button->setPosition(button->x - button->width * 1.1f, button->y);
    ScreenSizeMgr::attachElement(button, kBottomRight, 1);
    return button;
}
