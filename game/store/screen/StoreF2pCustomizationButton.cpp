/*
 * Builds the card of a customization product and the title above a group of them, and keeps both
 * in step with the game. A card reads its item's state once in initWith(), then follows
 * PurchaseHelper for state changes and the data provider for the end of a sale; either one
 * rebuilds the face through build(). A press only goes to the listener, so the look changes when
 * the new state is reported back, not on the press itself. The title listens to the same state
 * changes and swaps its preview. Both unregister in dealloc().
 */
#include "game/store/screen/StoreF2pCustomizationButton.h"

#include "game/economy/InAppProducts.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreF2pCoinsButton.h"
#include "game/store/screen/StoreFaces.h"
#include "game/store/screen/StoreIcons.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"

namespace {

constexpr int32_t kHats = 4;
constexpr int32_t kCandySkins = 5;
constexpr int32_t kFingerTraces = 6;

// Stores value in field and moves the reference count along; a null value just clears the field.
// The retain comes first in case both are the same object: a count of 1 goes to 2 and back to 1,
// while releasing first would free it.
void retainInto(ZString*& field, ZString* value)
{
    if (value)
        value->retain();
    if (field)
        field->release();
    field = value;
}

ZString* selectedOfKind(int32_t subtype)
{
    switch (subtype) {
    case kFingerTraces:
        return StoreHelper::getSelectedFingertrace();
    case kCandySkins:
        return StoreHelper::getSelectedCandySkin();
    case kHats:
        return StoreHelper::getSelectedHat();
    default:
        return ZString::createWithUtf8("");
    }
}

// A subtype other than these three matches no item, so a title of such a group never changes its
// preview.
bool isOfKind(int32_t subtype, ZString* itemId)
{
    return (subtype == kHats && StoreHelper::isHatId(itemId)) ||
           (subtype == kCandySkins && StoreHelper::isCandySkinId(itemId)) ||
           (subtype == kFingerTraces && StoreHelper::isFingertraceId(itemId));
}

} // namespace

BaseElement* createItemPreview(ZString* itemId)
{
    const StoreProductDef* product = InAppProducts::findProduct(itemId);
    if (!product)
        return BaseElement::create();
    return InAppProducts::createPreview(product->tab, product->previewIndex);
}

StoreF2pCustomizationButton* StoreF2pCustomizationButton::initWith(
    std::shared_ptr<StoreF2pCustomizationProduct> newProduct, StoreF2pCustomizationButtonListener* newListener,
    std::shared_ptr<StoreF2pDataProvider> newDataProvider)
{
    init();
    product = std::move(newProduct);
    listener = newListener;
    dataProvider = std::move(newDataProvider);
    // The data provider may be null; the card then gets no notice when a sale ends.
    if (dataProvider)
        dataProvider->addListener(this);
    // The key and the state are read before build(), which picks the timelines by state and the
    // preview by key.
    retainInto(itemKey, PurchaseHelper::makeItemId(product->getAction().c_str()));
    state = PurchaseHelper::getAmount(itemKey);
    PurchaseHelper::addStateChangedDelegate(this);
    build();
    content->playTimeline(timelines[0]);
    return this;
}

void StoreF2pCustomizationButton::dealloc()
{
    // Both registrations go before itemKey is released, because onStateChanged() compares against
    // it.
    PurchaseHelper::removeStateChangedDelegate(this);
    if (dataProvider)
        dataProvider->removeListener(this);
    retainInto(itemKey, nullptr);
    BaseElement::dealloc();
}

