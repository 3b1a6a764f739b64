/*
 * Ties a card's life to its provider: start subscribes and builds, a finished sale rebuilds,
 * dealloc unsubscribes.
 */
#include "game/store/screen/StoreF2pCardButton.h"

#include "game/store/screen/StoreFaces.h"

void StoreF2pCardButton::start(std::shared_ptr<StoreF2pDataProvider> provider)
{
    dataProvider = std::move(provider);
    if (dataProvider)
        dataProvider->addListener(this);
    build();
}

void StoreF2pCardButton::build()
{
    BaseElement* card = createCard();
    setSize(card->width, card->height);
    addCentered(this, card);
}

void StoreF2pCardButton::dealloc()
{
    // The provider was handed a plain this, so it must drop the card before the base takes it
    // down.
    if (dataProvider)
        dataProvider->removeListener(this);
    BaseElement::dealloc();
}

void StoreF2pCardButton::onSaleFinished(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSale> sale)
{
    // Sales are compared by pointer identity.
    if (sale != productSale())
        return;
    removeAllChildrenLater();
    build();
}
