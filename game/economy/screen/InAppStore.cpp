/*
 * Builds a scrolling list of one tab's products and runs one purchase at a time through
 * InAppHelper. init checks the edition and the art, then initOverlay builds the elements and fills
 * rows and buyButtons in the same order, so a button's id gives the index into both. A press
 * stores the store id in pending, which blocks further buying until one of the bridge's purchase
 * callbacks clears it.
 */
#include "game/economy/screen/InAppStore.h"

#include "game/economy/InAppHelper.h"
#include "game/economy/InAppProducts.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/PurchaseHelper.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/PurchaseWaitNotices.h"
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
#include <span>

namespace {

// the overlay's layout in design units
constexpr float kInAppStoreWidth = 640.0f;
constexpr float kInAppStoreHeight = 960.0f;
constexpr float kInAppStoreListTop = 110.0f;
constexpr float kInAppStoreRowWidth = 560.0f;
constexpr float kInAppStoreRowHeight = 160.0f;
constexpr float kInAppStoreRowGap = 10.0f;
constexpr float kInAppStoreCloseInset = 20.0f;

} // namespace

bool InAppStore::hasStoreArt()
{
    NX::Application* application = NX::Application::instance();
    ResourceMgr* resources = application ? application->getResourceMgr() : nullptr;
    // Both the images and the animations must have a file. Without an application or a resource
    // manager the answer is false.
    return resources && resources->getFileName(IMG_STORE_ASSETS) && resources->getFileName(FL_STORE_ANIMATIONS);
}

InAppStore* InAppStore::create(int32_t mode, int32_t initialProduct, ZString* source)
{
    auto* store = new InAppStore();
    // Autoreleased before init runs, so when init refuses and the caller gets null, the pool still
    // frees the object.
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
    // Kept as a std::string, so the overlay need not hold on to the ZString; null becomes an empty
    // text.
    source = newSource ? newSource->getUtf8String() : std::string();
    Image* background = Image::createWithQuad(IMG_STORE_ASSETS_customize_back_middle);
    background->setAnchorAndParentAnchor(CENTER);
    // Guards the division against an empty image. Each axis is stretched separately: a 320 by 960
    // picture would get scales 2 and 1.
    if (background->width > 0.0f && background->height > 0.0f)
        background->setScale(kInAppStoreWidth / background->width, kInAppStoreHeight / background->height);
    addChild(background);

    const int32_t tab = mode == 1 ? InAppProducts::kCandySkinsTab : InAppProducts::kHatsTab;
    auto* column = static_cast<VBox*>(VBox::alloc()->initWithAlign(HCENTER, kInAppStoreRowGap, kInAppStoreRowWidth));
    // Stays 0 when no listed product matches initialProduct, and the list then opens at its top.
    int32_t initialRow = 0;
    int32_t count = 0;
    const StoreProductDef* products = InAppProducts::getProducts(count);
    for (const StoreProductDef& product : std::span(products, static_cast<size_t>(count))) {
        if (product.tab != tab)
            continue;
        // rows.size() is the index this product is about to get, so it has to be read before the
        // push_back below. If several products matched, the last would win.
        if (product.previewIndex == initialProduct)
            initialRow = static_cast<int32_t>(rows.size());
        column->addChild(createRow(product, static_cast<int32_t>(rows.size())));
        // The pointer goes into the table returned by getProducts, which must therefore stay in
        // place as long as the overlay lives.
        rows.push_back(&product);
    }
    list = ScrollableContainer::alloc();
    list->autorelease();
    // The view is 960 - 2 * 110 = 740 units high, leaving the same margin above and below the
    // list.
    list->initWithViewSize(column, kInAppStoreRowWidth, kInAppStoreHeight - 2.0f * kInAppStoreListTop);
    list->setAnchors(HCENTER | TOP, HCENTER | TOP);
    list->y = kInAppStoreListTop;
    addChild(list);
    // the requested product's row at the top, as far as the list scrolls
    const float rowTop = static_cast<float>(initialRow) * (kInAppStoreRowHeight + kInAppStoreRowGap);
    // Row 3 starts at 3 * (160 + 10) = 510. If the list can scroll by 270 at most, it stops at 270
    // and the row appears lower in the view.
    list->setScrollPosition(0.0f, std::min(rowTop, list->getMaxScroll().y));

    closeButton = createPopupCloseButton(kCloseButton, this);
    closeButton->setAnchorAndParentAnchor(RIGHT | TOP);
    closeButton->setPosition(-kInAppStoreCloseInset, kInAppStoreCloseInset);
    addChild(closeButton);
    return this;
}

