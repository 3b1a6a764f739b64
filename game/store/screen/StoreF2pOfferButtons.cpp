/*
 * Builds the two large offer cards, the royal bundle and the sponsor's gift, from animated faces
 * whose named holders are filled with pictures and labels. A holder that the face lacks is
 * skipped, so a card can show less but still works. Each card is the delegate of the button laid
 * over it and passes a press, with its product, to the listener. The sponsor's card also posts
 * campaign events on the event bus.
 */
#include "game/store/screen/StoreF2pOfferButtons.h"

#include "game/banners/SponsorshipEvents.h"
#include "game/banners/views/SponsorPicture.h"
#include "game/economy/RoyalBundleLabels.h"
#include "game/store/screen/StoreFaces.h"
#include "game/store/screen/StoreIcons.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/ui/AnimatedButton.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"

#include <algorithm>

namespace {

// Text id of the caption a sponsor's gift shows where a bought product has its price.
constexpr int32_t kStoreF2pOfferButtonsFreeCaption = 199;

// Wraps the face in a button that fills the card. The button is given the pressed and released
// timelines but not the rest one, so that is started here. The three numbers must be among those
// the face was created with.
void addCardButton(BaseElement* card, ButtonDelegate* delegate, FlashAnimation* face, int32_t rest, int32_t pressed,
                   int32_t released)
{
    AnimatedButton* button = AnimatedButton::createWithElement(face, pressed, released, 0);
    button->delegate = delegate;
    button->setAnchorAndParentAnchor(BaseElement::CENTER);
    centreFace(face);
    card->addChild(button);
    face->playTimeline(rest);
}

} // namespace

StoreF2pRoyalBundleButton* StoreF2pRoyalBundleButton::initWith(std::shared_ptr<StoreF2pRoyalBundleProduct> newProduct,
                                                               StoreF2pRoyalBundleButtonListener* newListener)
{
    initWithQuadSize(IMG_STORE_F2P_special_offers_bundle_btn);
    // The parameter is empty after this move, so everything below reads the member.
    product = std::move(newProduct);
    listener = newListener;
    FlashAnimation* face = createStoreFace({13, 16, 19});
    if (BaseElement* holder = findFacePart(face, "_price_special_offers")) {
        RichText* price = createStoreLabel(product->getPrice(), StoreColors::kGreen,
                                           Image::getQuadSize(IMG_STORE_F2P_M_price_special_offers).x, 0.0f);
        holder->addChild(setupRoyalBundlePrice(price));
    }
    if (BaseElement* holder = findFacePart(face, "_title_special_offers"))
        addCentered(holder, createRoyalBundleTitle(ZString::createWithUtf8(product->getTitle().c_str())));
    if (BaseElement* holder = findFacePart(face, "_text_special_offers")) {
        // The text is fitted to the size of the layout quad, not to the holder's own size.
        const Vector size = Image::getQuadSize(IMG_STORE_F2P_M_text_special_offers);
        addCentered(holder,
                    createRoyalBundleText(ZString::createWithUtf8(product->getDescription().c_str()), size.x, size.y));
    }
    addCardButton(this, this, face, 13, 16, 19);
    return this;
}

void StoreF2pRoyalBundleButton::onButtonPressed(int32_t)
{
    // Without a listener the press does nothing.
    if (listener)
        listener->onRoyalBundleButtonPressed(this, product);
}

StoreF2pSponsorshipButton* StoreF2pSponsorshipButton::initWith(std::shared_ptr<StoreF2pSponsorshipProduct> newProduct,
                                                               StoreF2pSponsorshipButtonListener* newListener)
{
    initWithQuadSize(IMG_STORE_F2P_sponsor_special_offers_btn);
    setAnchorAndParentAnchor(CENTER);
    product = std::move(newProduct);
    listener = newListener;
    FlashAnimation* face = createStoreFace({15, 18, 21});
    face->setSizeToChildrenBounds();
    // the sponsor's own picture fills the holder; without it the store's default one stands in
    if (BaseElement* holder = findFacePart(face, "_special_offers_img")) {
        if (Image* picture = createSponsorPicture("store_special_icon.png")) {
            // Each axis has its own scale, so the picture covers the holder even if its
            // proportions change: a 100 x 100 picture in a 200 x 100 holder is scaled by 2 and 1.
            picture->setScale(holder->width / picture->width, holder->height / picture->height);
            addCentered(holder, picture);
        } else {
            addCentered(holder, Image::createWithQuad(IMG_STORE_F2P_special_picture));
        }
    }
    if (BaseElement* holder = findFacePart(face, "_sponsor_reward_icon")) {
        BaseElement* icon = StoreHelper::createProductIcon(product->getReward().kind, nullptr);
        // A reward with no icon gets an empty element, so the holder is still given a child. A
        // real icon takes the smaller of the two ratios and keeps its proportions: 50 x 60 in a
        // 100 x 60 holder gives min(2, 1) = 1.
        if (!icon)
            icon = BaseElement::create();
        else if (icon->width > 0.0f && icon->height > 0.0f)
            icon->setScale(std::min(holder->width / icon->width, holder->height / icon->height));
        addCentered(holder, icon);
    }
    if (BaseElement* holder = findFacePart(face, "_price_special_offers")) {
        const Vector size = Image::getQuadSize(IMG_STORE_F2P_M_price_special_offers);
        addCentered(holder, createStoreLabel(storeText(kStoreF2pOfferButtonsFreeCaption)->getUtf8String(), StoreColors::kGreen, size.x,
                                             size.y));
    }
    if (BaseElement* holder = findFacePart(face, "_sponsor_x_number")) {
        const Vector size = Image::getQuadSize(IMG_STORE_F2P_M_sponsor_x_number);
        // A count of 3 reads "x3".
        addCentered(holder, createStoreLabel("x" + std::to_string(product->getCount()), StoreColors::kWhite, size.x,
                                             size.y));
    }
    addCardButton(this, this, face, 15, 18, 21);
    // An id of 0 means there is no campaign to report. The event belongs to building the card, so
    // a list that is built anew posts it again.
    if (const int32_t campaign = product->getId())
        NX3::getEventBus()->post(Events::Sponsorship::Shown{kStorePlace, campaign});
    return this;
}

void StoreF2pSponsorshipButton::onButtonPressed(int32_t)
{
    // Posted before the listener decides: the special offers screen may still turn the press down,
    // so this counts presses and not gifts taken.
    if (const int32_t campaign = product->getId())
        NX3::getEventBus()->post(Events::Sponsorship::Pressed{kStorePlace, campaign});
    if (listener)
        listener->onSponsorshipButtonPressed(this, product);
}
