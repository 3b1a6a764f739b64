/*
 * Declares the provider that stands between the store's listeners and the special offers manager:
 * a data source to the former and itself a listener of the latter. Products are held by shared
 * pointers, so the full lists and the on-sale lists refer to the same objects, and a sale set on a
 * product shows in both. The list getters return references, not snapshots, so a loop over an
 * on-sale list must not set off a sale notice or a purchase that changes that list.
 */
#pragma once

#include "game/store/StoreF2pDataProvider.h"

class StoreF2pXmlParser;

/// The store's data built from a parser: its products, the products on sale now and
/// the special offers manager that keeps the sales sorted. Main thread only.
class StoreF2pDefaultDataProvider : public StoreF2pDataProvider, public StoreF2pSpecialOffersManagerListener {
public:
    explicit StoreF2pDefaultDataProvider(std::shared_ptr<StoreF2pXmlParser> parser);
    ~StoreF2pDefaultDataProvider() override;
    // A copy would share the manager without being registered there as a listener, yet its
    // destructor would still try to remove it.
    StoreF2pDefaultDataProvider(const StoreF2pDefaultDataProvider&) = delete;
    StoreF2pDefaultDataProvider& operator=(const StoreF2pDefaultDataProvider&) = delete;

    std::shared_ptr<StoreF2pCategory> getCategory(int32_t index) const override;
    void markSaleBought(const std::shared_ptr<StoreF2pCoinsProduct>& product) override;
    void markSaleBought(const std::shared_ptr<StoreF2pPowerupProduct>& product) override;
    void markSaleBought(const std::shared_ptr<StoreF2pCustomizationProduct>& product) override;
    void onRoyalBundleBought(const std::shared_ptr<StoreF2pRoyalBundleProduct>& product) override;
    void onSpecialOfferBought(const std::shared_ptr<StoreF2pSponsorshipProduct>& offer) override;
    int32_t getSpecialOffersCount() const override;

    const CoinsProducts& getCoinsProducts() const override { return coinsProducts; }
    const PowerupProducts& getPowerupProducts() const override { return powerupProducts; }
    const CustomizationProducts& getCustomizationProducts() const override { return customizationProducts; }
    const Subcategories& getPowerupSubcategories() const override;
    const Subcategories& getCustomizationSubcategories() const override;
    const CoinsProducts& getCoinsProductsOnSale() const override { return coinsOnSale; }
    const PowerupProducts& getPowerupProductsOnSale() const override { return powerupsOnSale; }
    const CustomizationProducts& getCustomizationProductsOnSale() const override { return customizationOnSale; }
    const std::vector<std::shared_ptr<StoreF2pSponsorshipProduct>>& getSpecialOffers() const override;
    std::shared_ptr<StoreF2pRoyalBundleProduct> getRoyalBundleProduct() const override;
    bool isSponsorshipActive() const override;
    StoreF2pSpecialOffersManager& getManager() { return *manager; }

    // StoreF2pSpecialOffersManagerListener
    void onSaleStarted(StoreF2pSpecialOffersManager* manager, std::shared_ptr<StoreF2pSale> sale) override;
    void onSaleFinished(StoreF2pSpecialOffersManager* manager, std::shared_ptr<StoreF2pSale> sale) override;
    // Shares its name with the purchase call above, but this one is the manager's notice; the
    // first argument tells the two directions apart.
    void onSpecialOfferBought(StoreF2pSpecialOffersManager* manager, std::shared_ptr<StoreF2pSponsorshipProduct> offer) override;
    void onRoyalBundleBought(StoreF2pSpecialOffersManager* manager, std::shared_ptr<StoreF2pRoyalBundleProduct> product) override;

private:
    // Defined in the .cpp, so it can be called only from there.
    template <class Call>
    void tellListeners(Call call);
    /// Puts the sale on the first matching product of the first list that has one.
    void attachAtConstruction(const std::shared_ptr<StoreF2pSale>& sale);
    void setHintBonuses();

    // Declared first because the members below are initialised from it, and kept because the
    // subcategories are read from it on demand.
    std::shared_ptr<StoreF2pXmlParser> parser;
    std::array<std::shared_ptr<StoreF2pCategory>, 7> categories;
    std::vector<std::shared_ptr<StoreF2pCoinsProduct>> coinsProducts;
    std::vector<std::shared_ptr<StoreF2pPowerupProduct>> powerupProducts;
    std::vector<std::shared_ptr<StoreF2pCustomizationProduct>> customizationProducts;
    // These three are subsets of the full lists above and change as sales start, finish or are
    // bought.
    std::vector<std::shared_ptr<StoreF2pCoinsProduct>> coinsOnSale;
    std::vector<std::shared_ptr<StoreF2pPowerupProduct>> powerupsOnSale;
    std::vector<std::shared_ptr<StoreF2pCustomizationProduct>> customizationOnSale;
    // Initialised last, from the parser, and released first, after the destructor body has removed
    // this provider from its listeners.
    std::shared_ptr<StoreF2pSpecialOffersManager> manager;
};
