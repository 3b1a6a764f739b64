/*
 * Runs purchases from the request to the granted content. A purchase is first checked here, then
 * handed to the store, whose answers come back through the delegate methods; a success grants the
 * content, saves it and only then lets the store finish the payment. Two routes lead to the
 * waiting screen: buyers holds one delegate for each product being bought, and waitingDelegate
 * serves restores, deferred runs, product loading and promotions. Deferred payments are counted so
 * that one event marks the end of the run.
 */
#include "game/economy/InAppHelper.h"

#include "game/economy/GrantedTransactions.h"
#include "game/economy/InAppProducts.h"
#include "game/economy/RoyalBundle.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/EconomyEvents.h"
#include "game/shell/GameProgress.h"
#include "game/shell/MenuStrings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/SaturatingAdd.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/InAppPurchase.h"
#include "nxkit/platform/ios/ProductData.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

constexpr int32_t kPurchaseReason = 0;
constexpr int32_t kCannotPayText = 108;
constexpr int32_t kWalletFullText = 109;
constexpr int32_t kPackCount = 7;

// Sent as a number in InAppPurchaseContentProvided, so listeners depend on these values.
enum ContentKind : int32_t { CoinsPack = 0, RoyalBundle = 1, PersonalOffer = 2, OtherProduct = 3 };

// Names lack the bundle prefix, which makeItemId adds. The list is also what requestProductsData
// asks the store for. A coin count above 0 is what makes a product a coins pack, and each price
// starts with a one-character currency sign, which getDefaultPriceValue cuts off.
const CatalogueProductDef catalogue[] = {
    {"coins1", "$0.99", 150},
    {"coins2", "$2.99", 500},
    {"coins3", "$4.99", 900},
    {"coins4", "$9.99", 2000},
    {"coins5", "$19.99", 4500},
    {"coins6", "$49.99", 12500},
    {"royalbundle", "$4.99", 0},
    {"school", "$2.99", 0},
    {"birthday", "$2.99", 0},
    {"easter", "$2.99", 0},
    {"unlockbox2", "$0.99", 0},
    {"unlockbox3", "$0.99", 0},
    {"unlockbox4", "$0.99", 0},
    {"unlockbox5", "$0.99", 0},
    {"unlockbox6", "$0.99", 0},
    {"unlockbox7", "$0.99", 0},
    {"key", "$2.99", 0},
    {"speciallevels1", "$0.99", 0},
    {"speciallevels2", "$0.99", 0},
    {"speciallevels3", "$0.99", 0},
    {"speciallevels4", "$0.99", 0},
    {"speciallevels5", "$0.99", 0},
    {"speciallevels6", "$0.99", 0},
    {"speciallevels7", "$0.99", 0},
    {"hat1", "$0.99", 0},
    {"hat2", "$0.99", 0},
    {"hat3", "$0.99", 0},
    {"hat4", "$1.99", 0},
    {"hat5", "$0.99", 0},
    {"hat8", "$0.99", 0},
    {"hat9", "$0.99", 0},
    {"hat7", "$0.99", 0},
    {"candyskin1", "$0.99", 0},
    {"candyskin2", "$0.99", 0},
    {"candyskin3", "$0.99", 0},
    {"candyskin4", "$0.99", 0},
    {"candyskin5", "$0.99", 0},
    {"candyskin7", "$0.99", 0},
    {"candyskin8", "$0.99", 0},
    {"candyskin9", "$0.99", 0},
    {"fingertrace1", "$0.99", 0},
    {"fingertrace2", "$0.99", 0},
    {"fingertrace3", "$0.99", 0},
    {"fingertrace4", "$0.99", 0},
    {"fingertrace7", "$0.99", 0},
    {"fingertrace8", "$0.99", 0},
    {"fingertrace9", "$0.99", 0},
};

