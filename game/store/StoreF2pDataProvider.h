#pragma once

#include "game/store/StoreF2pSpecialOffersManager.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

class StoreF2pDataProvider;

/// Told what changes in the store's data; after each notice, the new offers count.
class StoreF2pDataProviderListener {
public:
    virtual ~StoreF2pDataProviderListener() = default;
    virtual void onSaleStarted(StoreF2pDataProvider* provider, std::shared_ptr<StoreF2pSale> sale) = 0;
    virtual void onSaleFinished(StoreF2pDataProvider* provider, std::shared_ptr<StoreF2pSale> sale) = 0;
    virtual void onSpecialOfferBought(StoreF2pDataProvider* provider, std::shared_ptr<StoreF2pSponsorshipProduct> offer) = 0;
    virtual void onRoyalBundleBought(StoreF2pDataProvider* provider, std::shared_ptr<StoreF2pRoyalBundleProduct> product) = 0;
    virtual void onSpecialOffersCountChanged(StoreF2pDataProvider* provider, int32_t count) = 0;
};

/// What the store screens, buttons and popups read of the catalogue.
class StoreF2pDataProvider {
public:
    virtual ~StoreF2pDataProvider() = default;

    /// Not owned; a listener added twice is told once.
    void addListener(StoreF2pDataProviderListener* listener) { listeners.insert(listener); }
    void removeListener(StoreF2pDataProviderListener* listener) { listeners.erase(listener); }

    /// The category of a `StoreHelper::CategoryType`; empty outside 0 to 6.
    virtual std::shared_ptr<StoreF2pCategory> getCategory(int32_t index) const = 0;
    virtual void markSaleBought(const std::shared_ptr<StoreF2pCoinsProduct>& product) = 0;
    virtual void markSaleBought(const std::shared_ptr<StoreF2pPowerupProduct>& product) = 0;
    virtual void markSaleBought(const std::shared_ptr<StoreF2pCustomizationProduct>& product) = 0;
    virtual void onRoyalBundleBought(const std::shared_ptr<StoreF2pRoyalBundleProduct>& product) = 0;
    virtual void onSpecialOfferBought(const std::shared_ptr<StoreF2pSponsorshipProduct>& offer) = 0;
    /// What the store button's badge counts.
    virtual int32_t getSpecialOffersCount() const = 0;

    // The catalogue as the screens list it, and what is on offer now.
    using CoinsProducts = std::vector<std::shared_ptr<StoreF2pCoinsProduct>>;
    using PowerupProducts = std::vector<std::shared_ptr<StoreF2pPowerupProduct>>;
    using CustomizationProducts = std::vector<std::shared_ptr<StoreF2pCustomizationProduct>>;
    using Subcategories = std::vector<std::shared_ptr<StoreF2pSubcategory>>;
    virtual const CoinsProducts& getCoinsProducts() const = 0;
    virtual const PowerupProducts& getPowerupProducts() const = 0;
    virtual const CustomizationProducts& getCustomizationProducts() const = 0;
    virtual const Subcategories& getPowerupSubcategories() const = 0;
    virtual const Subcategories& getCustomizationSubcategories() const = 0;
    virtual const CoinsProducts& getCoinsProductsOnSale() const = 0;
    virtual const PowerupProducts& getPowerupProductsOnSale() const = 0;
    virtual const CustomizationProducts& getCustomizationProductsOnSale() const = 0;
    virtual const std::vector<std::shared_ptr<StoreF2pSponsorshipProduct>>& getSpecialOffers() const = 0;
    virtual std::shared_ptr<StoreF2pRoyalBundleProduct> getRoyalBundleProduct() const = 0;
    /// A sponsorship with store pictures runs.
    virtual bool isSponsorshipActive() const = 0;
    /// The widget kit's name for the badge count.
    int32_t countCurrentOffers() const { return getSpecialOffersCount(); }

protected:
    std::set<StoreF2pDataProviderListener*> listeners;
};
