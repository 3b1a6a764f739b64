#include "game/features/dailyspin/SpinButton.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"

SpinButton* SpinButton::init(ButtonDelegate* newDelegate, int32_t id)
{
    const Vector size = Image::getQuadSize(IMG_MENU_BUTTON_ROUND_btn_round_idle);
    BaseElement* up = BaseElement::createWithSize(size.x, size.y);
    BaseElement* down = BaseElement::createWithSize(size.x, size.y);
    if (!initWithElements(up, down, id))
        return nullptr;
    delegate = newDelegate;
    return this;
}
