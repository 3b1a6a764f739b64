#pragma once

#include "game/economy/InAppPurchaseDelegate.h"
#include "nxkit/core/Subscription.h"

#include <string>
#include <unordered_set>

namespace mok2::externalpurchases {

/// Completes the purchases the player began on the store's own page: the store
/// holds them back until the game is ready (no start-up, loading or transition),
/// then they run behind the busy overlay while the screens stand still. Keeps the
/// store's promotion of the personal offers in step with them. A service.
class Supervisor : public mok2::InAppPurchaseDelegate {
public:
    /// Subscribes to offer purchases and to the store's product information.
    Supervisor();
    ~Supervisor() override;
    Supervisor(const Supervisor&) = delete;
    Supervisor& operator=(const Supervisor&) = delete;

    /// Once a frame from the root controller: true while a run goes on (the frame
    /// then stops there), starting one when payments wait and the screen allows it.
    bool checkDeferredPurchases();
    bool isRunning() const { return running; }

    /// A bought personal offer, granted by the bridge, is thanked for.
    void onPurchaseSucceeded(ZString* productId) override;
    void onPurchaseCancelled(ZString*) override { }
    /// The store's message as an alert; without a connection the game's own message.
    void onPurchaseFailed(ZString* productId, ZString* message) override;
    void onRestoreFinished() override { }
    void onRestoreFailed(ZString*) override { }
    void onRestoreCancelled() override { }
    /// Each product once per run.
    bool onStorePaymentRequested(ZString* productId) override;

private:
    void startDeferredPurchases();
    void onDeferredPurchasingFinished();
    /// Hides bought and inactive offers from the store page, shows the others as the store decides.
    static void syncPromotionVisibility();

    std::unordered_set<std::string> acceptedProducts;
    bool running = false;
    mok2::InAppPurchaseDelegate* previousDelegate = nullptr;
    NX3::Subscription frameSubscription;
    NX3::Subscription productsInfoSubscription;
    NX3::Subscription offerPurchasedSubscription;
    NX3::Subscription runFinishedSubscription;
};

} // namespace mok2::externalpurchases
