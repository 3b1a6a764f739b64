/*
 * Declares the card button for products bought with coins, and the function that draws its face.
 * The button supplies its base class with two hooks, one for the card and one for the sale, and
 * both read the product set by initWith.
 */
#pragma once

#include "game/store/screen/StoreF2pCardButton.h"

#include <memory>

/// The card of a power-up or hints pack bought with coins.
BaseElement* createPowerupProductFace(const StoreF2pPowerupProduct& product, ButtonDelegate* delegate);

class StoreF2pPowerupButton : public StoreF2pCardButton {
public:
    const char* className() const override { return "StoreF2pPowerupButton"; }
    StoreF2pPowerupButton* initWith(std::shared_ptr<StoreF2pPowerupProduct> product,
                                    StoreF2pPowerupButtonListener* listener,
                                    std::shared_ptr<StoreF2pDataProvider> dataProvider);
    void onButtonPressed(int32_t buttonId) override;

private:
    // Reads cost, count and sale afresh on each call, so a card made after a sale has begun or
    // ended shows the new state. The button itself is the delegate that hears the press.
    BaseElement* createCard() override { return createPowerupProductFace(*product, this); }
    std::shared_ptr<StoreF2pSale> productSale() const override { return product->getSale(); }

    StoreF2pPowerupButtonListener* listener = nullptr;
    // Must be set before either hook runs, as neither checks for null.
    std::shared_ptr<StoreF2pPowerupProduct> product;
};
