/*
 * Shows the store's current offers and keeps them in step with sales and purchases. Card presses
 * arrive through the button listener overrides, each carrying its product; coins, power-ups,
 * customizations and the royal bundle have a handling strategy owned by the controller, while
 * personal offers go through a purchase provider with its own listener. The four data provider
 * events handled inline ignore their arguments and end in refresh(), which decides again from the
 * current offers whether to close or rebuild.
 */
#pragma once

#include "game/store/screen/StoreF2pButtonListeners.h"
#include "game/store/screen/StoreF2pControllerBase.h"
#include "game/store/screen/StoreF2pHandleStrategies.h"

#include <functional>
#include <memory>

class StoreF2pItemsList;

/// Buys personal offers and then runs the screen's refresh.
class PersonalOfferPurchaseProviderListener
    : public StoreF2pPurchaseProvider<mok2::personaloffer::Product>::Listener {
public:
    using Provider = StoreF2pPurchaseProvider<mok2::personaloffer::Product>;
    // Takes the callback by value and moves it into the member, so the listener owns its copy.
    // Whatever the callback captures must outlive the listener.
    explicit PersonalOfferPurchaseProviderListener(std::function<void()> afterPurchase)
        : afterPurchase(std::move(afterPurchase))
    {
    }
    void onProductPurchased(Provider*, std::shared_ptr<mok2::personaloffer::Product> product) override;
    // Cancelling does nothing here, so the callback is not run and the list stays as it was.
    void onProductPurchaseCancelled(Provider*, std::shared_ptr<mok2::personaloffer::Product>) override {}
    void onProductPurchaseFailed(Provider*, std::shared_ptr<mok2::personaloffer::Product>, ZString*) override;

private:
    std::function<void()> afterPurchase;
};

/// The store's special offers: a running personal offer alone, else the sponsorship, the royal bundle and the
/// products on sale, two a row. Rebuilt when the offers change; closes itself when none is left.
class StoreF2pSpecialOffersController : public StoreF2pControllerBase,
                                        public StoreF2pCoinsButtonListener,
                                        public StoreF2pPowerupButtonListener,
                                        public StoreF2pCustomizationButtonListener,
                                        public StoreF2pRoyalBundleButtonListener,
                                        public StoreF2pSponsorshipButtonListener,
                                        public StoreF2pQuietProviderListener {
public:
    /// Placement of the shown event.
    static constexpr int32_t kStorePlacement = 1;

    // Has to give personalOfferListener its callback, because that class has no default
    // constructor.
    StoreF2pSpecialOffersController();
    const char* className() const override { return "StoreF2pSpecialOffersController"; }
    // The entry point for setting the screen up: the private using-declaration below makes the
    // View overloads of this name inaccessible to callers of this class.
    StoreF2pSpecialOffersController* initWithParent(View* parent, std::shared_ptr<StoreF2pDataProvider> provider);
    void dealloc() override;

    void updateItemsList();
    /// Closes the screen when no offer is left, else rebuilds the list.
    void refresh();

    void onCoinsButtonPressed(StoreF2pCoinsButton*, std::shared_ptr<StoreF2pCoinsProduct> product) override;
    void onPowerupButtonPressed(StoreF2pPowerupButton*, std::shared_ptr<StoreF2pPowerupProduct> product) override;
    void onCustomizationButtonPressed(StoreF2pCustomizationButton*,
                                      std::shared_ptr<StoreF2pCustomizationProduct> product) override;
    void onRoyalBundleButtonPressed(StoreF2pRoyalBundleButton*,
                                    std::shared_ptr<StoreF2pRoyalBundleProduct> product) override;
    void onSponsorshipButtonPressed(StoreF2pSponsorshipButton*,
                                    std::shared_ptr<StoreF2pSponsorshipProduct> product) override;
    void onSaleStarted(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSale>) override { refresh(); }
    void onSaleFinished(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSale>) override { refresh(); }
    void onSpecialOfferBought(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSponsorshipProduct>) override { refresh(); }
    void onRoyalBundleBought(StoreF2pDataProvider*, std::shared_ptr<StoreF2pRoyalBundleProduct>) override { refresh(); }

    // Lends the strategy without passing ownership: the pointer is null while none is set and
    // dangles once the controller is destroyed.
    StoreF2pCoinsHandleStrategy* getCoinsStrategy() const { return coinsStrategy.get(); }

private:
    using View::initWithParent;
    bool acceptsProductPress();

    std::unique_ptr<StoreF2pPowerupHandleStrategy> powerupStrategy;
    std::unique_ptr<StoreF2pCustomizationHandleStrategy> customizationStrategy;
    std::unique_ptr<StoreF2pCoinsHandleStrategy> coinsStrategy;
    std::unique_ptr<StoreF2pRoyalBundleHandleStrategy> royalBundleStrategy;
    // Declared before the provider, so it is constructed first and destroyed after it. Keep this
    // order, so that a provider pointing at the listener never outlives it.
    PersonalOfferPurchaseProviderListener personalOfferListener;
    StoreF2pPurchaseProvider<mok2::personaloffer::Product> personalOfferProvider;
};