// Returns a reference to the pointer, so that instance and destroyInstance change the same one and
// a new helper can be made after the old is destroyed.
InAppHelper*& current()
{
    static InAppHelper* helper = nullptr;
    return helper;
}

const CatalogueProductDef* findCatalogueProduct(ZString* productId)
{
    if (!productId)
        return nullptr;
    for (const CatalogueProductDef& product : catalogue) {
        if (productId->isEqualToString(PurchaseHelper::makeItemId(product.item)))
            return &product;
    }
    return nullptr;
}

/// The item name after the bundle prefix and its full stop; empty when the id has no such prefix.
std::string itemName(const ZString* key)
{
    if (!key)
        return {};
    const std::string prefix = PurchaseHelper::makeItemId("")->getUtf8String();
    const std::string text = key->getUtf8String();
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : std::string();
}

bool startsWith(const std::string& text, const char* head)
{
    return text.rfind(head, 0) == 0;
}

// A true answer also means that findCatalogueProduct finds the id, which purchase and
// takeOfferedCoins rely on when they use its result without a null check.
bool isCoinsPack(ZString* productId)
{
    const CatalogueProductDef* product = findCatalogueProduct(productId);
    return product && product->coins > 0;
}

bool isItem(ZString* productId, const char* item)
{
    return productId && productId->isEqualToString(PurchaseHelper::makeItemId(item));
}

bool isPersonalOffer(ZString* productId)
{
    return isItem(productId, "school") || isItem(productId, "birthday") || isItem(productId, "easter");
}

int32_t contentKind(ZString* productId)
{
    if (isCoinsPack(productId))
        return CoinsPack;
    if (isPersonalOffer(productId))
        return PersonalOffer;
    return isItem(productId, "royalbundle") ? RoyalBundle : OtherProduct;
}

/// Coins earned while the payment waited may leave less room than the purchase checked: what does not fit is told.
void addPackCoins(const std::string& productId, int32_t coins)
{
    // With room for 100 coins, a pack of 150 adds 100 and logs the other 50. The subtraction keeps
    // the balance from overflowing.
    const int32_t room = INT32_MAX - getCoinsBalance();
    if (coins > room)
        NX3::log(NX3::LogLevel::Error, "Store", "Coins pack %1 paid for %2 coins; %3 of them did not fit in the wallet",
                 productId, coins, coins - room);
    addCoins(std::min(coins, room), kPurchaseReason, kPaidCoins);
}

// Stores Selected rather than Owned; isOwned accepts either, as it only compares with NotOwned.
void markOwned(ZString* itemId)
{
    if (itemId)
        PurchaseHelper::setState(itemId, PurchaseHelper::Selected, false);
}

/// What an unlock box opens: the pack, its first level and its special levels.
void openPack(int32_t pack)
{
    markOwned(getUnlockBoxItemId(pack));
    // Only a status of 0 is raised, so a pack the player has already moved further in keeps its
    // state. The same holds for the special levels below.
    if (getPackStatus(pack) == 0)
        setPackStatus(pack, 1);
    setLevelUnlocked(pack, 0, true);
    markOwned(getSpecialLevelsItemId(pack));
    if (getSecretLevelStatus(pack) == 0)
        setSecretLevelStatus(pack, 1);
}

// Does nothing for a product that is no unlock box, key or special levels item, so grantContent
// can call it before it looks at the other kinds.
void grantPackItem(ZString* productId)
{
    const int32_t boxPack = isUnlockBoxItemId(productId);
    if (boxPack >= 0) {
        openPack(boxPack);
        return;
    }
    if (isItem(productId, "key")) {
        // The key does the work of an unlock box for each pack from 0 to 6.
        for (int32_t pack = 0; pack < kPackCount; ++pack)
            openPack(pack);
        return;
    }
    const int32_t specialPack = getSpecialLevelsPackOfItem(productId);
    if (specialPack >= 0) {
        markOwned(productId);
        // A special levels item bought by itself raises the status from 0 to 2, where openPack
        // raises it to 1.
        if (getSecretLevelStatus(specialPack) == 0)
            setSecretLevelStatus(specialPack, 2);
    }
}