// Also appends the buy button to buyButtons, so it must run once per product and in row order, or
// getBuyButton would return another row's button.
BaseElement* InAppStore::createRow(const StoreProductDef& product, int32_t row)
{
    BaseElement* entry = BaseElement::createWithSize(kInAppStoreRowWidth, kInAppStoreRowHeight);
    BaseElement* art = InAppProducts::createPreview(product.tab, product.previewIndex);
    art->setAnchors(CENTER, LEFT | VCENTER);
    art->x = kInAppStoreRowHeight / 2.0f;
    entry->addChild(art);

    ZString* storeId = PurchaseHelper::makeItemId(product.item);
    ProductData* data = InAppHelper::instance()->getProductData(storeId);
    // Falls back to the default price while the store's product data, or the localized price in
    // it, is not there.
    ZString* price = data && data->getLocalizedPrice() ? data->getLocalizedPrice() : InAppHelper::getDefaultPrice(storeId);
    // Row 0 gets id 1, because id 0 belongs to the close button; onButtonPressed reverses this
    // sum.
    AnimatedButtonEx* buy = createCaptionButton(price, kFirstBuyButton + row, this);
    buy->setAnchorAndParentAnchor(RIGHT | VCENTER);
    entry->addChild(buy);
    buyButtons.push_back(buy);
    return entry;
}

void InAppStore::dealloc()
{
    // only a waiting payment can still name the overlay as its delegate
    if (!pending.empty())
        InAppHelper::instance()->forgetDelegate(this);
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
    // Ids outside the list are ignored, and so is a second buy while one is waiting, since pending
    // has room for one store id.
    if (row < 0 || row >= static_cast<int32_t>(rows.size()) || !pending.empty())
        return;
    ZString* storeId = PurchaseHelper::makeItemId(rows[static_cast<size_t>(row)]->item);
    // Set before purchase is called: if the bridge answered inside that call, the callback's clear
    // would otherwise come first and pending would stay set, leaving the buy buttons dead.
    pending = storeId->getUtf8String();
    InAppHelper::instance()->purchase(storeId, this);
}

void InAppStore::onPurchaseSucceeded(ZString* productId)
{
    // the bridge has granted the item already
    NX3::log(NX3::LogLevel::Info, "InAppStore", "Bought %1 in the store of %2", productId->getUtf8String(), source);
    pending.clear();
}

void InAppStore::onPurchaseCancelled(ZString*)
{
    // Nothing was bought, so freeing the buttons for another try is all there is to do.
    pending.clear();
}

void InAppStore::onPurchaseDeferred(ZString*)
{
    // the buttons work again; an approval comes later, granted by the bridge alone
    leavePurchaseBridge(this);
    // dealloc skips forgetDelegate once pending is empty, so the overlay has to leave the bridge
    // before this point.
    pending.clear();
    tellPurchaseAwaitsApproval();
}

void InAppStore::onPurchaseFailed(ZString* productId, ZString* message)
{
    NX3::log(NX3::LogLevel::Warning, "InAppStore", "The purchase of %1 failed: %2", productId->getUtf8String(),
             message ? message->getUtf8String() : std::string());
    // A failure is logged and the overlay stays open, ready for another attempt.
    pending.clear();
}
