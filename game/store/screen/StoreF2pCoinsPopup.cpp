/*
 * Builds and runs a popup that sells one coins pack. initWith stores the product, makes a strategy
 * for the purchase and then builds the content; the buy button passes the product to that
 * strategy, whose callback hides the popup and tells the owner. With the store switched off the
 * popup shrinks to a message and a close button. The popup is also its own delegate, which is how
 * its dismissal reaches the onHidden callback.
 */
#include "game/store/screen/StoreF2pCoinsPopup.h"

#include "game/shell/BuildSwitches.h"
#include "game/store/screen/StoreF2pCoinsButton.h"
#include "game/store/screen/StoreFaces.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/StretchableImage.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/VBox.h"

namespace {

constexpr int32_t kMessage = 397;
constexpr int32_t kBuyCaption = 398;
constexpr int32_t kStoreOffMessage = 193;

} // namespace

StoreF2pCoinsPopup::~StoreF2pCoinsPopup()
{
    // The strategy is a plain owning pointer, so it is freed by hand here and before being
    // replaced in initWith.
    delete strategy;
}

StoreF2pCoinsPopup* StoreF2pCoinsPopup::initWith(std::shared_ptr<StoreF2pCoinsProduct> newProduct,
                                                 std::shared_ptr<StoreF2pDataProvider> newDataProvider,
                                                 std::shared_ptr<StoreF2pCategory> newCategory)
{
    product = std::move(newProduct);
    dataProvider = std::move(newDataProvider);
    category = std::move(newCategory);
    // Null on the first call, which delete accepts; on a repeated call this frees the former
    // strategy and the callback in it.
    delete strategy;
    strategy = new StoreF2pCoinsHandleStrategy(dataProvider, category);
    // The lambda captures this without holding a reference; that works because the popup owns the
    // strategy. The popup hides before onPurchased runs, so the owner's callback meets a popup
    // already on its way out.
    strategy->setOnPurchased([this](StoreF2pCoinsHandleStrategy::Provider*, std::shared_ptr<StoreF2pCoinsProduct>) {
        hide();
        if (onPurchased)
            onPurchased(this);
    });
    build();
    return this;
}

void StoreF2pCoinsPopup::build()
{
    // Read once, so the message, the card and the buy button agree on one answer.
    const bool storeOn = isStoreEnabled();
    auto* box = VBox::alloc();
    // as wide as the blue popups' text area: the customize frame's quad is no measure of it in every art set
    box->initWithAlign(BaseElement::HCENTER, 20.0f, PopupFactory::getTextWidth());
    box->setAnchorAndParentAnchor(storeOn ? BaseElement::TOP | BaseElement::HCENTER : BaseElement::CENTER);
    TextLabelBuilder message(ResourceId(STR_MENU, storeOn ? kMessage : kStoreOffMessage));
    message.clearOption().setMaxSize(Vector{box->width, 0.0f});
    box->addChild(message.build());
    if (storeOn) {
        // A preview: the null delegate and the cleared touch flag leave the buy button as the one
        // way to purchase.
        BaseElement* card = createCoinsProductFace(*product, nullptr);
        card->setAnchorAndParentAnchor(BaseElement::CENTER);
        card->setFlag(FLAG_TOUCHABLE, false);
        VerticallyStretchableImage* frame = VerticallyStretchableImage::createWithResource(
            IMG_STORE_F2P_preview_back_top, IMG_STORE_F2P_preview_back_middle, IMG_STORE_F2P_preview_back_bottom);
        // Leaves a quarter of the card's height free above and below it: a card 200 high gets a
        // frame of 300.
        frame->setSize(frame->width, card->height * 1.5f);
        frame->addChild(card);
        box->addChild(frame);
    }
    // The frame's height is taken from the filled box, so the box has to be complete before this
    // call, and the children of the popup are added after it.
    Mok2Popup::initWith(IMG_POPUP_popup_back_top, IMG_POPUP_popup_back_middle, IMG_POPUP_popup_back_bottom,
                        box->height + PopupFactory::getDefaultBottomMargin());
    addChild(createPopupCloseButton(kClose, this));
    addDimBackground(this);
    addChild(box);
    // the text area runs from its top-left marker to its foot marker, as in every blue popup
    const float textWidth = PopupFactory::getTextWidth();
    // Narrows the box horizontally and leaves its height alone: 500 wide in a 400 text area gives
    // a scale of 0.8. The check on zero keeps an unknown text width from collapsing the box.
    if (textWidth > 0.0f && box->width > textWidth)
        box->scaleX = textWidth / box->width;
    if (storeOn) {
        AnimatedButtonEx* buy = createCaptionButtonAlt(storeText(kBuyCaption), kBuy, this);
        buy->setAnchors(BaseElement::CENTER, BaseElement::BOTTOM | BaseElement::HCENTER);
        // on the frame's foot like the other blue popups' buttons, below the pack's card
        buy->y += PopupFactory::getButtonOffset();
        addChild(buy);
    }
    // Makes popupDismissed arrive here, without which onHidden would not be called.
    delegate = this;
}

void StoreF2pCoinsPopup::onButtonPressed(int32_t buttonId)
{
    // Closing is left to the base class; buying doesn't hide the popup, which stays until the
    // strategy reports a purchase.
    if (buttonId == kClose)
        Mok2Popup::onButtonPressed(buttonId);
    else if (buttonId == kBuy && strategy)
        strategy->handleProductButtonPressed(product);
}

void StoreF2pCoinsPopup::popupDismissed(Popup*)
{
    if (onHidden)
        onHidden(this);
}