// An item already held gets its present amount written back, so a selected hat stays selected
// instead of falling back to Owned. setState is called in both cases because its last argument is
// true here, unlike in markOwned.
void grantCustomization(ZString* productId)
{
    if (PurchaseHelper::getAmount(productId) == PurchaseHelper::NotOwned)
        PurchaseHelper::setState(productId, PurchaseHelper::Owned, true);
    else
        PurchaseHelper::setState(productId, PurchaseHelper::getAmount(productId), true);
}

} // namespace

InAppHelper* InAppHelper::instance()
{
    if (!current())
        current() = new InAppHelper();
    return current();
}

// Waiting delegates and offered coin amounts go with the object; the next call of instance starts
// with none.
void InAppHelper::destroyInstance()
{
    delete current();
    current() = nullptr;
}

InAppHelper::InAppHelper()
{
    store = (new InAppPurchase())->init();
    store->delegate = this;
    store->defaultsDelegate = this;
}

InAppHelper::~InAppHelper()
{
    // The store is reference counted and release gives up only this object's share. Clearing both
    // pointers first keeps a store that lives on from calling a deleted helper.
    store->delegate = nullptr;
    store->defaultsDelegate = nullptr;
    store->release();
}

const CatalogueProductDef* InAppHelper::getCatalogue(int32_t& count)
{
    count = static_cast<int32_t>(std::size(catalogue));
    return catalogue;
}

void InAppHelper::requestProductsData()
{
    ZArray<ZString>* ids = ZArray<ZString>::create();
    for (const CatalogueProductDef& product : catalogue)
        ids->addObject(PurchaseHelper::makeItemId(product.item));
    store->requestProducts(ids);
}

// Tells whether buying again would be pointless. Coins packs and personal offers give false and
// can be bought repeatedly. A customization item counts only when it is marked as bought, so one
// held in another way can still be purchased.
bool InAppHelper::isOwned(ZString* productId) const
{
    if (isItem(productId, "royalbundle"))
        return isRoyalBundleBought();
    if (isCustomizationProduct(productId))
        return PurchaseHelper::isMarkedBought(productId);
    if (isUnlockBoxItemId(productId) >= 0 || getSpecialLevelsPackOfItem(productId) >= 0 || isItem(productId, "key"))
        return PurchaseHelper::getAmount(productId) != PurchaseHelper::NotOwned;
    return false;
}

// The checks run from cheapest answer to payment: an owned product succeeds at once without the
// store, then come the ability to pay and the room in the wallet. A positive coins replaces the
// catalogue amount of a coins pack; for other products it is ignored.
void InAppHelper::purchase(ZString* productId, mok2::InAppPurchaseDelegate* delegate, int32_t coins)
{
    if (isOwned(productId)) {
        if (delegate)
            delegate->onPurchaseSucceeded(productId);
        return;
    }
    if (!store->canMakePayments()) {
        if (delegate)
            delegate->onPurchaseFailed(productId, menuString(kCannotPayText));
        return;
    }
    const std::string id = productId->getUtf8String();
    // Checked before any money moves, because coins that do not fit after payment are lost to the
    // player. The amount tested is the one that will be granted: an offer of 1200 for "coins3" is
    // tested as 1200, not 900.
    if (isCoinsPack(productId) && !coinsFit(productId, coins > 0 ? coins : findCatalogueProduct(productId)->coins, delegate))
        return;
    // Registered before buyProduct, so that an answer given during that call finds its delegate. A
    // purchase without a delegate removes the earlier one, which would otherwise be told about a
    // purchase it did not make.
    if (delegate)
        buyers[id] = delegate;
    else
        buyers.erase(id);
    if (isCoinsPack(productId) && coins > 0)
        offeredCoins[id] = coins;
    store->buyProduct(productId);
}

