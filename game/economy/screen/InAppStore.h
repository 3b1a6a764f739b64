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
struct StoreProductDef;

/// The no-ads edition's in-app store: a modal overlay listing one tab's products, each with its art, the store's
/// price and a buy button, and a close button that lets the screen drop the overlay. The bridge grants what is
/// bought. Main thread only.
class InAppStore : public BaseElement, public ButtonDelegate, public mok2::InAppPurchaseDelegate {
public:
    static constexpr int32_t kCloseButton = 0;
    /// Buy buttons count up from here, one per row.
    static constexpr int32_t kFirstBuyButton = 1;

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
    void onPurchaseDeferred(ZString* productId) override;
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
