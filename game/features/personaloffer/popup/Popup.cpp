/*
 * Lays out the offer popup and carries a press on its content through to the purchase. The content
 * calls buy, buy hands the product to the provider, and the provider reports back to the Listener,
 * which closes the popup on success. showPopup is the entry for the running offer: besides showing
 * the popup it posts the events from which the State counts it.
 */
#include "game/features/personaloffer/popup/Popup.h"

#include "game/features/personaloffer/Content.h"
#include "game/online/PersonalOfferEvents.h"
#include "game/online/Product.h"
#include "game/store/screen/ThanksPopup.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/Image.h"
#include "nxbuild_generated/ResourceDefinitions.h"

namespace mok2::personaloffer {

namespace {

constexpr int32_t kPurchaseFailedString = 548;

} // namespace

void Popup::Listener::onProductPurchased(StoreF2pPurchaseProvider<Product>*, std::shared_ptr<Product>)
{
    // the bridge has granted and saved the offer
    ThanksPopup::sayThanks(nullptr);
    // Only a purchase closes the popup from here; after a cancelled or failed one it stays open
    // for another try.
    popup->hide();
}

void Popup::Listener::onProductPurchaseFailed(StoreF2pPurchaseProvider<Product>*, std::shared_ptr<Product>, ZString*)
{
    ZString* text = TextResources::findString(ResourceId(STR_MENU, kPurchaseFailedString));
    // If the string is not found the message is empty, but the failure popup still appears.
    PopupFactory::createMessagePopupRT(text ? text : ZString::createWithUtf8(""), true, false, {})->show();
}

// The provider is given the listener's address, so listener has to stay declared before provider:
// it is then built first and destroyed last.
Popup::Popup()
    : listener(this)
    , provider(&listener)
{
}

Popup* Popup::init(std::shared_ptr<Product> newProduct)
{
    product = std::move(newProduct);
    const PopupQuads quads = product ? product->getPopupQuads() : noPopupQuads();
    // The last quad gives the popup its size. Without that artwork the size is zero, and the
    // content is still placed by its centre anchors.
    const Vector size = quads[10] == -1 ? Vector{0.0f, 0.0f} : Image::getQuadSize(ResourceId(quads[10]));
    initWithSize(size);
    Mok2Popup::addDimBackground(this);
    Content* content = Content::alloc();
    content->autorelease();
    content->setProduct(product);
    content->setAnchors(CENTER, CENTER);
    // The callback holds a bare pointer to the popup, so it must not be called after the popup is
    // gone.
    content->setPurchaseCallback([this] { buy(); });
    addChild(content);
    AnimatedButtonEx* close = createPopupCloseButton(kCloseButtonId, this);
    // With artwork the first quad places the button from the top left corner; otherwise it keeps
    // the position the factory gave it.
    if (quads[0] != -1) {
        const Vector at = Image::getQuadOffset(ResourceId(quads[0]));
        close->setAnchors(LEFT | TOP, LEFT | TOP);
        close->setPosition(at.x, at.y);
    }
    addChild(close);
    return this;
}

void Popup::buy()
{
    if (product)
        provider.purchase(product);
}

Popup* showPopup(int32_t placement)
{
    // Read once, so the popup and both events speak of the same product even if the running offer
    // changes meanwhile.
    const auto product = currentProduct();
    Popup* popup = Popup::alloc();
    popup->autorelease();
    popup->init(product);
    popup->show();
    // Without a running offer the popup is still shown but nothing is reported, so callers check
    // first that one is due.
    if (product) {
        // Two separate reports: the first stamps and counts the popup for the delay and the
        // maximum, the second counts the offer's showing and sends it to analytics with the
        // placement.
        NX3::getEventBus()->post(events::PersonalOfferPopupShown{product->getId()});
        NX3::getEventBus()->post(events::PersonalOfferShown{describeProduct(*product), placement});
    }
    return popup;
}

} // namespace mok2::personaloffer
