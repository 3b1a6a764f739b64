/*
 * Connects store cards with whatever shows them, through one small interface per kind of product.
 * A pressed card passes itself and a shared pointer to its product, and the receiver decides what
 * the press leads to. StoreF2pQuietProviderListener serves the opposite direction: it gives the
 * data provider's notices empty bodies, so a derived class overrides just the ones it reacts to.
 */
#pragma once

#include "game/store/StoreF2pProducts.h"
#include "game/store/StoreF2pDataProvider.h"

#include <memory>

class StoreF2pCoinsButton;
class StoreF2pPowerupButton;
class StoreF2pCustomizationButton;
class StoreF2pRoyalBundleButton;
class StoreF2pSponsorshipButton;

// What a pressed store card tells its screen or popup; cards keep a plain pointer they do not own.

class StoreF2pCoinsButtonListener {
public:
    virtual ~StoreF2pCoinsButtonListener() = default;
    // The product arrives as a shared pointer by value, so the receiver can keep it after the card
    // has gone. The button is a plain pointer and extends no lifetime.
    virtual void onCoinsButtonPressed(StoreF2pCoinsButton* button, std::shared_ptr<StoreF2pCoinsProduct> product) = 0;
};

class StoreF2pPowerupButtonListener {
public:
    virtual ~StoreF2pPowerupButtonListener() = default;
    virtual void onPowerupButtonPressed(StoreF2pPowerupButton* button,
                                        std::shared_ptr<StoreF2pPowerupProduct> product) = 0;
};

class StoreF2pCustomizationButtonListener {
public:
    virtual ~StoreF2pCustomizationButtonListener() = default;
    virtual void onCustomizationButtonPressed(StoreF2pCustomizationButton* button,
                                              std::shared_ptr<StoreF2pCustomizationProduct> product) = 0;
};

class StoreF2pRoyalBundleButtonListener {
public:
    virtual ~StoreF2pRoyalBundleButtonListener() = default;
    virtual void onRoyalBundleButtonPressed(StoreF2pRoyalBundleButton* button,
                                            std::shared_ptr<StoreF2pRoyalBundleProduct> product) = 0;
};

class StoreF2pSponsorshipButtonListener {
public:
    virtual ~StoreF2pSponsorshipButtonListener() = default;
    virtual void onSponsorshipButtonPressed(StoreF2pSponsorshipButton* button,
                                            std::shared_ptr<StoreF2pSponsorshipProduct> product) = 0;
};

/// Data-provider notices a card or screen does not need stay empty.
class StoreF2pQuietProviderListener : public StoreF2pDataProviderListener {
public:
    // The override keyword ties these empty bodies to the provider's signatures: if a notice
    // changes there, the build stops here instead of the notice quietly going unanswered.
    void onSaleStarted(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSale>) override {}
    void onSaleFinished(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSale>) override {}
    void onSpecialOfferBought(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSponsorshipProduct>) override {}
    void onRoyalBundleBought(StoreF2pDataProvider*, std::shared_ptr<StoreF2pRoyalBundleProduct>) override {}
    void onSpecialOffersCountChanged(StoreF2pDataProvider*, int32_t) override {}
};
