/*
 * Builds the card face of a coins pack and the parts other cards can reuse: sale badge, icon,
 * best-value ribbon, count and the animated button around it. createCoinsProductFace picks the
 * timelines by whether a sale is active, fills the named parts of the face and wraps the result.
 * Parts are looked up by name and skipped when a face lacks them, so one helper serves faces of
 * different layouts. StoreF2pCoinsButton supplies the product and reports a press to its listener.
 */
#include "game/store/screen/StoreF2pCoinsButton.h"

#include "game/economy/InAppHelper.h"
#include "game/shell/PurchaseHelper.h"
#include "game/store/screen/StoreFaces.h"
#include "game/store/screen/StoreIcons.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/TimerElement.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ProductData.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"

namespace {

constexpr int32_t kBestValueText = 188;
constexpr int32_t kFreeCaption = 199;
// One second less than a day: 24 * 3600 - 1 = 86399.
constexpr int64_t kLastDay = 86399;
constexpr uint32_t kPercentColour = 0x6B1705;
constexpr uint32_t kTagColour = 0xD07316;

// The name lets other code find the label again inside the face, for example to change its text.
void addNamedLabel(BaseElement* holder, RichText* label, const char* name)
{
    label->setName(ZString::createWithUtf8(name));
    addCentered(holder, label);
}

} // namespace

std::string salePercentText(int32_t percent)
{
    // to_string writes the minus itself, so only a plus has to be added, and zero gets no sign.
    return (percent > 0 ? "+" : "") + std::to_string(percent) + "%";
}

int64_t saleSecondsLeft(const StoreF2pSale& sale, int64_t now)
{
    // Both ends belong to the window: with start 100 and finish 200, now = 200 gives 0 and now =
    // 201 gives -1. Zero therefore still means a running sale.
    if (now < sale.getStart() || now > sale.getFinish())
        return -1;
    return sale.getFinish() - now;
}

const char* saleTag(const StoreF2pSale& sale)
{
    // A cost of -1 is a marker, not an amount, so it must not be used in price arithmetic.
    return sale.getCost() == -1 ? "FREE" : "SALE";
}

// Expects a non-null sale that the caller has already found active, as createCoinsProductFace
// does. The percent and the tag are added first because they appear for the whole sale, while the
// mark and the timer depend on the time left.
void addSaleBadge(BaseElement* face, const std::shared_ptr<StoreF2pSale>& sale, const std::string& tag)
{
    if (BaseElement* size = findFacePart(face, "_sale_size"))
        addNamedLabel(size, createStoreLabel(salePercentText(sale->getPercent()), kPercentColour, size->width, 0.0f),
                      "percent");
    if (BaseElement* holder = findFacePart(face, "_sale"))
        addNamedLabel(holder, createStoreLabel(tag, kTagColour, holder->width, 0.0f), "percent");
    const int64_t remaining = saleSecondsLeft(*sale, TimerElement::now());
    // With 86400 seconds left the badge ends here; with 86399 it goes on to the mark and the
    // countdown. The choice is made once, when the face is built, so a card built earlier needs a
    // new face to gain its timer.
    if (remaining > kLastDay)
        return;
    TimerElement* timer = TimerElement::alloc();
    // Autoreleased, so the timer is let go by itself when the face has no "_time" part to take it.
    timer->autorelease();
    timer->initWith(nullptr, FNT_SMALL_FONT, sale->getStart(), sale->getFinish());
    timer->setFormat(ZString::createWithUtf8("%1"));
    timer->color = RGBAColor{143.0f / 255.0f, 56.0f / 255.0f, 23.0f / 255.0f, 1.0f};
    if (BaseElement* mark = findFacePart(face, "sale_mark")) {
        Image* picture = Image::createWithQuad(IMG_STORE_F2P_sale_mark);
        picture->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
        const Vector at = Image::getRelativeQuadOffset(IMG_STORE_F2P_sale_mark, IMG_STORE_F2P_sale_mark);
        picture->setPosition(at.x, at.y);
        mark->addChild(picture);
    }
    if (BaseElement* time = findFacePart(face, "_time")) {
        timer->setSize(time->width, time->height);
        addCentered(time, timer);
    }
}

// Adds nothing when the code yields no icon or the face has no holder for it.
void addCardIcon(BaseElement* face, int32_t iconCode, ZString* productId)
{
    BaseElement* icon = StoreHelper::createProductIcon(iconCode, productId);
    BaseElement* holder = findFacePart(face, "_powerup_icon");
    if (!icon || !holder)
        return;
    icon->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    // The offset is measured from the marker quad of the icon's place, so icons of different sizes
    // each land where the art puts them.
    const Vector at = Image::getRelativeQuadOffset(IMG_STORE_F2P_M_powerup_icon, StoreHelper::getIconQuad(iconCode));
    icon->setPosition(at.x, at.y);
    holder->addChild(icon);
}

void setUpBestValue(BaseElement* face, bool bestValue)
{
    BaseElement* ribbon = findFacePart(face, "best_value");
    if (!ribbon)
        return;
    // the clips show their layers again whenever they play: a ribbon of another pack goes instead of hiding
    if (!bestValue) {
        // The parent may hold the last reference, so the ribbon must not be touched after this.
        ribbon->parent->removeChild(ribbon);
        return;
    }
    ribbon->setEnabled(true);
    // white, not the design's deep red: on the bundle's red band only white reads at 4.5:1 (TextContrastTest)
    if (BaseElement* holder = findFacePart(face, "_best_value"))
        addCentered(holder, createStoreLabel(storeText(kBestValueText)->getUtf8String(), StoreColors::kWhite,
                                             holder->width, holder->height));
}

