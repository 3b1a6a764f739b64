#pragma once

#include "game/store/StoreF2pDataProvider.h"
#include "game/store/screen/StoreF2pPurchaseProvider.h"

#include <functional>
#include <memory>

class StoreF2pCoinsPopup;
class View;

// What a store screen does with a pressed product: coins packs and the royal bundle are bought for real money
// through a purchase provider; power-ups and customizations are bought with coins, and when coins are short the
// coins popup offers the first pack covering the shortfall, after whose purchase the spend is retried.

/// Writes what a purchase granted to the player's data at once: a run that ends without a suspension keeps it.
void keepPurchase();
/// Reports a failed real-money purchase: the store's message when online, else the no-connection popup.
void reportPurchaseFailure(ZString* message);

class StoreF2pCoinsHandleStrategy : public StoreF2pPurchaseProvider<StoreF2pCoinsProduct>::Listener {
public:
    using Provider = StoreF2pPurchaseProvider<StoreF2pCoinsProduct>;
    using OnPurchased = std::function<void(Provider*, std::shared_ptr<StoreF2pCoinsProduct>)>;

    StoreF2pCoinsHandleStrategy(std::shared_ptr<StoreF2pDataProvider> dataProvider,
                                std::shared_ptr<StoreF2pCategory> category);

    /// Runs after the bridge added the coins and the sale was consumed.
    void setOnPurchased(OnPurchased function) { onPurchased = std::move(function); }
    void handleProductButtonPressed(std::shared_ptr<StoreF2pCoinsProduct> product);

    void onProductPurchased(Provider* provider, std::shared_ptr<StoreF2pCoinsProduct> product) override;
    void onProductPurchaseCancelled(Provider*, std::shared_ptr<StoreF2pCoinsProduct>) override {}
    void onProductPurchaseFailed(Provider* provider, std::shared_ptr<StoreF2pCoinsProduct> product,
                                 ZString* message) override;

private:
    std::shared_ptr<StoreF2pDataProvider> dataProvider;
    std::shared_ptr<StoreF2pCategory> category;
    Provider provider;
    OnPurchased onPurchased;
};

class StoreF2pRoyalBundleHandleStrategy : public StoreF2pPurchaseProvider<StoreF2pRoyalBundleProduct>::Listener {
public:
    using Provider = StoreF2pPurchaseProvider<StoreF2pRoyalBundleProduct>;

    StoreF2pRoyalBundleHandleStrategy(std::shared_ptr<StoreF2pDataProvider> dataProvider,
                                      std::shared_ptr<StoreF2pCategory> category);

    void handleProductButtonPressed(std::shared_ptr<StoreF2pRoyalBundleProduct> product);

    void onProductPurchased(Provider* provider, std::shared_ptr<StoreF2pRoyalBundleProduct> product) override;
    void onProductPurchaseCancelled(Provider*, std::shared_ptr<StoreF2pRoyalBundleProduct>) override {}
    void onProductPurchaseFailed(Provider* provider, std::shared_ptr<StoreF2pRoyalBundleProduct> product,
                                 ZString* message) override;

private:
    std::shared_ptr<StoreF2pDataProvider> dataProvider;
    std::shared_ptr<StoreF2pCategory> category;
    Provider provider;
};

/// The coins purchase shared by power-ups and customizations: spend, or offer coins and spend again.
class StoreF2pCoinsSpendStrategy {
public:
    StoreF2pCoinsSpendStrategy(std::shared_ptr<StoreF2pDataProvider> dataProvider,
                               std::shared_ptr<StoreF2pCategory> category, View* screen);
    StoreF2pCoinsSpendStrategy(const StoreF2pCoinsSpendStrategy&) = delete;
    StoreF2pCoinsSpendStrategy& operator=(const StoreF2pCoinsSpendStrategy&) = delete;

    bool isCoinsPopupOpen() const { return coinsPopup != nullptr; }
    StoreF2pCoinsPopup* getCoinsPopup() const { return coinsPopup; }

protected:
    /// Spends max(price, 0) and grants on success; when short, opens the coins popup whose purchase retries.
    void buyWithCoins(int32_t price, int32_t spendItem, const std::function<void()>& grant);

    std::shared_ptr<StoreF2pDataProvider> dataProvider;
    std::shared_ptr<StoreF2pCategory> category;

private:
    void openCoinsPopup(int32_t price, int32_t spendItem, const std::function<void()>& grant);

    View* screen = nullptr;
    /// A child of the screen, which releases it before it deletes this strategy: never touched after that.
    StoreF2pCoinsPopup* coinsPopup = nullptr;
};

class StoreF2pCustomizationHandleStrategy : public StoreF2pCoinsSpendStrategy {
public:
    using StoreF2pCoinsSpendStrategy::StoreF2pCoinsSpendStrategy;
    /// An owned item is selected at no cost; any other is bought.
    void handleProductButtonPressed(std::shared_ptr<StoreF2pCustomizationProduct> product);
};

class StoreF2pPowerupHandleStrategy : public StoreF2pCoinsSpendStrategy {
public:
    using StoreF2pCoinsSpendStrategy::StoreF2pCoinsSpendStrategy;
    void handleProductButtonPressed(std::shared_ptr<StoreF2pPowerupProduct> product);
};