bool InAppHelper::coinsFit(ZString* productId, int32_t coins, mok2::InAppPurchaseDelegate* delegate)
{
    const int32_t balance = getCoinsBalance();
    // Compares with the room left, because adding the two could overflow. A balance of 2147483000
    // leaves 647: a pack of 500 fits, one of 900 is refused.
    if (coins <= INT32_MAX - balance)
        return true;
    NX3::log(NX3::LogLevel::Warning, "Store", "Coins pack %1 refused before payment: its %2 coins do not fit in a wallet of %3",
             productId->getUtf8String(), coins, balance);
    if (delegate)
        delegate->onPurchaseFailed(productId, menuString(kWalletFullText));
    return false;
}

// The helper keeps plain pointers, so a delegate must be forgotten here before it is destroyed.
// The payments themselves go on: their content is still granted, only nobody is told.
void InAppHelper::forgetDelegate(mok2::InAppPurchaseDelegate* delegate)
{
    if (!delegate)
        return;
    if (waitingDelegate == delegate)
        waitingDelegate = nullptr;
    std::erase_if(buyers, [delegate](const auto& buyer) { return buyer.second == delegate; });
}

// A null argument asks whether anyone waits at all; otherwise only that delegate counts. A null
// waitingDelegate never matches.
bool InAppHelper::isWaiting(const mok2::InAppPurchaseDelegate* delegate) const
{
    const auto matches = [delegate](const mok2::InAppPurchaseDelegate* waiting) {
        return waiting && (!delegate || waiting == delegate);
    };
    return matches(waitingDelegate)
        || std::any_of(buyers.begin(), buyers.end(), [&](const auto& buyer) { return matches(buyer.second); });
}

// The product's own buyer comes first. Without one, waitingDelegate answers only during a deferred
// run; a payment the store delivers at another time gets null, and its content is granted
// silently.
mok2::InAppPurchaseDelegate* InAppHelper::purchaseDelegate(ZString* productId) const
{
    const auto buyer = buyers.find(productId->getUtf8String());
    if (buyer != buyers.end())
        return buyer->second;
    return isDeferredRunActive() ? waitingDelegate : nullptr;
}

// For final answers: the buyer is removed so that it hears one result per purchase. An answer that
// leaves the payment open must use purchaseDelegate instead.
mok2::InAppPurchaseDelegate* InAppHelper::takePurchaseDelegate(ZString* productId)
{
    mok2::InAppPurchaseDelegate* delegate = purchaseDelegate(productId);
    buyers.erase(productId->getUtf8String());
    return delegate;
}

void InAppHelper::restorePurchases(mok2::InAppPurchaseDelegate* delegate)
{
    // Both fields are set before the store is asked, since provideContent needs them to report
    // each restored product to this delegate.
    waitingDelegate = delegate;
    restoring = true;
    // a store that cannot pay never answers a restore: end it now
    if (!store->canMakePayments()) {
        restoreFinished();
        return;
    }
    store->restorePurchases();
}

mok2::InAppPurchaseDelegate* InAppHelper::takeDelegate()
{
    mok2::InAppPurchaseDelegate* delegate = waitingDelegate;
    // During a deferred run the delegate stays, as the remaining payments still report to it.
    // Otherwise it is cleared before the caller uses it, so a callback that starts another restore
    // does not have its new delegate wiped.
    if (!isDeferredRunActive())
        waitingDelegate = nullptr;
    return delegate;
}

bool InAppHelper::hasDeferredExternalPayments()
{
    return store->hasDeferredExternalPayments();
}

