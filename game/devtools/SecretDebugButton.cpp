/*
 * Makes a fully transparent square and clears just its touchable flag, leaving the other flags as
 * initialisation set them.
 */
#include "game/devtools/SecretDebugButton.h"

SecretDebugButton* SecretDebugButton::createWithType(int32_t type)
{
    auto* button = new SecretDebugButton();
    button->autorelease();
    button->init();
    button->type = type;
    button->rectColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
    button->setSize(kSize, kSize);
    button->flags &= ~FLAG_TOUCHABLE;
    return button;
}
