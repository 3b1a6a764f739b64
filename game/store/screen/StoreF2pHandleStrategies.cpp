/*
 * Carries out what happens after a product is pressed, by two routes. Coin packs and royal bundles
 * go to a provider, which reports back through the purchased or failed callback. Customization
 * items and power-ups are paid in coins through buyWithCoins(): it takes the price, runs the grant
 * it was given and saves, or else offers a coin pack and tries again once that is bought. What the
 * player receives is therefore written only in the grant.
 */
#include "game/store/screen/StoreF2pHandleStrategies.h"

#include "game/shell/CoinsWallet.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreF2pCoinsPopup.h"
#include "game/store/screen/StoreFaces.h"
#include "game/store/screen/StoreSelection.h"
#include "game/store/screen/ThanksPopup.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/platform/ios/AlertPresenter.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/View.h"

#include <algorithm>

namespace {

constexpr int32_t kPurchaseReason = 0;
constexpr int32_t kNoConnectionText = 106;
// A store screen uses child indexes 0 to 2 for its frame, content and title, so the popup takes
// the next one.
constexpr int32_t kCoinsPopupChild = 3;
constexpr int32_t kSpendHat = 3;
constexpr int32_t kSpendTrace = 4;
constexpr int32_t kSpendCandy = 5;

int32_t customizationSpendItem(const StoreF2pCustomizationProduct& product)
{
    if (StoreHelper::isHatProduct(product))
        return kSpendHat;
    if (StoreHelper::isFingertraceProduct(product))
        return kSpendTrace;
    if (StoreHelper::isCandySkinProduct(product))
        return kSpendCandy;
    // A product of no known kind is counted as a hat, so spending has a category in every case.
    return kSpendHat;
}

} // namespace

// Called after the grant or selection, so the save includes what that step changed. Without a
// Preferences instance it does nothing.
void keepPurchase()
{
    if (Preferences::instance)
        Preferences::instance->savePreferences();
}

void reportPurchaseFailure(ZString* message)
{
    // Offline, the given message is dropped and the connection popup is shown instead. Online, a
    // null message becomes an empty alert text.
    if (ZNative::isInternetReachable()) {
        ZNative::showAlert(ZString::createWithUtf8("Error"), message ? message : ZString::createWithUtf8(""));
        return;
    }
    PopupFactory::createMessagePopupRT(storeText(kNoConnectionText), true, false, {})->show();
}

StoreF2pCoinsHandleStrategy::StoreF2pCoinsHandleStrategy(std::shared_ptr<StoreF2pDataProvider> newDataProvider,
                                                         std::shared_ptr<StoreF2pCategory> newCategory)
    : dataProvider(std::move(newDataProvider))
    , category(std::move(newCategory))
    , provider(this)
{
}

void StoreF2pCoinsHandleStrategy::handleProductButtonPressed(std::shared_ptr<StoreF2pCoinsProduct> product)
{
    if (product)
        provider.purchase(std::move(product));
}

void StoreF2pCoinsHandleStrategy::onProductPurchased(Provider* from, std::shared_ptr<StoreF2pCoinsProduct> product)
{
    // the bridge has added and saved the coins; this screen shows them
    const int32_t count = product->getActualCount();
    NX3::log(NX3::LogLevel::Info, "Store", "Coins pack %1 bought: %2 coins", product->getAction(), std::max(count, 0));
    // The sale is marked before onPurchased runs, so a screen that refreshes there already sees it
    // as bought.
    dataProvider->markSaleBought(product);
    if (onPurchased)
        onPurchased(from, product);
}

void StoreF2pCoinsHandleStrategy::onProductPurchaseFailed(Provider*, std::shared_ptr<StoreF2pCoinsProduct>,
                                                          ZString* message)
{
    reportPurchaseFailure(message);
}

StoreF2pRoyalBundleHandleStrategy::StoreF2pRoyalBundleHandleStrategy(
    std::shared_ptr<StoreF2pDataProvider> newDataProvider, std::shared_ptr<StoreF2pCategory> newCategory)
    : dataProvider(std::move(newDataProvider))
    , category(std::move(newCategory))
    , provider(this)
{
}

void StoreF2pRoyalBundleHandleStrategy::handleProductButtonPressed(std::shared_ptr<StoreF2pRoyalBundleProduct> product)
{
    if (product)
        provider.purchase(std::move(product));
}

void StoreF2pRoyalBundleHandleStrategy::onProductPurchased(Provider*,
                                                           std::shared_ptr<StoreF2pRoyalBundleProduct> product)
{
    dataProvider->onRoyalBundleBought(product);
    ThanksPopup::sayThanks(nullptr);
}

void StoreF2pRoyalBundleHandleStrategy::onProductPurchaseFailed(Provider*, std::shared_ptr<StoreF2pRoyalBundleProduct>,
                                                                ZString* message)
{
    reportPurchaseFailure(message);
}

