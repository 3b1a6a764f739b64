/*
 * Keeps two small steps of a pending purchase out of the screens: showing a waiting notice and
 * detaching a delegate from the purchase helper.
 */
#include "game/widgets/PurchaseWaitNotices.h"

#include "game/economy/InAppHelper.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/TextResources.h"

namespace {

constexpr int32_t kAwaitingApprovalText = 477;

} // namespace

void tellPurchaseAwaitsApproval()
{
    ZString* text = TextResources::findString(ResourceId(STR_MENU, kAwaitingApprovalText));
    // A text that isn't found is replaced, so the builder never receives null.
    PopupFactory::createMessagePopupRT(text ? text : ZString::createWithUtf8(""), true, false, {})->show();
}

void leavePurchaseBridge(mok2::InAppPurchaseDelegate* delegate)
{
    InAppHelper::instance()->forgetDelegate(delegate);
}
