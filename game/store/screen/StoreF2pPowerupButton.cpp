/*
 * Builds the card of a product bought with coins and the button that carries it. The face function
 * first picks three timelines from the sale and bonus state, then fills the holders with icon,
 * price, sale badge, count and bonus, and last wraps the face as a pressable card. The button
 * keeps the product and listener and leaves the life of the card to its base class, which gets the
 * face through createCard.
 */
#include "game/store/screen/StoreF2pPowerupButton.h"

#include "game/shell/PurchaseHelper.h"
#include "game/store/screen/StoreF2pCoinsButton.h"
#include "game/store/screen/StoreFaces.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"

namespace {

constexpr int32_t kStoreF2pPowerupButtonFreeCaption = 199;
// Text id of the bonus label; the number of free items is put into it.
constexpr int32_t kBonusText = 321;
constexpr uint32_t kBonusColour = 0xFFE043;

} // namespace

BaseElement* createPowerupProductFace(const StoreF2pPowerupProduct& product, ButtonDelegate* delegate)
{
    const int32_t freeCount = product.getBonusCount();
    const bool saleActive = product.getSale()->isActive();
    const int32_t costWithSale = product.getActualCost();
    // A product whose base cost is zero keeps the ordinary look even while its sale runs.
    const bool saleLook = saleActive && product.getCost() != 0;
    // The three choices must test the same two conditions, or a press would jump to another look.
    // Sale with bonus gives 44, 46, 48 and sale without bonus 43, 45, 47; with no sale they are 1,
    // 6, 11 and 0, 9, 10. So a cost of 100 on sale with 2 free items rests on 44.
    const int32_t rest = saleLook ? (freeCount > 0 ? 44 : 43) : (freeCount > 0 ? 1 : 0);
    const int32_t pressed = saleLook ? (freeCount > 0 ? 46 : 45) : (freeCount > 0 ? 6 : 9);
    const int32_t released = saleLook ? (freeCount > 0 ? 48 : 47) : (freeCount > 0 ? 11 : 10);
    FlashAnimation* face = createStoreFace({rest, pressed, released});
    setUpBestValue(face, product.isBestValue());
    // A face without this part is left unfilled but is still wrapped as a card below.
    if (findFacePart(face, "_icons_btn")) {
        addCardIcon(face, product.getIcon(), PurchaseHelper::makeItemId(product.getAction().c_str()));
        // Decided by the base cost, not by the sale's; the label shows the sale's cost when the
        // product is not free.
        const bool isFree = product.getCost() < 1;
        const std::string price = isFree ? storeText(kStoreF2pPowerupButtonFreeCaption)->getUtf8String() : std::to_string(costWithSale);
        // A cost of zero has its own holder, so the choice follows the cost actually charged.
        if (BaseElement* holder = findFacePart(face, costWithSale != 0 ? "_price" : "_price_center")) {
            const Vector size = Image::getQuadSize(IMG_STORE_F2P_M_price_sign);
            addCentered(holder, createStoreLabel(price, saleActive && !isFree ? StoreColors::kGreen : StoreColors::kBrown,
                                                 size.x, size.y));
        }
        if (!isFree) {
            if (BaseElement* sign = findFacePart(face, "_price_icons"))
                addCentered(sign, Image::createWithQuad(IMG_STORE_F2P_price_icons));
            if (saleActive)
                addSaleBadge(face, product.getSale(), saleTag(*product.getSale()));
        }
        // A free product shows its plain count, any other the actual count that goes with the
        // actual cost.
        addCardCount(face, isFree ? product.getCount() : product.getActualCount());
        BaseElement* bonus = findFacePart(face, "_bonus");
        if (freeCount > 0 && bonus) {
            const Vector size = Image::getQuadSize(IMG_STORE_F2P_M_bonus);
            RichText* label = createStoreLabel(storeTextWith(kBonusText, std::to_string(freeCount)), kBonusColour, size.x,
                                               size.y);
            label->setName(ZString::createWithUtf8("freeCount"));
            addCentered(bonus, label);
        }
    }
    return wrapCardFace(face, rest, pressed, released, delegate);
}

StoreF2pPowerupButton* StoreF2pPowerupButton::initWith(std::shared_ptr<StoreF2pPowerupProduct> newProduct,
                                                       StoreF2pPowerupButtonListener* newListener,
                                                       std::shared_ptr<StoreF2pDataProvider> newDataProvider)
{
    // The base class is started last because createCard and productSale, which it can call from
    // then on, both dereference the product.
    init();
    product = std::move(newProduct);
    listener = newListener;
    start(std::move(newDataProvider));
    return this;
}

void StoreF2pPowerupButton::onButtonPressed(int32_t)
{
    if (listener)
        listener->onPowerupButtonPressed(this, product);
}