StoreF2pCoinsSpendStrategy::StoreF2pCoinsSpendStrategy(std::shared_ptr<StoreF2pDataProvider> newDataProvider,
                                                       std::shared_ptr<StoreF2pCategory> newCategory, View* newScreen)
    : dataProvider(std::move(newDataProvider))
    , category(std::move(newCategory))
    , screen(newScreen)
{
}

// Nothing is granted unless the coins were taken. With a price of 100 and a balance of 60 the
// spend fails and the popup looks for a pack covering 40; with a price of -1 the spend is 0 and
// the grant runs.
void StoreF2pCoinsSpendStrategy::buyWithCoins(int32_t price, int32_t spendItem, const std::function<void()>& grant)
{
    // a free sale's cost is −1, which the wallet refuses: it costs nothing
    if (spendCoins(std::max(price, 0), spendItem)) {
        grant();
        keepPurchase();
        return;
    }
    openCoinsPopup(price, spendItem, grant);
}

void StoreF2pCoinsSpendStrategy::openCoinsPopup(int32_t price, int32_t spendItem, const std::function<void()>& grant)
{
    // The pack is chosen by the shortfall, not by the full price. When none is found the purchase
    // ends here with a log line, and no coins are taken.
    const auto pack = StoreHelper::findCoinsProductFor(dataProvider->getCoinsProducts(), price - getCoinsBalance());
    if (!pack) {
        NX3::log(NX3::LogLevel::Warning, "Store", "No coins pack to offer for a shortfall of %1",
                 price - getCoinsBalance());
        return;
    }
    auto* popup = StoreF2pCoinsPopup::alloc();
    popup->autorelease();
    popup->initWith(pack, dataProvider, category);
    coinsPopup = popup;
    // The popup outlives this call, so price, spendItem and grant are captured by copy; the price
    // stays the one at the press even if a sale ends meanwhile. The pack only raises the balance,
    // so the item is still paid for here, and if the balance is still too low the player keeps the
    // coins and gets no item.
    popup->setOnPurchased([price, spendItem, grant](StoreF2pCoinsPopup*) {
        if (spendCoins(std::max(price, 0), spendItem)) {
            grant();
            keepPurchase();
        }
    });
    popup->setOnHidden([this](StoreF2pCoinsPopup*) { coinsPopup = nullptr; });
    screen->addChildWithIndex(popup, kCoinsPopupChild);
    popup->playShowTimeline();
}

void StoreF2pCustomizationHandleStrategy::handleProductButtonPressed(
    std::shared_ptr<StoreF2pCustomizationProduct> product)
{
    if (!product)
        return;
    playStoreSound(SND_STORE_F2P_PURCHASE);
    // Any non-zero amount means the item is owned or already worn, so the press just puts it on,
    // free of charge.
    if (PurchaseHelper::getAmount(PurchaseHelper::makeItemId(product->getAction().c_str())) != 0) {
        StoreHelper::selectCustomization(*product);
        keepPurchase();
        return;
    }
    // The grant may run later from the coins popup, so it holds its own shared pointers to the
    // data provider and product instead of using this strategy's members.
    auto data = dataProvider;
    buyWithCoins(product->getActualCost(), customizationSpendItem(*product), [data, product] {
        StoreHelper::selectCustomization(*product);
        NX3::log(NX3::LogLevel::Info, "Store", "%1 bought for %2 coins", product->getAction(),
                 std::max(product->getActualCost(), 0));
        data->markSaleBought(product);
        ThanksPopup::sayThanks(nullptr);
    });
}

// Unlike customization items, power-ups have no owned check: each press buys another pack.
void StoreF2pPowerupHandleStrategy::handleProductButtonPressed(std::shared_ptr<StoreF2pPowerupProduct> product)
{
    if (!product)
        return;
    playStoreSound(SND_STORE_F2P_PURCHASE);
    auto data = dataProvider;
    buyWithCoins(product->getActualCost(), StoreHelper::getPowerupSpendItem(*product), [data, product] {
        // The count is read when the grant runs, after payment. A negative one is logged and
        // leaves the stock unchanged; the maximum with 0 below only affects the log text.
        const int32_t count = product->getActualCount();
        if (count < 0)
            NX3::log(NX3::LogLevel::Warning, "Store", "Power-up pack %1 bought with the count %2: nothing added",
                     product->getAction(), count);
        else
            PurchaseHelper::addAmount(StoreHelper::getPowerupItemKey(product->getAction()), count, kPurchaseReason, true);
        NX3::log(NX3::LogLevel::Info, "Store", "Power-up pack %1 bought: %2 for %3 coins", product->getAction(),
                 std::max(count, 0), std::max(product->getActualCost(), 0));
        data->markSaleBought(product);
        ThanksPopup::sayThanks(nullptr);
    });
}
