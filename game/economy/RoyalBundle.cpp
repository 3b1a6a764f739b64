#include "game/economy/RoyalBundle.h"

#include "game/economy/PurchaseHelper.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/view/AdsDisabled.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"

namespace {

constexpr int32_t kPurchaseReason = 0;

ZString* boughtKey()
{
    return ZString::createWithUtf8("royalbundle");
}

} // namespace

bool isRoyalBundleBought()
{
    return readPrefsBool(boughtKey());
}

void resetRoyalBundleBought()
{
    writePrefsBool(boughtKey(), false);
}

bool grantRoyalBundle(bool restoreOnly)
{
    if (isRoyalBundleBought())
        return false;
    writePrefsBool(boughtKey(), true);
    if (!restoreOnly) {
        struct Item {
            const char* name;
            int32_t count;
        };
        for (const Item& item : {Item{"bombs", 10}, Item{"balloons", 10}, Item{"teleports", 10}, Item{"hints", 5}})
            PurchaseHelper::addAmount(PurchaseHelper::makeItemId(item.name), item.count, kPurchaseReason, true);
    }
    ZString* hat4 = PurchaseHelper::makeItemId("hat4");
    for (ZString* hat : PurchaseHelper::getHatIds()) {
        if (PurchaseHelper::getAmount(hat) == PurchaseHelper::Selected && !hat->isEqualToString(hat4))
            PurchaseHelper::setState(hat, PurchaseHelper::Owned, false);
    }
    PurchaseHelper::setState(hat4, PurchaseHelper::Selected, true);
    NX3::getEventBus()->post(Events::AdsDisabled{});
    return true;
}