int32_t InAppHelper::startDeferredPurchases(mok2::InAppPurchaseDelegate* delegate)
{
    waitingDelegate = delegate;
    deferredRun = true;
    // -1 means that the count is not known yet, which keeps the run open. If one of two payments
    // is answered while they are added, deferredEnded is 1 and the run goes on; the count then
    // becomes 2, and the second answer ends it. With no payments the run ends before this method
    // returns.
    deferredAdded = -1;
    deferredEnded = 0;
    // a store may answer a payment while it is being added, before the count is known
    deferredAdded = store->processDeferredExternalPayments();
    endDeferredRunIfDone();
    return deferredAdded;
}

void InAppHelper::finishDeferredPayment()
{
    if (!deferredRun)
        return;
    ++deferredEnded;
    endDeferredRunIfDone();
}

void InAppHelper::endDeferredRunIfDone()
{
    if (!deferredRun || deferredAdded < 0 || deferredEnded < deferredAdded)
        return;
    // Cleared before the event goes out, so that a listener can start a new run at once and the
    // event is posted once per run.
    deferredRun = false;
    NX3::getEventBus()->post(Events::DeferredExternalPurchasingFinished{});
}

void InAppHelper::fetchStorePromotionVisibility(ZString* productId)
{
    store->fetchStorePromotionVisibility(productId);
}

void InAppHelper::updateStorePromotionVisibility(ZString* productId, int32_t visibility)
{
    store->updateStorePromotionVisibility(productId, visibility);
}

// For coins packs only. An offered amount is used up by the first grant; after that the catalogue
// amount applies again.
int32_t InAppHelper::takeOfferedCoins(ZString* productId)
{
    const auto offered = offeredCoins.find(productId->getUtf8String());
    if (offered == offeredCoins.end())
        return findCatalogueProduct(productId)->coins;
    const int32_t coins = offered->second;
    offeredCoins.erase(offered);
    return coins;
}

// Coins packs are known from the catalogue, even before the store has sent its products. For the
// rest the store's data decides, and a product without data counts as not consumable.
bool InAppHelper::isConsumable(ZString* productId)
{
    if (isCoinsPack(productId))
        return true;
    const ProductData* data = store->findProduct(productId);
    return data && data->storeProduct && data->storeProduct->consumable;
}

// Customization items end here, since none of the later kinds can apply to them. Restored coins
// packs do not get this far: provideContent turns consumables away first.
void InAppHelper::grantContent(ZString* productId, bool restored)
{
    if (isCustomizationProduct(productId)) {
        grantCustomization(productId);
        return;
    }
    grantPackItem(productId);
    if (isCoinsPack(productId))
        addPackCoins(productId->getUtf8String(), takeOfferedCoins(productId));
    else if (isItem(productId, "royalbundle"))
        grantRoyalBundle(restored);
    else if (isPersonalOffer(productId) && grantPersonalOffer)
        grantPersonalOffer(productId, restored);
}

