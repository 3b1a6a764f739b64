/*
 * Declares a power-up card that is both an element and the delegate for button presses. It is
 * handed its product, the listener for presses and the data provider in initWith, and it also
 * receives provider events, of which it overrides the end of a sale.
 */
#pragma once

#include "game/store/upper/StoreF2pButtonListeners.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <memory>

/// The card of a power-up or hints pack bought with coins.
BaseElement* createPowerupProductFace(const StoreF2pPowerupProduct& product, ButtonDelegate* delegate);

class StoreF2pPowerupButton : public BaseElement, public ButtonDelegate, public StoreF2pQuietProviderListener {
public:
    const char* className() const override { return "StoreF2pPowerupButton"; }
    StoreF2pPowerupButton* initWith(std::shared_ptr<StoreF2pPowerupProduct> product,
                                    StoreF2pPowerupButtonListener* listener,
                                    std::shared_ptr<StoreF2pDataProvider> dataProvider);
    void dealloc() override;
    void onButtonPressed(int32_t buttonId) override;
    void onSaleFinished(StoreF2pDataProvider* provider, std::shared_ptr<StoreF2pSale> sale) override;

private:
    void build();

    // A plain pointer that does not keep the listener alive, unlike the shared product and
    // provider below, so the listener must outlast its use by the card.
    StoreF2pPowerupButtonListener* listener = nullptr;
    std::shared_ptr<StoreF2pPowerupProduct> product;
    std::shared_ptr<StoreF2pDataProvider> dataProvider;
};
