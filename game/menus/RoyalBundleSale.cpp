/*
 * Sells one bundle product through a purchase provider that reports back to this object. A press
 * on the card starts the purchase, and the provider's callbacks then lead either to the thanks and
 * onGranted or to a failure report.
 */
#include "game/menus/RoyalBundleSale.h"

#include "game/store/screen/StoreF2pHandleStrategies.h"
#include "game/store/screen/StoreF2pOfferButtons.h"
#include "game/store/screen/ThanksPopup.h"

RoyalBundleSale::RoyalBundleSale(std::function<void()> newOnGranted)
    : product(std::make_shared<StoreF2pRoyalBundleProduct>())
    , provider(this)
    , onGranted(std::move(newOnGranted))
{
    product->storeId = PurchaseHelper::makeItemId(product->name.c_str())->getUtf8String();
}

BaseElement* RoyalBundleSale::createButton(float width)
{
    auto* button = new StoreF2pRoyalBundleButton();
    button->autorelease();
    button->initWith(product, this);
    // A card without width keeps scale 1, which avoids a division by zero.
    const float scale = button->width > 0.0f ? width / button->width : 1.0f;
    button->scaleX = button->scaleY = scale;
    const float scaledHeight = button->height * scale;
    // Needs the unscaled height, so it comes before the height is overwritten. A 400 by 200 card
    // fitted to width 300 gets scale 0.75, y 25 and height 150.
    button->y = (button->height - scaledHeight) / 2.0f;
    button->height = scaledHeight;
    return button;
}

void RoyalBundleSale::onRoyalBundleButtonPressed(StoreF2pRoyalBundleButton*,
                                                 std::shared_ptr<StoreF2pRoyalBundleProduct>)
{
    // Presses are ignored while a purchase is still running.
    if (!provider.isBusy())
        provider.purchase(product);
}

void RoyalBundleSale::onProductPurchased(Provider*, std::shared_ptr<StoreF2pRoyalBundleProduct>)
{
    // the bridge has granted and saved the bundle
    ThanksPopup::sayThanks(nullptr);
    if (onGranted)
        onGranted();
}

void RoyalBundleSale::onProductPurchaseFailed(Provider*, std::shared_ptr<StoreF2pRoyalBundleProduct>,
                                              ZString* message)
{
    reportPurchaseFailure(message);
}
