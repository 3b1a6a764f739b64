#include "game/menus/ChestGiftPopup.h"

#include "game/map/ChestNode.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"

bool ChestGiftPopup::iconOfType(int32_t type, ResourceId& icon)
{
    static const ResourceId icons[] = {IMG_STORE_F2P_candy_coins, IMG_STORE_F2P_balloon, IMG_STORE_F2P_teleport,
                                       IMG_STORE_F2P_bomb, IMG_STORE_F2P_hints};
    if (type < 1 || type > 5)
        return false;
    icon = icons[type - 1];
    return true;
}

ChestGiftPopup* ChestGiftPopup::initWith(const ChestReward& reward)
{
    ResourceId quad{};
    const bool counted = iconOfType(reward.type, quad);
    BaseElement* icon = counted ? Image::createWithQuad(quad) : nullptr;
    return CommonGiftPopup::initWith(nullptr, icon, counted ? reward.count : -1) ? this : nullptr;
}
