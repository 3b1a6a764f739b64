#pragma once

#include "game/store/StoreF2pProducts.h"
#include "game/widgets/UpdateTickProvider.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class StoreF2pSpecialOffersManager;
class StoreF2pXmlParser;

/// The royal bundle as a store product.
struct StoreF2pRoyalBundleProduct {
    std::string name = "royalbundle";
    /// The store identifier: bundle prefix and ".royalbundle".
    std::string storeId;
    /// Menu strings of its title and description.
    int32_t titleText = 183;
    int32_t descriptionText = 184;

    /// The store's localized price, else the bridge's default price, else empty.
    std::string getPrice() const;
    std::string getTitle() const;
    std::string getDescription() const;
};

/// The store offers the royal bundle: it exists in this build and is not bought yet.
bool isRoyalBundleOfferShown();

/// Told when sales start or finish and when offers are bought.
class StoreF2pSpecialOffersManagerListener {
public:
    virtual ~StoreF2pSpecialOffersManagerListener() = default;
    virtual void onSaleStarted(StoreF2pSpecialOffersManager* manager, std::shared_ptr<StoreF2pSale> sale) = 0;
    virtual void onSaleFinished(StoreF2pSpecialOffersManager* manager, std::shared_ptr<StoreF2pSale> sale) = 0;
    virtual void onSpecialOfferBought(StoreF2pSpecialOffersManager* manager, std::shared_ptr<StoreF2pSponsorshipProduct> offer) = 0;
    virtual void onRoyalBundleBought(StoreF2pSpecialOffersManager* manager, std::shared_ptr<StoreF2pRoyalBundleProduct> product) = 0;
};

/// Sorts the catalogue's sales into active and waiting ones, re-sorting them about
/// once a second, and keeps the royal bundle and the sponsored offers still open.
/// While it lives it is in the update-tick registry, so the frame loop ticks it.
/// Main thread only.
class StoreF2pSpecialOffersManager : public UpdateTickProviderListener {
public:
    explicit StoreF2pSpecialOffersManager(const StoreF2pXmlParser& parser);
    ~StoreF2pSpecialOffersManager() override;
    StoreF2pSpecialOffersManager(const StoreF2pSpecialOffersManager&) = delete;
    StoreF2pSpecialOffersManager& operator=(const StoreF2pSpecialOffersManager&) = delete;

    /// Not owned; a listener added twice is told once.
    void addListener(StoreF2pSpecialOffersManagerListener* listener) { listeners.insert(listener); }
    void removeListener(StoreF2pSpecialOffersManagerListener* listener) { listeners.erase(listener); }

    /// The frame time; one accumulator serves every manager, and the one that brings it
    /// to a second checks the sales.
    void onUpdateTick(float seconds);
    void update(float dt) override { onUpdateTick(dt); }
    /// A product on sale was bought: an active sale is marked bought and finishes.
    void consumeSale(const std::shared_ptr<StoreF2pSale>& sale);
    void onSpecialOfferBought(const std::shared_ptr<StoreF2pSponsorshipProduct>& offer);
    void onRoyalBundleBought(const std::shared_ptr<StoreF2pRoyalBundleProduct>& product);
    /// Opens the sale's window and lists it as active; the next check sorts it again.
    void enableSale(const std::shared_ptr<StoreF2pEnableableSale>& sale, int64_t start, int64_t finish);
    /// From now for `duration` seconds.
    void enableSale(const std::shared_ptr<StoreF2pEnableableSale>& sale, int64_t duration);

    const std::vector<std::shared_ptr<StoreF2pEnableableSale>>& getEnableableSales() const { return enableableSales; }
    const std::vector<std::shared_ptr<StoreF2pSale>>& getActiveSales() const { return activeSales; }
    const std::vector<std::shared_ptr<StoreF2pSale>>& getWaitingSales() const { return waitingSales; }
    std::shared_ptr<StoreF2pRoyalBundleProduct> getRoyalBundleProduct() const { return royalBundle; }
    std::shared_ptr<StoreF2pCategory> getSpecialOffersCategory() const { return specialOffersCategory; }
    const std::vector<std::shared_ptr<StoreF2pSponsorshipProduct>>& getSpecialOffers() const { return specialOffers; }
    bool isSponsorshipActive() const { return sponsored; }
    /// The picture file of every offer still open for the resolution class, in order, repeats kept.
    std::vector<std::string> getSpecialOfferImages(int32_t resolutionClass) const;

    /// The accumulator shared by all managers (tests).
    static inline float tickAccumulator = 0.0f;

private:
    template <class Call>
    void tellListeners(Call call);
    void check();

    std::set<StoreF2pSpecialOffersManagerListener*> listeners;
    std::vector<std::shared_ptr<StoreF2pEnableableSale>> enableableSales;
    std::vector<std::shared_ptr<StoreF2pRegularSale>> regularSales;
    std::shared_ptr<StoreF2pRoyalBundleProduct> royalBundle;
    std::vector<std::shared_ptr<StoreF2pSale>> activeSales;
    std::vector<std::shared_ptr<StoreF2pSale>> waitingSales;
    std::vector<std::shared_ptr<StoreF2pSponsorshipProduct>> specialOffers;
    std::shared_ptr<StoreF2pCategory> specialOffersCategory;
    bool sponsored = false;
};
