/*
 * Hands the coin picture and the count to the common popup; a failed initialisation there comes
 * back as null.
 */
#include "game/menus/CoinsGiftPopup.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"

CoinsGiftPopup* CoinsGiftPopup::initWith(int32_t count)
{
    return initWithTitle(count, nullptr);
}

CoinsGiftPopup* CoinsGiftPopup::initWithTitle(int32_t count, ZString* title)
{
    return CommonGiftPopup::initWith(title, Image::createWithQuad(IMG_STORE_F2P_candy_coins), count) ? this : nullptr;
}
