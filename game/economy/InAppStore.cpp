/*
 * Builds the overlay that sells hats or candy skins and passes its purchases to InAppHelper. init
 * decides whether the overlay may exist, and initOverlay then creates the background, the
 * scrolling rows and the close button. rows and buyButtons are filled in step, so a buy button's
 * id minus kFirstBuyButton is an index into both. A press stores the product's id in pending,
 * which blocks further purchases until an outcome callback clears it. The static lookups read the
 * same table that the rows are made from.
 */
#include "game/economy/InAppStore.h"

#include "game/economy/InAppHelper.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/PurchaseHelper.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ProductData.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>
#include <iterator>

namespace {

// These must agree with the tab numbers documented in the header, because callers pass plain
// numbers to createPreview.
constexpr int32_t kHatsTab = 4;
constexpr int32_t kCandySkinsTab = 5;
constexpr int32_t kFingerTracesTab = 6;
// the overlay's layout in design units
constexpr float kInAppStoreWidth = 640.0f;
constexpr float kInAppStoreHeight = 960.0f;
// Used twice: as the list's distance from the top and, through the view height, as the equal
// margin below it.
constexpr float kInAppStoreListTop = 110.0f;
constexpr float kInAppStoreRowWidth = 560.0f;
constexpr float kInAppStoreRowHeight = 160.0f;
// Together with the row height this gives a step of 170 units from one row to the next, which the
// initial scroll position relies on.
constexpr float kInAppStoreRowGap = 10.0f;
constexpr float kInAppStoreCloseInset = 20.0f;
// a hat's art is its front picture in the in-level character's atlas
const StoreProductDef products[] = {
    {"hat1", kHatsTab, 4, IMG_GUBBO_hat_front_kefia.value, 8, IMG_STORE_F2P_hat_1.value},
    {"hat2", kHatsTab, 5, IMG_GUBBO_hat_front_lamb.value, 9, IMG_STORE_F2P_hat_2.value},
    {"hat3", kHatsTab, 6, IMG_GUBBO_hat_front_winter.value, 10, IMG_STORE_F2P_hat_3.value},
    {"hat4", kHatsTab, 7, IMG_GUBBO_hat_front_crown.value, 11, IMG_STORE_F2P_hat_4.value},
    {"hat5", kHatsTab, 8, IMG_GUBBO_hat_front_band.value, 12, IMG_STORE_F2P_hat_5.value},
    {"hat8", kHatsTab, 11, IMG_GUBBO_hat_front_flowers.value, 56, IMG_STORE_F2P_hat_8.value},
    {"hat9", kHatsTab, 12, IMG_GUBBO_hat_front_christmas.value, 57, IMG_STORE_F2P_hat_9.value},
    {"hat7", kHatsTab, 10, IMG_GUBBO_hat_front_cap.value, 69, IMG_STORE_F2P_hat_7.value},
    {"candyskin1", kCandySkinsTab, 4, -1, 13, IMG_STORE_F2P_candy_1.value},
    {"candyskin2", kCandySkinsTab, 5, -1, 14, IMG_STORE_F2P_candy_2.value},
    {"candyskin3", kCandySkinsTab, 6, -1, 15, IMG_STORE_F2P_candy_3.value},
    {"candyskin4", kCandySkinsTab, 7, -1, 16, IMG_STORE_F2P_candy_4.value},
    {"candyskin5", kCandySkinsTab, 8, -1, 17, IMG_STORE_F2P_candy_5.value},
    {"candyskin7", kCandySkinsTab, 10, -1, 61, IMG_STORE_F2P_candy_6.value},
    {"candyskin8", kCandySkinsTab, 11, -1, 65, IMG_STORE_F2P_candy_7.value},
    {"candyskin9", kCandySkinsTab, 12, -1, 72, IMG_STORE_F2P_candy_8.value},
    {"fingertrace1", kFingerTracesTab, 4, -1, 18, IMG_STORE_F2P_trace_1.value},
    {"fingertrace2", kFingerTracesTab, 5, -1, 19, IMG_STORE_F2P_trace_2.value},
    {"fingertrace3", kFingerTracesTab, 6, -1, 20, IMG_STORE_F2P_trace_3.value},
    {"fingertrace4", kFingerTracesTab, 7, -1, 21, IMG_STORE_F2P_trace_4.value},
    {"fingertrace7", kFingerTracesTab, 10, -1, 22, IMG_STORE_F2P_trace_5.value},
    {"fingertrace8", kFingerTracesTab, 11, -1, 63, IMG_STORE_F2P_trace_6.value},
    {"fingertrace9", kFingerTracesTab, 12, -1, 67, IMG_STORE_F2P_trace_7.value},
};

} // namespace

const StoreProductDef* InAppStore::getProducts(int32_t& count)
{
    count = static_cast<int32_t>(std::size(products));
    return products;
}

