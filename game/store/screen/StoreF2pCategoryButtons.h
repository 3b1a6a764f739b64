/*
 * Declares the two kinds of category button and the interface that receives their presses. A
 * button does nothing until initWith has built its face and stored the listener; after that a
 * press travels through onButtonPressed to the listener together with the category. The special
 * offers button is also a provider listener, and its sale and purchase notices all end in
 * refreshBadge, which asks the provider for the current count.
 */
#pragma once

#include "game/store/screen/StoreF2pButtonListeners.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <memory>

class StoreF2pCategoryButton;
class StoreF2pCategoryButtonDelegate;

class StoreF2pCategoryButtonListener {
public:
    virtual ~StoreF2pCategoryButtonListener() = default;
    virtual void onCategoryButtonPressed(StoreF2pCategoryButton* button, std::shared_ptr<StoreF2pCategory> category) = 0;
};

// Gives both buttons a common type, so that one listener method can take either. It carries no
// state or behaviour of its own.
class StoreF2pCategoryButton {
public:
    virtual ~StoreF2pCategoryButton() = default;
};

/// A store category's big button: its face, icon and title. Named "CHILD_NAME_CATEGORY_BUTTON_<type>".
class StoreF2pCommonCategoryButton : public BaseElement, public ButtonDelegate, public StoreF2pCategoryButton {
public:
    const char* className() const override { return "StoreF2pCommonCategoryButton"; }
    StoreF2pCommonCategoryButton* initWith(std::shared_ptr<StoreF2pCategory> category,
                                           std::shared_ptr<StoreF2pCategoryButtonDelegate> delegate,
                                           StoreF2pCategoryButtonListener* listener);
    void onButtonPressed(int32_t buttonId) override;

private:
    std::shared_ptr<StoreF2pCategoryButtonDelegate> delegate;
    // Not owned and may be null; it has to outlive the button or at least its last press.
    StoreF2pCategoryButtonListener* listener = nullptr;
    std::shared_ptr<StoreF2pCategory> category;
};

/// The special offers button with a badge counting the offers on sale now.
class StoreF2pSpecialOffersCategoryButton : public BaseElement,
                                            public ButtonDelegate,
                                            public StoreF2pCategoryButton,
                                            public StoreF2pQuietProviderListener {
public:
    const char* className() const override { return "StoreF2pSpecialOffersCategoryButton"; }
    StoreF2pSpecialOffersCategoryButton* initWith(std::shared_ptr<StoreF2pDataProvider> dataProvider,
                                                  StoreF2pCategoryButtonListener* listener);
    void dealloc() override;
    void onButtonPressed(int32_t buttonId) override;
    // Shows the given number as it is; refreshBadge is the way to show the provider's own count.
    void updateBadge(int32_t count);
    void onSaleStarted(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSale>) override { refreshBadge(); }
    void onSaleFinished(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSale>) override { refreshBadge(); }
    void onSpecialOfferBought(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSponsorshipProduct>) override
    {
        refreshBadge();
    }
    void onRoyalBundleBought(StoreF2pDataProvider*, std::shared_ptr<StoreF2pRoyalBundleProduct>) override
    {
        refreshBadge();
    }
    BaseElement* getBadge() const { return badge; }

private:
    // Counts afresh at each notice instead of adding or subtracting, so a repeated notice cannot
    // make the number drift.
    void refreshBadge() { updateBadge(dataProvider->getSpecialOffersCount()); }

    StoreF2pCategoryButtonListener* listener = nullptr;
    std::shared_ptr<StoreF2pDataProvider> dataProvider;
    std::shared_ptr<StoreF2pCategory> category;
    // Retained in initWith and released in dealloc. Stays null if the face has no tile for it.
    BaseElement* badge = nullptr;
};
