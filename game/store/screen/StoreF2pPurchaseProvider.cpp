/*
 * Shows the notice for a deferred payment, which the purchase provider calls for once its wait has
 * ended.
 */
#include "game/store/screen/StoreF2pPurchaseProvider.h"

#include "game/store/screen/StoreFaces.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"

namespace {

constexpr int32_t kAwaitingApprovalText = 477;

} // namespace

void tellPurchaseAwaitsApproval()
{
    PopupFactory::createMessagePopupRT(storeText(kAwaitingApprovalText), true, false, {})->show();
}