// Expects the full bundle-prefixed id; a short name such as "hat2" does not match. Null is
// accepted and finds nothing.
const StoreProductDef* InAppStore::findProduct(const ZString* itemId)
{
    if (!itemId)
        return nullptr;
    for (const StoreProductDef& product : products) {
        if (itemId->isEqualToString(PurchaseHelper::makeItemId(product.item)))
            return &product;
    }
    return nullptr;
}

int32_t InAppStore::getProductTab(ZString* itemId)
{
    const StoreProductDef* product = findProduct(itemId);
    return product ? product->tab : -1;
}

int64_t InAppStore::getProductResourceId(ZString* itemId)
{
    const StoreProductDef* product = findProduct(itemId);
    // -1 has two meanings here: the id is unknown, or the product is a candy skin or finger trace,
    // which has no art of its own.
    return product ? product->artId : -1;
}

const StoreProductDef* InAppStore::findProductByArt(int64_t artId)
{
    for (const StoreProductDef& product : products) {
        // The test for a non-negative id keeps the -1 placeholders of skins and traces from
        // matching each other.
        if (product.artId == artId && artId >= 0)
            return &product;
    }
    return nullptr;
}

BaseElement* InAppStore::createPreview(int32_t tab, int64_t index)
{
    for (const StoreProductDef& product : products) {
        // The tab has to match as well, since preview indexes repeat between tabs: 4 is hat1,
        // candyskin1 or fingertrace1.
        if (product.tab != tab || (product.previewIndex != index && product.artId != index))
            continue;
        Image* picture = Image::createWithQuad(ResourceId(product.storePicture));
        picture->setAnchorAndParentAnchor(BaseElement::CENTER);
        if (tab != kHatsTab)
            return picture;
        // the hat sits on the head of the store's character
        Image* character = Image::createWithQuad(IMG_STORE_F2P_customize);
        character->setAnchorAndParentAnchor(BaseElement::CENTER);
        // Anchors the hat's bottom centre to the character's top centre; the offset that follows
        // lowers it onto the head.
        picture->setAnchors(BaseElement::HCENTER | BaseElement::BOTTOM, BaseElement::HCENTER | BaseElement::TOP);
        picture->y = character->height * 0.35f;
        character->addChild(picture);
        return character;
    }
    return BaseElement::create();
}

// False as well while there is no application or resource manager. Both the store atlas and the
// store animations must have a file name; one alone is not enough.
bool InAppStore::hasStoreArt()
{
    NX::Application* application = NX::Application::instance();
    ResourceMgr* resources = application ? application->getResourceMgr() : nullptr;
    return resources && resources->getFileName(IMG_STORE_ASSETS) && resources->getFileName(FL_STORE_ANIMATIONS);
}

InAppStore* InAppStore::create(int32_t mode, int32_t initialProduct, ZString* source)
{
    // Autoreleased before init runs, so the object is still released when init refuses and the
    // caller gets null. A caller that wants to keep the overlay has to retain it or add it to a
    // parent.
    auto* store = new InAppStore();
    store->autorelease();
    return store->init(mode, initialProduct, source);
}

InAppStore::InAppStore() = default;

InAppStore* InAppStore::init(int32_t mode, int32_t initialProduct, ZString* source)
{
    // this build's bundle has no store art: the callers then show nothing
    if (!isPremiumEdition() || !hasStoreArt())
        return nullptr;
    return initOverlay(mode, initialProduct, source);
}

