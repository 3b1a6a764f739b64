/*
 * Turns a chest reward into the icon and count that the common gift popup is initialised with,
 * using a fixed table for the counted types and the store's customization icon for an item.
 */
#include "game/menus/ChestGiftPopup.h"

#include "game/economy/InAppHelper.h"
#include "game/map/ChestNode.h"
#include "game/shell/PurchaseHelper.h"
#include "game/store/screen/StoreIcons.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"

bool ChestGiftPopup::iconOfType(int32_t type, ResourceId& icon)
{
    static const ResourceId icons[] = {IMG_STORE_F2P_candy_coins, IMG_STORE_F2P_balloon, IMG_STORE_F2P_teleport,
                                       IMG_STORE_F2P_bomb, IMG_STORE_F2P_hints};
    // Guards the table: types 1 to 5 map to indexes 0 to 4, and on false the caller's icon is left
    // untouched.
    if (type < 1 || type > 5)
        return false;
    icon = icons[type - 1];
    return true;
}

ChestGiftPopup* ChestGiftPopup::initWith(const ChestReward& reward)
{
    ResourceId quad{};
    // A failed base initialisation is passed on as null, here and below.
    if (iconOfType(reward.type, quad))
        return CommonGiftPopup::initWith(nullptr, Image::createWithQuad(quad), reward.count) ? this : nullptr;
    BaseElement* itemIcon = nullptr;
    if (reward.type == kStoreItem) {
        ZString* productId = PurchaseHelper::makeItemId(reward.name.c_str());
        itemIcon = StoreHelper::createIconImage(InAppHelper::getCustomizationIcon(productId), productId);
    }
    // Reached by store items and by unknown types, which arrive with a null icon; -1 stands for no
    // count.
    return CommonGiftPopup::initWith(nullptr, itemIcon, -1) ? this : nullptr;
}