// Returns whether the store may finish the transaction. If the save fails, the content is granted
// in memory and false leaves the payment with the store. When it is delivered again in the same
// run, its id is found and only the save is retried; after a restart without a save the id is gone
// too, so the grant is made anew.
bool InAppHelper::provideContent(ZString* productId, int64_t transactionId, bool restored)
{
    const std::string id = productId->getUtf8String();
    // A consumable was used up when it was first granted; giving it back at each restore would
    // hand out the coins again.
    if (restored && isConsumable(productId)) {
        NX3::log(NX3::LogLevel::Info, "Store", "Restored %1 is consumable: nothing given back", id);
        return true;
    }
    if (!restored && GrantedTransactions::contains(transactionId)) {
        NX3::log(NX3::LogLevel::Info, "Store", "Transaction %1 of %2 was granted before: finished without a second grant",
                 transactionId, id);
        // granted in this run while saves failed: finished only once a save holds it
        return flushPrefs();
    }
    // a restore gives back only what is missing; an owned hat or a bought bundle stays as it is
    const bool owned = isOwned(productId)
        || (isCustomizationProduct(productId) && PurchaseHelper::getAmount(productId) != PurchaseHelper::NotOwned);
    if (restored && owned) {
        NX3::log(NX3::LogLevel::Info, "Store", "Restored %1 is owned already: nothing given back", id);
        return true;
    }
    grantContent(productId, restored);
    // A restore is no new payment: it records no transaction id and does not raise the purchase
    // count. The id is added before the flush below, so that the same save carries it.
    if (!restored) {
        GrantedTransactions::add(transactionId);
        writePrefsInt(NUMBER_OF_PURCHASES, saturatingAdd(readPrefsInt(NUMBER_OF_PURCHASES), 1));
    }
    // on disk before the store is told to forget the payment, whatever screen is open or none
    const bool saved = flushPrefs();
    if (!saved)
        NX3::log(NX3::LogLevel::Error, "Store", "Transaction %1 of %2 is granted but not saved: left unfinished with the store",
                 transactionId, id);
    NX3::getEventBus()->post(Events::InAppPurchaseContentProvided{id, contentKind(productId), restored});
    // A restored product is reported only while a restore asked for here is running, and the
    // delegate is not taken, because more products and the final answer follow. The delegate hears
    // of success even when the save failed, as the content is already granted.
    mok2::InAppPurchaseDelegate* delegate = restored ? (restoring ? waitingDelegate : nullptr) : takePurchaseDelegate(productId);
    if (delegate)
        delegate->onPurchaseSucceeded(productId);
    return saved;
}

ProductData* InAppHelper::getProductData(ZString* productId)
{
    return store->findProduct(productId);
}

// A product outside the catalogue gives an empty string, not null.
ZString* InAppHelper::getDefaultPrice(ZString* productId)
{
    const CatalogueProductDef* product = findCatalogueProduct(productId);
    return ZString::createWithUtf8(product ? product->defaultPrice : "");
}

ZString* InAppHelper::getDefaultPriceValue(ZString* productId)
{
    const std::string price = getDefaultPrice(productId)->getUtf8String();
    // "$4.99" becomes "4.99". The empty price must be kept apart, since substr(1) on an empty
    // string throws.
    return ZString::createWithStdString(price.empty() ? price : price.substr(1));
}

// Only a visibility of exactly 1 counts as shown; a product whose visibility was never received
// counts as not shown.
bool InAppHelper::isStorePromotionShown(const std::string& productId) const
{
    const auto found = promotionVisibility.find(productId);
    return found != promotionVisibility.end() && found->second == 1;
}

// Works on the name alone, so it also accepts items outside the catalogue. An id without the
// bundle prefix gives an empty name and false.
bool InAppHelper::isCustomizationProduct(const ZString* key)
{
    const std::string name = itemName(key);
    return startsWith(name, "hat") || startsWith(name, "candyskin") || startsWith(name, "fingertrace")
        || startsWith(name, "itemset");
}

int32_t InAppHelper::getCustomizationIcon(const ZString* key)
{
    const StoreProductDef* product = InAppProducts::findProduct(key);
    return product ? product->iconCode : -1;
}

bool InAppHelper::purchaseSucceeded(ZString* productId, int64_t transactionId, bool restored)
{
    // Without a product id there is nothing to grant, so the transaction may be finished; it still
    // counts in a deferred run.
    const bool saved = !productId || provideContent(productId, transactionId, restored);
    // Must come after the delegate has been told: ending the run first would leave the last
    // payment without waitingDelegate. The cancelled and failed answers keep the same order.
    finishDeferredPayment();
    return saved;
}

void InAppHelper::purchaseCancelled(ZString* productId)
{
    // The offer dies with the payment, so that its amount is not applied to a later purchase of
    // the same pack.
    offeredCoins.erase(productId->getUtf8String());
    if (mok2::InAppPurchaseDelegate* delegate = takePurchaseDelegate(productId))
        delegate->onPurchaseCancelled(productId);
    finishDeferredPayment();
}

