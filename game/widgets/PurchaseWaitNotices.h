#pragma once

namespace mok2 {
class InAppPurchaseDelegate;
}

/// Tells the player that the platform store holds a payment until someone approves it.
void tellPurchaseAwaitsApproval();

/// The screen stops waiting for the store bridge's answer: a later answer is granted by the bridge alone.
void leavePurchaseBridge(mok2::InAppPurchaseDelegate* delegate);
