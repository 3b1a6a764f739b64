/*
 * Chooses the store pictures for rewards and for the candy behind a bonus. Boosters and coins have
 * fixed quads, while store items and skins go through their customization icon. The large picture
 * falls back to the small one, so a type unknown to both ends as the no-picture quad.
 */
#include "game/features/dailyrewards/DailyGiftIcons.h"

#include "game/economy/InAppHelper.h"
#include "game/shell/PurchaseHelper.h"
#include "game/store/screen/StoreIcons.h"
#include "nxbuild_generated/ResourceDefinitions.h"

#include <string>

namespace {

// Callers must test for this value before making an image from the quad.
constexpr ResourceId kNoDailyGiftIcon {-1};

// The item's name becomes its product id, the id its customization icon, and the icon the store's
// quad.
ResourceId dailyGiftItemIcon(const std::string& name)
{
    return StoreHelper::getIconQuad(InAppHelper::getCustomizationIcon(PurchaseHelper::makeItemId(name.c_str())));
}

/// Only these store items have a picture in the gift.
bool isDailyGiftItem(const std::string& name)
{
    return name == "hat2" || name == "candyskin2" || name == "fingertrace2";
}

bool isSkinSelected(const char* skin)
{
    return PurchaseHelper::getAmount(PurchaseHelper::makeItemId(skin)) == PurchaseHelper::Selected;
}

} // namespace

namespace DailyGiftIcons {

ResourceId rewardIcon(const Rewards::Result& reward)
{
    switch (reward.type) {
    case Rewards::Gold:
        return IMG_STORE_F2P_icon_coins;
    case Rewards::Balloons:
        return IMG_STORE_F2P_icon_balloons;
    case Rewards::Teleport:
        return IMG_STORE_F2P_icon_teleport;
    case Rewards::Bomb:
        return IMG_STORE_F2P_icon_bomb;
    case Rewards::Hint:
        return IMG_STORE_F2P_icon_hints;
    case Rewards::InApp:
        // Any other item name gives no picture, even if the store has an icon for it. A new item
        // the gift can pay must be added to isDailyGiftItem.
        return isDailyGiftItem(reward.name) ? dailyGiftItemIcon(reward.name) : kNoDailyGiftIcon;
    default:
        return kNoDailyGiftIcon;
    }
}

ResourceId rewardBigIcon(const Rewards::Result& reward)
{
    switch (reward.type) {
    case Rewards::Gold:
        return IMG_STORE_F2P_candy_coins;
    case Rewards::Teleport:
        return IMG_STORE_F2P_teleport;
    case Rewards::Hint:
        return IMG_STORE_F2P_hints;
    // Types without a large picture of their own, store items among them, are handed on with the
    // whole reward, because the item's name is needed there.
    default:
        return rewardIcon(reward);
    }
}

float rewardIconScale(int32_t type)
{
    if (type == Rewards::Balloons)
        return 0.62f;
    if (type == Rewards::Bomb)
        return 0.65f;
    return 1.0f;
}

ResourceId candyProducts(int32_t bonusType)
{
    // Several skins bring balloons, so there the selection is asked, candyskin8 before candyskin7.
    // The other three types have one skin each and need no such question.
    switch (bonusType) {
    case Rewards::Balloons:
        if (isSkinSelected("candyskin8"))
            return dailyGiftItemIcon("candyskin8");
        return dailyGiftItemIcon(isSkinSelected("candyskin7") ? "candyskin7" : "candyskin2");
    case Rewards::Teleport:
        return dailyGiftItemIcon("candyskin3");
    case Rewards::Hint:
        return dailyGiftItemIcon("candyskin4");
    case Rewards::Bomb:
        return dailyGiftItemIcon("candyskin5");
    default:
        return kNoDailyGiftIcon;
    }
}

} // namespace DailyGiftIcons