InAppStore* InAppStore::initOverlay(int32_t mode, int32_t initialProduct, ZString* newSource)
{
    BaseElement::init();
    setSize(kInAppStoreWidth, kInAppStoreHeight);
    // shown as a screen's overlay it has no parent to be centred in: it covers the design screen from its corner
    setAnchors(TOP | LEFT, TOP | LEFT);
    // Copied into a string of the overlay's own, so the caller's object need not outlive this
    // call; null becomes empty text. It is only used in the purchase log.
    source = newSource ? newSource->getUtf8String() : std::string();
    Image* background = Image::createWithQuad(IMG_STORE_ASSETS_customize_back_middle);
    background->setAnchorAndParentAnchor(CENTER);
    // Each axis is stretched separately to fill 640 by 960; a picture of 320 by 960 would be
    // scaled by 2 and 1. The check avoids dividing by zero when the picture has no size.
    if (background->width > 0.0f && background->height > 0.0f)
        background->setScale(kInAppStoreWidth / background->width, kInAppStoreHeight / background->height);
    addChild(background);

    const int32_t tab = mode == 1 ? kCandySkinsTab : kHatsTab;
    auto* column = static_cast<VBox*>(VBox::alloc()->initWithAlign(HCENTER, kInAppStoreRowGap, kInAppStoreRowWidth));
    int32_t initialRow = 0;
    for (const StoreProductDef& product : products) {
        if (product.tab != tab)
            continue;
        // The size before the push is this product's row. Rows follow table order, not item
        // numbers: preview index 10 among the hats is hat7, in row 7. With no match the list
        // starts at row 0.
        if (product.previewIndex == initialProduct)
            initialRow = static_cast<int32_t>(rows.size());
        // The row number is passed before the product is pushed, which keeps the button id, rows
        // and buyButtons aligned.
        column->addChild(createRow(product, static_cast<int32_t>(rows.size())));
        rows.push_back(&product);
    }
    list = ScrollableContainer::alloc();
    list->autorelease();
    // The view is 960 - 2 × 110 = 740 units high, a little over four rows.
    list->initWithViewSize(column, kInAppStoreRowWidth, kInAppStoreHeight - 2.0f * kInAppStoreListTop);
    list->setAnchors(HCENTER | TOP, HCENTER | TOP);
    list->y = kInAppStoreListTop;
    addChild(list);
    // the requested product's row at the top, as far as the list scrolls
    const float rowTop = static_cast<float>(initialRow) * (kInAppStoreRowHeight + kInAppStoreRowGap);
    // Row 2 starts at 2 × 170 = 340. Late rows start beyond the furthest scroll position, so the
    // limit shows the end of the list instead of empty space below it.
    list->setScrollPosition(0.0f, std::min(rowTop, list->getMaxScroll().y));

    closeButton = createPopupCloseButton(kCloseButton, this);
    closeButton->setAnchorAndParentAnchor(RIGHT | TOP);
    // Measured from the top right corner: negative x moves the button left and positive y moves it
    // down, 20 units each.
    closeButton->setPosition(-kInAppStoreCloseInset, kInAppStoreCloseInset);
    addChild(closeButton);
    return this;
}

// Appends to buyButtons as a side effect, so it must run once per product and in row order.
BaseElement* InAppStore::createRow(const StoreProductDef& product, int32_t row)
{
    BaseElement* entry = BaseElement::createWithSize(kInAppStoreRowWidth, kInAppStoreRowHeight);
    BaseElement* art = createPreview(product.tab, product.previewIndex);
    art->setAnchors(CENTER, LEFT | VCENTER);
    // Centres the art 80 units from the left edge, in the middle of a square as high as the row.
    art->x = kInAppStoreRowHeight / 2.0f;
    entry->addChild(art);

    ZString* storeId = PurchaseHelper::makeItemId(product.item);
    ProductData* data = InAppHelper::instance()->getProductData(storeId);
    // The store's own price wins; the catalogue's text fills in when the store sent no data or no
    // price for the product. The choice is made once, while the row is built.
    ZString* price = data && data->getLocalizedPrice() ? data->getLocalizedPrice() : InAppHelper::getDefaultPrice(storeId);
    // Row 0 gets id 1, because id 0 belongs to the close button.
    AnimatedButtonEx* buy = createCaptionButton(price, kFirstBuyButton + row, this);
    buy->setAnchorAndParentAnchor(RIGHT | VCENTER);
    entry->addChild(buy);
    buyButtons.push_back(buy);
    return entry;
}

void InAppStore::dealloc()
{
    // only a waiting payment can still name the overlay as its delegate
    if (!pending.empty() && InAppHelper::instance()->getPurchaseDelegate() == this)
        InAppHelper::instance()->setPurchaseDelegate(nullptr);
    BaseElement::dealloc();
}

void InAppStore::onButtonPressed(int32_t buttonId)
{
    if (buttonId == kCloseButton) {
        // the screen showing the overlay drops it on its next update
        markedForRemoval = true;
        return;
    }
    const int32_t row = buttonId - kFirstBuyButton;
    // Ignores ids outside the list and any press while an earlier purchase is still waiting.
    if (row < 0 || row >= static_cast<int32_t>(rows.size()) || !pending.empty())
        return;
    ZString* storeId = PurchaseHelper::makeItemId(rows[static_cast<size_t>(row)]->item);
    // Set before the bridge is called, so that an outcome reported during the call itself can
    // clear it again.
    pending = storeId->getUtf8String();
    InAppHelper::instance()->purchase(storeId, this);
}

void InAppStore::onPurchaseSucceeded(ZString* productId)
{
    // the bridge has granted the item already
    NX3::log(NX3::LogLevel::Info, "InAppStore", "Bought %1 in the store of %2", productId->getUtf8String(), source);
    pending.clear();
}

// Cancelling is the player's own choice, so it is not logged; the buy buttons simply work again.
void InAppStore::onPurchaseCancelled(ZString*)
{
    pending.clear();
}

void InAppStore::onPurchaseFailed(ZString* productId, ZString* message)
{
    // The message may be null and is then logged as empty text; the product id must not be null.
    NX3::log(NX3::LogLevel::Warning, "InAppStore", "The purchase of %1 failed: %2", productId->getUtf8String(),
             message ? message->getUtf8String() : std::string());
    pending.clear();
}
