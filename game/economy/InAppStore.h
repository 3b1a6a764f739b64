#pragma once

#include "game/economy/InAppPurchaseDelegate.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <cstdint>
#include <string>
#include <vector>

class Button;
class ScrollableContainer;
class ZString;

/// One customization product of the in-app store.
struct StoreProductDef {
    /// Short item name ("hat2").
    const char* item = nullptr;
    /// Store tab: 4 hats, 5 candy skins, 6 finger traces.
    int32_t tab = 0;
    /// The preview's index: the item's number + 3 ("hatred" counts as 6).
    int32_t previewIndex = 0;
    /// The product's art, −1 for none.
    int64_t artId = 0;
    /// The store icon code of the product.
    int32_t iconCode = 0;
    /// The item's picture in the store atlas.
    int64_t storePicture = 0;
};

/// The in-app store's product table (every hat, candy skin and finger trace), and the no-ads edition's store:
/// a modal overlay listing one tab's products, each with its art, the store's price and a buy button, and a close
/// button that lets the screen drop the overlay. The bridge grants what is bought. Main thread only.
class InAppStore : public BaseElement, public ButtonDelegate, public mok2::InAppPurchaseDelegate {
public:
    static constexpr int32_t kCloseButton = 0;
    /// Buy buttons count up from here, one per row.
    static constexpr int32_t kFirstBuyButton = 1;

    /// The table's entries and their count.
    static const StoreProductDef* getProducts(int32_t& count);
    /// The entry of a bundle-prefixed item id; null when the table lacks it.
    static const StoreProductDef* findProduct(const ZString* itemId);
    /// The product's store tab; −1 when the id is not in the table.
    static int32_t getProductTab(ZString* itemId);
    /// The product's art; −1 when the id is not in the table or has none.
    static int64_t getProductResourceId(ZString* itemId);
    /// The first entry whose art is `artId`; null for none.
    static const StoreProductDef* findProductByArt(int64_t artId);
    /// The item a tab's preview index (or its art id) names, as the store shows it: a hat worn by the store's
    /// character (tab 4), a candy skin (5), a finger trace (6); an empty element for anything else. Autoreleased.
    static BaseElement* createPreview(int32_t tab, int64_t index);
    /// Whether the store's own art has files in the running bundle (the no-ads bundle only).
    static bool hasStoreArt();

    /// Made, autoreleased and initialised; null when `init` refuses.
    static InAppStore* create(int32_t mode, int32_t initialProduct, ZString* source);
    InAppStore();
    /// Leaves the bridge without a dangling delegate when the overlay goes while a purchase waits.
    void dealloc() override;
    const char* className() const override { return "InAppStore"; }
    /// The overlay (mode 1 the candy skins, any other mode the hats), the row whose preview index is
    /// `initialProduct` scrolled into view; null outside the no-ads edition or without the store's art.
    InAppStore* init(int32_t mode, int32_t initialProduct, ZString* source);
    /// The overlay itself, whatever the edition and the art.
    InAppStore* initOverlay(int32_t mode, int32_t initialProduct, ZString* source);

    /// The products listed, in row order.
    const std::vector<const StoreProductDef*>& getRows() const { return rows; }
    ScrollableContainer* getList() const { return list; }
    Button* getBuyButton(int32_t row) const { return buyButtons.at(static_cast<size_t>(row)); }
    Button* getCloseButton() const { return closeButton; }
    /// The store id of the purchase waiting for the bridge; empty when none.
    const std::string& getPendingPurchase() const { return pending; }

    void onButtonPressed(int32_t buttonId) override;
    void onPurchaseSucceeded(ZString* productId) override;
    void onPurchaseCancelled(ZString* productId) override;
    void onPurchaseFailed(ZString* productId, ZString* message) override;
    void onRestoreFinished() override {}
    void onRestoreFailed(ZString*) override {}
    void onRestoreCancelled() override {}

private:
    using BaseElement::init;
    BaseElement* createRow(const StoreProductDef& product, int32_t row);

    std::vector<const StoreProductDef*> rows;
    std::vector<Button*> buyButtons;
    ScrollableContainer* list = nullptr;
    Button* closeButton = nullptr;
    std::string source;
    std::string pending;
};
