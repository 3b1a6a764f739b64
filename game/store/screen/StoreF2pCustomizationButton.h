#pragma once

#include "game/shell/PurchaseHelper.h"
#include "game/store/screen/StoreF2pButtonListeners.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/FlashAnimation.h"

#include <memory>

/// The store's preview of a hat, candy skin or finger trace id; an empty element for any other id.
BaseElement* createItemPreview(ZString* itemId);

/// A hat, candy skin or finger trace card in one of three looks (not owned, owned, worn), rebuilt when the
/// item's state changes anywhere in the game.
class StoreF2pCustomizationButton : public BaseElement,
                                    public ButtonDelegate,
                                    public PurchaseHelper::PurchaseStateChangedDelegate,
                                    public StoreF2pQuietProviderListener {
public:
    const char* className() const override { return "StoreF2pCustomizationButton"; }
    StoreF2pCustomizationButton* initWith(std::shared_ptr<StoreF2pCustomizationProduct> product,
                                          StoreF2pCustomizationButtonListener* listener,
                                          std::shared_ptr<StoreF2pDataProvider> dataProvider);
    void dealloc() override;
    void onButtonPressed(int32_t buttonId) override;
    void onStateChanged(ZString* itemId, int32_t state) override;
    void onSaleFinished(StoreF2pDataProvider* provider, std::shared_ptr<StoreF2pSale> sale) override;

    int32_t getState() const { return state; }
    /// Resting, pressed and released timelines of the current card.
    int32_t getCardTimeline(int32_t which) const { return timelines[which]; }
    /// The released timeline the last state change played; -1 before any.
    int32_t getPlayedTimeline() const { return playedTimeline; }
    BaseElement* getContent() const { return content; }

private:
    void build();

    StoreF2pCustomizationButtonListener* listener = nullptr;
    std::shared_ptr<StoreF2pCustomizationProduct> product;
    std::shared_ptr<StoreF2pDataProvider> dataProvider;
    ZString* itemKey = nullptr;
    int32_t state = 0;
    int32_t timelines[3] = {55, 56, 57};
    int32_t playedTimeline = -1;
    FlashAnimation* content = nullptr;
};

/// A customization group's title with the preview of the item of its kind worn now.
class StoreF2pCustomizationSubcategoryTitle : public BaseElement, public PurchaseHelper::PurchaseStateChangedDelegate {
public:
    const char* className() const override { return "StoreF2pCustomizationSubcategoryTitle"; }
    StoreF2pCustomizationSubcategoryTitle* initWith(std::shared_ptr<StoreF2pSubcategory> subcategory);
    void dealloc() override;
    void onStateChanged(ZString* itemId, int32_t state) override;
    ZString* getSelectedId() const { return selectedId; }

private:
    std::shared_ptr<StoreF2pSubcategory> subcategory;
    BaseElement* iconHolder = nullptr;
    ZString* selectedId = nullptr;
};