void InAppHelper::purchaseFailed(ZString* productId, ZString* message)
{
    offeredCoins.erase(productId->getUtf8String());
    if (mok2::InAppPurchaseDelegate* delegate = takePurchaseDelegate(productId))
        delegate->onPurchaseFailed(productId, message);
    finishDeferredPayment();
}

// The payment is still open, so the buyer stays registered for the final answer and a deferred run
// does not count it as ended.
void InAppHelper::purchaseDeferred(ZString* productId)
{
    if (mok2::InAppPurchaseDelegate* delegate = purchaseDelegate(productId))
        delegate->onPurchaseDeferred(productId);
}

void InAppHelper::productsLoaded(ZArray<ProductData>* /*products*/)
{
    // Set before the event and the callback, so that both already see the products as received.
    // The delegate is kept, because loading products does not end a restore or a deferred run.
    productsReceived = true;
    NX3::getEventBus()->post(Events::ProductsInfoLoaded{});
    if (waitingDelegate)
        waitingDelegate->onProductsLoaded();
}

void InAppHelper::productsRequestFailed(ZString* message)
{
    if (waitingDelegate)
        waitingDelegate->onProductsRequestFailed(message);
}

void InAppHelper::restoreFinished()
{
    // The restore is closed before the delegate is called, so a new one started from the callback
    // keeps its own flag. The failed and cancelled answers do the same.
    restoring = false;
    if (mok2::InAppPurchaseDelegate* delegate = takeDelegate())
        delegate->onRestoreFinished();
}

void InAppHelper::restoreFailed(ZString* message)
{
    restoring = false;
    if (mok2::InAppPurchaseDelegate* delegate = takeDelegate())
        delegate->onRestoreFailed(message);
}

void InAppHelper::restoreCancelled()
{
    restoring = false;
    if (mok2::InAppPurchaseDelegate* delegate = takeDelegate())
        delegate->onRestoreCancelled();
}

bool InAppHelper::shouldAddStorePayment(ZString* productId)
{
    // With no waiting delegate the payment is accepted; otherwise the delegate decides.
    return !waitingDelegate || waitingDelegate->onStorePaymentRequested(productId);
}

void InAppHelper::storePromotionVisibilityUpdated(ZString* productId, int32_t visibility)
{
    // Stored first, so that the delegate and the event's listeners already get the new value from
    // isStorePromotionShown.
    promotionVisibility[productId->getUtf8String()] = visibility;
    if (waitingDelegate)
        waitingDelegate->onPromotionVisibilityChanged(productId, visibility);
    NX3::getEventBus()->post(Events::ExternalStateUpdated{productId->getUtf8String(), visibility});
}

void InAppHelper::storePromotionVisibilityFetched(ZString* productId, int32_t visibility)
{
    promotionVisibility[productId->getUtf8String()] = visibility;
    if (waitingDelegate)
        waitingDelegate->onPromotionVisibilityChanged(productId, visibility);
    // Differs from an update only in the event, which lets listeners tell a value read from the
    // store from one that was changed.
    NX3::getEventBus()->post(Events::ExternalStateFetched{productId->getUtf8String(), visibility});
}

void InAppHelper::storePromotionFailed(ZString* productId, ZString* message)
{
    if (waitingDelegate)
        waitingDelegate->onPromotionFailed(productId, message);
}

// 0 stands both for a product without coins and for one that is not in the catalogue.
int32_t InAppHelper::getDefaultAmount(ZString* productId)
{
    const CatalogueProductDef* product = findCatalogueProduct(productId);
    return product ? product->coins : 0;
}

ZString* InAppHelper::getDefaultLocalizedPrice(ZString* productId)
{
    return getDefaultPrice(productId);
}

// Gives the bare number, "2.99", where getDefaultLocalizedPrice keeps the sign, "$2.99".
ZString* InAppHelper::getDefaultPriceString(ZString* productId)
{
    return getDefaultPriceValue(productId);
}
