#pragma once

#include "game/store/screen/StoreF2pButtonListeners.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <memory>

/// A product's card: built at initialisation, built again when the data provider reports that the product's own
/// sale finished; a listener of the provider, when given one, for its whole life.
class StoreF2pCardButton : public BaseElement, public ButtonDelegate, public StoreF2pQuietProviderListener {
public:
    void dealloc() override;
    void onSaleFinished(StoreF2pDataProvider* provider, std::shared_ptr<StoreF2pSale> sale) override;

protected:
    /// Keeps the provider (may be empty), listens to it and builds the card.
    void start(std::shared_ptr<StoreF2pDataProvider> provider);
    /// The card face with this button as its delegate.
    virtual BaseElement* createCard() = 0;
    virtual std::shared_ptr<StoreF2pSale> productSale() const = 0;

    std::shared_ptr<StoreF2pDataProvider> dataProvider;

private:
    void build();
};
