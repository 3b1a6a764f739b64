/*
 * Looks for a selected candy skin in a small table and turns the first match into a reward of one
 * booster.
 */
#include "game/features/dailyrewards/DailyGiftBonus.h"

#include "game/shell/PurchaseHelper.h"

namespace {

// Pairs a skin's item name with the reward type it brings; several skins may bring the same type.
struct DailyGiftBonusSkin {
    const char* skin = nullptr;
    int32_t bonusType = 0;
};

// searched in this order: the first selected skin gives its bonus
const DailyGiftBonusSkin kDailyGiftBonusSkins[] = {
    {"candyskin2", Rewards::Balloons}, {"candyskin5", Rewards::Bomb},     {"candyskin3", Rewards::Teleport},
    {"candyskin4", Rewards::Hint},     {"candyskin7", Rewards::Balloons}, {"candyskin8", Rewards::Balloons},
    {"candyskin9", Rewards::Balloons}};

} // namespace

std::optional<Rewards::Result> dailyGiftBonusForSelectedSkin()
{
    // The table's order decides, not the numbers in the names: with candyskin5 and candyskin3 both
    // selected, the bomb of candyskin5 wins.
    for (const DailyGiftBonusSkin& bonus : kDailyGiftBonusSkins) {
        if (PurchaseHelper::getAmount(PurchaseHelper::makeItemId(bonus.skin)) == PurchaseHelper::Selected)
            return Rewards::Result {bonus.bonusType, 1, ""};
    }
    return std::nullopt;
}
