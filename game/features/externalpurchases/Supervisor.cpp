/*
 * Runs the store payments that were held back and keeps the store visibility of the personal
 * offers in line with their purchase state. When payments wait and the screen allows it,
 * checkDeferredPurchases raises the overlay, sets the store's purchase delegate aside and starts a
 * run with this object as the receiver. The store's callbacks accept, thank for or report single
 * payments, and the finished event puts the earlier delegate back and lowers the overlay. The
 * running flag spans all of this, so a second run can't start inside the first.
 */
#include "game/features/externalpurchases/Supervisor.h"

#include "game/economy/InAppHelper.h"
#include "game/online/PersonalOfferEvents.h"
#include "game/online/Product.h"
#include "game/shell/EconomyEvents.h"
#include "game/store/screen/ThanksPopup.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/Mok2Popup.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ApplicationEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/AlertPresenter.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/View.h"

namespace mok2::externalpurchases {

namespace {

constexpr int32_t kHidden = 2;
constexpr int32_t kDefault = 0;
constexpr int32_t kNoConnectionString = 106;
/// The root controller's screens that own the whole screen while they run: loading, compass
/// loading, start-up and the level picker (the root lies above this module).
constexpr int32_t kBusyScreens[] = {4, 5, 0, 6};

/// Start-up, loading and the level picker hold the store back: they own the screen. Without
/// screens (the store on its own) nothing does.
bool screenAllowsRun()
{
    View* root = NX::Application::instance() ? NX::Application::instance()->getRootController() : nullptr;
    if (!root)
        return true;
    if (root->isTransitionActive())
        return false;
    // Only the listed child indices refuse a run: with child 5 active the answer is false, with
    // child 3 it is true.
    const int32_t index = root->indexOfChildView(root->getActiveChildView());
    for (const int32_t busy : kBusyScreens) {
        if (index == busy)
            return false;
    }
    return true;
}

void setVisibility(const std::string& storeProductId, int32_t visibility)
{
    InAppHelper::instance()->updateStorePromotionVisibility(ZString::createWithStdString(storeProductId), visibility);
}

} // namespace

Supervisor::Supervisor()
{
    const auto bus = NX3::getEventBus();
    // A purchase hides its offer at once, without waiting for the next product information to
    // bring a full sync.
    offerPurchasedSubscription = bus->subscribeVoid<personaloffer::events::PersonalOfferPurchased>(
        [](const personaloffer::events::PersonalOfferPurchased& e) { setVisibility(e.offer.storeProductId, kHidden); });
    productsInfoSubscription = bus->subscribeVoid<Events::ProductsInfoLoaded>(
        [](const Events::ProductsInfoLoaded&) { syncPromotionVisibility(); });
}

Supervisor::~Supervisor()
{
    // The run's handler captures this object, so its subscription must not outlive it.
    frameSubscription.unsubscribe();
    productsInfoSubscription.unsubscribe();
    offerPurchasedSubscription.unsubscribe();
    runFinishedSubscription.unsubscribe();
}

void Supervisor::syncPromotionVisibility()
{
    for (const auto& product : personaloffer::allProducts()) {
        // Either reason is enough to hide: an active offer already bought gets 2, an active one
        // not yet bought gets 0. The value is sent for each offer on every sync, so an offer that
        // becomes active again returns to the default.
        const bool hide = personaloffer::isOfferPurchased(*product) || !personaloffer::isOfferActive(*product);
        setVisibility(product->getStoreProductId(), hide ? kHidden : kDefault);
    }
}

bool Supervisor::checkDeferredPurchases()
{
    // Tested first, so the caller keeps getting true until the finished event clears the flag,
    // whatever the screen or the payment queue says meanwhile.
    if (running)
        return true;
    if (!InAppHelper::instance()->hasDeferredExternalPayments() || !screenAllowsRun())
        return false;
    startDeferredPurchases();
    return true;
}

void Supervisor::startDeferredPurchases()
{
    // Set before the store is called, so that a run ending within that call still leaves the flag
    // false.
    running = true;
    Mok2ProcessingSupervisor::instance().show();
    const auto bus = NX3::getEventBus();
    // the root controller stops updating the screens during the run: the overlay animates from here
    frameSubscription = bus->subscribeVoid<Events::ApplicationUpdate>(
        [](const Events::ApplicationUpdate& e) { Mok2ProcessingSupervisor::instance().tick(e.dt); });
    runFinishedSubscription = bus->subscribeVoid<Events::DeferredExternalPurchasingFinished>(
        [this](const Events::DeferredExternalPurchasingFinished&) { onDeferredPurchasingFinished(); });
    InAppHelper* store = InAppHelper::instance();
    // The current delegate must be read before it is cleared on the next line, or there would be
    // nothing to restore at the end of the run.
    previousDelegate = store->getPurchaseDelegate();
    store->setPurchaseDelegate(nullptr);
    store->startDeferredPurchases(this);
}

void Supervisor::onDeferredPurchasingFinished()
{
    InAppHelper::instance()->setPurchaseDelegate(previousDelegate);
    previousDelegate = nullptr;
    frameSubscription.unsubscribe();
    runFinishedSubscription.unsubscribe();
    Mok2ProcessingSupervisor::instance().hide();
    // Emptied so that a product accepted in this run can be accepted again in the next.
    acceptedProducts.clear();
    running = false;
}

bool Supervisor::onStorePaymentRequested(ZString* productId)
{
    // The insertion reports true only for an id not yet in the set: the first request for a
    // product is accepted, a repeat in the same run refused. A null id is refused without touching
    // the set.
    return productId && acceptedProducts.insert(productId->getUtf8String()).second;
}

void Supervisor::onPurchaseSucceeded(ZString* productId)
{
    const std::string id = productId ? productId->getUtf8String() : std::string();
    // The search stops at the first matching offer; an id that belongs to no personal offer passes
    // without a popup.
    for (const auto& product : personaloffer::allProducts()) {
        // the bridge has granted and saved it
        if (product->getStoreProductId() == id) {
            ThanksPopup::sayThanks(nullptr);
            return;
        }
    }
}

void Supervisor::onPurchaseFailed(ZString*, ZString* message)
{
    // The connection decides which message appears: the store's text is used only when the
    // internet is reachable. Otherwise the text comes from the game's resources, and a failed
    // lookup gives an empty popup instead of passing null.
    if (ZNative::isInternetReachable()) {
        ZNative::showAlert(ZString::createWithUtf8("Error"), message);
        return;
    }
    ZString* text = TextResources::findString(ResourceId(STR_MENU, kNoConnectionString));
    PopupFactory::createMessagePopupRT(text ? text : ZString::createWithUtf8(""), true, false, nullptr)->show();
}

} // namespace mok2::externalpurchases