// Both parts are optional: a face can have the picture, the number, both or neither.
void addCardCount(BaseElement* face, int32_t count)
{
    if (BaseElement* infinity = findFacePart(face, "_infinity")) {
        Image* picture = Image::createWithQuad(IMG_STORE_F2P_x_number);
        picture->parentAnchor = BaseElement::LEFT | BaseElement::TOP;
        // For a picture 20 wide and 10 high this sets the centre to (10, -5).
        picture->setRotationCenter(picture->width / 2.0f, -picture->height / 2.0f);
        infinity->addChild(picture);
    }
    if (BaseElement* holder = findFacePart(face, "_x_number"))
        addNamedLabel(holder,
                      createStoreLabel("x" + std::to_string(count), StoreColors::kWhite,
                                       Image::getQuadSize(IMG_STORE_F2P_M_x_number).x, 0.0f),
                      "count");
}

// The returned element is a plain holder of the quad's size with the button inside it, so a caller
// can place the card without moving the button's own animation. rest plays at once; pressed and
// released are handed to the button. A null delegate leaves a card that reports no press.
BaseElement* wrapCardFace(FlashAnimation* face, int32_t rest, int32_t pressed, int32_t released,
                          ButtonDelegate* delegate)
{
    BaseElement* card = BaseElement::createWithQuadSize(IMG_STORE_F2P_M_icons_btn);
    face->setAnchorAndParentAnchor(BaseElement::CENTER);
    face->playTimeline(rest);
    AnimatedButtonEx* button = AnimatedButtonEx::create(face, nullptr, pressed, released, 0);
    button->setAnchorAndParentAnchor(BaseElement::CENTER);
    const Vector size = Image::getQuadSize(IMG_STORE_F2P_M_icons_btn);
    button->setSize(size.x, size.y);
    button->delegate = delegate;
    centreFace(face);
    card->addChild(button);
    return card;
}

BaseElement* createCoinsProductFace(const StoreF2pCoinsProduct& product, ButtonDelegate* delegate)
{
    const bool saleActive = product.getSale()->isActive();
    // The three timelines go both to createStoreFace and to wrapCardFace, so the sets must stay in
    // step: 49, 51 and 53 during a sale, otherwise 2, 3 and 4.
    const int32_t rest = saleActive ? 49 : 2;
    const int32_t pressed = saleActive ? 51 : 3;
    const int32_t released = saleActive ? 53 : 4;
    FlashAnimation* face = createStoreFace({rest, pressed, released});
    setUpBestValue(face, product.isBestValue());
    // A face without this part gets no icon, price or count, but is still wrapped and returned.
    if (findFacePart(face, "_icons_btn")) {
        ZString* productId = PurchaseHelper::makeItemId(product.getAction().c_str());
        addCardIcon(face, product.getIcon(), productId);
        ProductData* data = InAppHelper::instance()->getProductData(productId);
        // Product data can be absent or have no localized price yet; the card is then built with a
        // blank price.
        ZString* price = data && data->localizedPrice ? data->localizedPrice : ZString::createWithUtf8("");
        // A free pack is recognised by its price text being equal to the free caption, so the
        // price source and that caption must use the same wording in each language.
        const bool isFree = price->isEqualToString(storeText(kFreeCaption));
        if (BaseElement* holder = findFacePart(face, "_real_currency"))
            addCentered(holder, createStoreLabel(price->getUtf8String(),
                                                 saleActive && !isFree ? StoreColors::kGreen : StoreColors::kBrown,
                                                 Image::getQuadSize(IMG_STORE_F2P_M_price_sign).x,
                                                 Image::getQuadSize(IMG_STORE_F2P_M_price_sign).y));
        // A free pack shows neither the currency sign nor the sale badge, even during an active
        // sale.
        if (!isFree) {
            if (BaseElement* sign = findFacePart(face, "_price_icons"))
                addCentered(sign, Image::createWithQuad(IMG_STORE_F2P_price_icons));
            if (saleActive)
                addSaleBadge(face, product.getSale(), saleTag(*product.getSale()));
        }
        // A free pack shows getCount, the others getActualCount.
        addCardCount(face, isFree ? product.getCount() : product.getActualCount());
    }
    return wrapCardFace(face, rest, pressed, released, delegate);
}

StoreF2pCoinsButton* StoreF2pCoinsButton::initWith(std::shared_ptr<StoreF2pCoinsProduct> newProduct,
                                                   StoreF2pCoinsButtonListener* newListener,
                                                   std::shared_ptr<StoreF2pDataProvider> newDataProvider)
{
    init();
    product = std::move(newProduct);
    listener = newListener;
    // Comes last because createCard and productSale dereference product without a check, and start
    // hands control to the base class that calls for them.
    start(std::move(newDataProvider));
    return this;
}

void StoreF2pCoinsButton::onButtonPressed(int32_t)
{
    // The id is ignored since the card has a single button. The listener is a plain pointer, so it
    // must outlive the card or be null.
    if (listener)
        listener->onCoinsButtonPressed(this, product);
}
