/*
 * Switches the worn customization within one kind, leaving the other kinds alone.
 */
#include "game/store/screen/StoreSelection.h"

#include "game/shell/PurchaseHelper.h"
#include "game/store/StoreHelper.h"
#include "game/store/StoreF2pProducts.h"
#include "nxkit/core/ZString.h"

namespace StoreHelper {

void selectCustomization(const StoreF2pCustomizationProduct& product)
{
    const std::vector<ZString*>* kind = nullptr;
    if (isHatProduct(product))
        kind = &PurchaseHelper::getHatIds();
    else if (isCandySkinProduct(product))
        kind = &PurchaseHelper::getCandySkinIds();
    else if (isFingertraceProduct(product))
        kind = &PurchaseHelper::getFingerTraceIds();
    if (!kind)
        return;
    // The old item is demoted before the new one is marked. If the product is already worn, it
    // passes through Owned and ends Selected again; the opposite order could leave it merely
    // owned.
    for (ZString* id : *kind) {
        if (PurchaseHelper::getAmount(id) == PurchaseHelper::Selected) {
            PurchaseHelper::setState(id, PurchaseHelper::Owned, false);
            break;
        }
    }
    PurchaseHelper::setState(PurchaseHelper::makeItemId(product.getAction().c_str()), PurchaseHelper::Selected, false);
}

} // namespace StoreHelper