// Rebuilds the whole card from state and the sale, and leaves the resting, pressed and released
// timelines in that order in timelines[]. It plays none of them; the caller picks which one to
// start.
void StoreF2pCustomizationButton::build()
{
    removeAllChildrenLater();
    const bool saleActive = product->getSale()->isActive();
    // State 0 is not owned, 1 is owned, and anything else is worn. A sale matters only in state 0:
    // an active one gives 63, 64, 65, but the same sale on an owned item still gives 59, 60, 61.
    if (state == 0)
        timelines[0] = saleActive ? 63 : 55, timelines[1] = saleActive ? 64 : 56, timelines[2] = saleActive ? 65 : 57;
    else if (state == 1)
        timelines[0] = 59, timelines[1] = 60, timelines[2] = 61;
    else
        timelines[0] = 67, timelines[1] = 60, timelines[2] = 62;
    // Each set must hold the three timelines chosen above, since the button and the callers play
    // them on this face.
    if (state != 0)
        content = createStoreFace({59, 60, 61, 62, 67, 68});
    else if (saleActive)
        content = createStoreFace({63, 64, 65, 66});
    else
        content = createStoreFace({55, 56, 57, 58, 59, 60, 61, 62, 67, 68});
    content->setAnchorAndParentAnchor(CENTER);
    const bool saleBadge = saleActive && state == 0;
    if (product->getIcon() == 8 || product->getIcon() == 13 || product->getIcon() == 18) {
        if (BaseElement* holder = findFacePart(content, "_default_customisation"))
            addCentered(holder, Image::createWithQuad(IMG_STORE_F2P_default_customisation));
    }
    if (BaseElement* holder = findFacePart(content, "_preview_icon")) {
        if (BaseElement* preview = StoreHelper::createProductIcon(product->getIcon(), itemKey))
            addCentered(holder, preview);
    }
    if (BaseElement* holder = findFacePart(content, "_custom_discription")) {
        holder->passTransformationsToChildren = false;
        std::vector<BaseElement*> icons;
        const ResourceId first = StoreHelper::getIconQuad(product->getDescriptionIcon1());
        // The second icon counts only when the first is usable: with description icons 0 and 5 the
        // text gets no icon at all.
        if (product->getDescriptionIcon1() != 0 && first.value >= 0) {
            icons.push_back(Image::createWithQuad(first));
            const ResourceId second = StoreHelper::getIconQuad(product->getDescriptionIcon2());
            if (product->getDescriptionIcon2() != 0 && second.value >= 0)
                icons.push_back(Image::createWithQuad(second));
        }
        for (BaseElement* icon : icons)
            icon->setAnchorAndParentAnchor(LEFT | VCENTER);
        std::string text = product->getDescription();
        // Only the first %1 is replaced, and a text without it stays as it is. "Adds %1 points"
        // with the description text "10" reads "Adds 10 points".
        const size_t at = text.find("%1");
        if (at != std::string::npos)
            text.replace(at, 2, product->getDescriptionText());
        TextLabelBuilder builder(text);
        // the store's brown: a near-white would vanish on the card's cream
        builder.setColorRGB(StoreColors::kBrown).setMaxSize(Image::getQuadSize(IMG_STORE_F2P_M_custom_discription));
        builder.setEmbeddedElements(icons);
        addCentered(holder, builder.build());
    }
    if (BaseElement* holder = findFacePart(content, "_price")) {
        TextLabelBuilder builder(std::to_string(product->getActualCost()));
        builder.setOption()
            .setColorRGB(saleBadge ? StoreColors::kGreen : StoreColors::kBrown)
            .setMaxSize(Vector{Image::getQuadSize(IMG_STORE_F2P_M_price).x, 0.0f})
            .setAlignment(LEFT);
        builder.name = "price";
        RichText* price = builder.build();
        price->setAnchors(LEFT | VCENTER, LEFT | VCENTER);
        holder->addChild(price);
    }
    if (saleBadge)
        addSaleBadge(content, product->getSale(), "SALE");
    AnimatedButtonEx* button = AnimatedButtonEx::create(content, nullptr, timelines[1], timelines[2], 0);
    button->setAnchorAndParentAnchor(CENTER);
    const Vector size = Image::getQuadSize(IMG_STORE_F2P_M_cust_btn);
    button->setSize(size.x, size.y - 30.0f);
    button->delegate = this;
    centreFace(content);
    // The card takes the button's size, which is 30 units lower than the art's, so neighbours in a
    // row are laid out by the pressable area.
    setSize(button->width, button->height);
    addChild(button);
}

void StoreF2pCustomizationButton::onButtonPressed(int32_t)
{
    if (listener)
        listener->onCustomizationButtonPressed(this, product);
}

void StoreF2pCustomizationButton::onStateChanged(ZString* itemId, int32_t newState)
{
    // Notices arrive for other items too, and a repeat of the current state must not rebuild the
    // card or replay its animation.
    if (!itemId || !itemId->isEqualToString(itemKey) || newState == state)
        return;
    state = newState;
    // build() has just chosen timelines[] for the new state, so the released timeline played here
    // belongs to the new look: going from 0 to 1 plays 61.
    build();
    content->playTimeline(timelines[2]);
    playedTimeline = timelines[2];
}

void StoreF2pCustomizationButton::onSaleFinished(StoreF2pDataProvider*, std::shared_ptr<StoreF2pSale> sale)
{
    // Sales are matched by object, not by content. An owned or worn card shows no sale, so it has
    // nothing to update; the others count on isActive() being false by now to get the plain look.
    if (sale != product->getSale() || state != 0)
        return;
    build();
    content->playTimeline(timelines[0]);
}

StoreF2pCustomizationSubcategoryTitle* StoreF2pCustomizationSubcategoryTitle::initWith(
    std::shared_ptr<StoreF2pSubcategory> newSubcategory)
{
    init();
    subcategory = std::move(newSubcategory);
    PurchaseHelper::addStateChangedDelegate(this);
    retainInto(selectedId, selectedOfKind(subcategory->subtype));
    FlashAnimation* face = createStoreFace({34});
    face->setAnchorAndParentAnchor(CENTER);
    face->y += 20.0f;
    face->height += 10.0f;
    face->playTimeline(34);
    if (BaseElement* holder = findFacePart(face, "_cat_icon")) {
        // Stays null when the face has no such part; onStateChanged() then tracks the id but draws
        // nothing.
        iconHolder = holder;
        addCentered(holder, createItemPreview(selectedId));
    }
    if (BaseElement* holder = findFacePart(face, "_Item_discription")) {
        const Vector size = Image::getQuadSize(IMG_STORE_F2P_M_item_discription);
        holder->setSize(size.x, size.y);
        addCentered(holder, createStoreLabel(subcategory->getName(), StoreColors::kBrown, size.x, size.y));
    }
    const Vector size = Image::getQuadSize(IMG_STORE_F2P_M_cust_category);
    setSize(size.x, size.y);
    addChild(face);
    return this;
}

void StoreF2pCustomizationSubcategoryTitle::dealloc()
{
    PurchaseHelper::removeStateChangedDelegate(this);
    retainInto(selectedId, nullptr);
    BaseElement::dealloc();
}

void StoreF2pCustomizationSubcategoryTitle::onStateChanged(ZString* itemId, int32_t state)
{
    // Only the item being put on matters. Other states, such as that of the item it replaces,
    // leave the preview alone until the new selection is reported.
    if (state != PurchaseHelper::Selected || !isOfKind(subcategory->subtype, itemId))
        return;
    retainInto(selectedId, itemId);
    if (!iconHolder)
        return;
    // The old preview is taken out first, or the new one would be drawn on top of it.
    iconHolder->removeAllChildren();
    addCentered(iconHolder, createItemPreview(selectedId));
}
