#pragma once

#include "game/menus/SalePopupDelegate.h"
#include "game/widgets/Mok2Popup.h"
#include "nxkit/core/ResourceId.h"

#include <cstdint>

class ZString;

/// The layout the sale popups share: a title, a picture or product card, a text, a caption button (id 1) that
/// asks the delegate for the store, a close button (id 0) and the dimmed background. Named after its class.
class SalePopup : public Mok2Popup {
public:
    enum ButtonId : int32_t { Close = 0, Caption = 1, Product = 2 };

    using Mok2Popup::initWith;
    /// icon null: a light-blue square stands in. The delegate is not retained and may be null.
    SalePopup* initWith(SalePopupDelegate* delegate, ZString* title, ZString* text, ZString* caption,
                        BaseElement* icon);
    /// An image of the quad, none for an empty quad.
    SalePopup* initWithIconQuad(SalePopupDelegate* delegate, ZString* title, ZString* text, ZString* caption,
                                ResourceId icon);

    /// The caption button opens the store at the popup's category through the delegate, then hides; without a
    /// delegate it goes to the popup delegate as every popup button does. The product button buys in place.
    void onButtonPressed(int32_t buttonId) override;

    SalePopupDelegate* getSaleDelegate() const { return saleDelegate; }
    BaseElement* getIcon() const { return icon; }

protected:
    SalePopup() = default;
    /// The product card was pressed; popups without one have nothing to buy.
    virtual void buyProduct() {}

    /// Where the caption button sends the player.
    int32_t storeCategory = 0;
    int32_t storeSubcategory = 0;
    SalePopupDelegate* saleDelegate = nullptr;

private:
    BaseElement* icon = nullptr;
};
