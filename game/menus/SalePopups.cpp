/*
 * Sets up the target sale popups on top of SalePopup's layout. Each initWithDelegate sets the
 * store category for the caption button, prepares its picture or product card and then calls the
 * shared initWith. The coins and hat popups start a catalogue sale, put it on the matching product
 * and show that product's card; a press on the card comes back through onButtonPressed to
 * buyProduct. Where the catalogue has no match, the popup still opens, without a card.
 */
#include "game/menus/SalePopups.h"

#include "game/menus/SaleCatalogue.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/PurchaseHelper.h"
#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreF2pCoinsButton.h"
#include "game/store/screen/StoreF2pCustomizationButton.h"
#include "game/store/screen/StoreFaces.h"
#include "game/store/screen/StoreSelection.h"
#include "game/store/screen/ThanksPopup.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Image.h"

#include <algorithm>
#include <string>

namespace {

constexpr int32_t kSaleTitle = 156;
// Negative on purpose for textOrEmpty, which turns it into an empty text: the coins popup has no
// description.
constexpr int32_t kCoinsText = -1;
constexpr int32_t kTraceText = 74;
constexpr int32_t kHatText = 64;
constexpr int32_t kPowerupTitleText = 157;
constexpr int32_t kPowerupText = 164;
constexpr int32_t kCaptionText = 168;
constexpr int32_t kSpendHat = 3;
// One day: 24 * 60 * 60 seconds.
constexpr int64_t kSaleSeconds = 86400;
constexpr float kPowerupIconScale = 1.2f;

// What a power-up popup needs for one kind. The item name goes into the preference key, and the
// two categories tell the caption button where to lead.
struct PowerupRow {
    int32_t kind = 0;
    const char* item = nullptr;
    int32_t nameText = 0;
    ResourceId icon;
    int32_t category = 0;
    int32_t subcategory = 0;
};

// Looked up by the kind field and not by position, as the kinds start at 2. Kind 3, for example,
// shows the hints icon and leads to the Hints category without a subcategory.
const PowerupRow kPowerupRows[] = {
    {2, "balloons", 189, IMG_STORE_F2P_balloon, StoreHelper::Powerups, StoreHelper::Balloons},
    {3, "hints", 179, IMG_STORE_F2P_hints, StoreHelper::Hints, StoreHelper::None},
    {4, "teleports", 192, IMG_STORE_F2P_teleport, StoreHelper::Powerups, StoreHelper::Teleports},
    {5, "bombs", 190, IMG_STORE_F2P_bomb, StoreHelper::Powerups, StoreHelper::Bombs},
};

ZString* textOrEmpty(int32_t id)
{
    return id < 0 ? ZString::createWithUtf8("") : storeText(id);
}

/// The catalogue's sale of the id, started for a day from now; null when the catalogue has none.
std::shared_ptr<StoreF2pEnableableSale> startSale(StoreF2pDefaultDataProvider& provider, int32_t id)
{
    StoreF2pSpecialOffersManager& manager = provider.getManager();
    for (const auto& sale : manager.getEnableableSales())
        if (sale->getId() == id) {
            manager.enableSale(sale, kSaleSeconds);
            return sale;
        }
    NX3::log(NX3::LogLevel::Warning, "SalePopup", "The catalogue has no sale %1: the popup offers no product", id);
    return nullptr;
}

/// The first product whose action is the sale's, with the sale put on it.
template <class Products>
typename Products::value_type productOnSale(const Products& products, const std::shared_ptr<StoreF2pSale>& sale)
{
    // No warning here, because startSale has already logged the missing sale.
    if (!sale)
        return nullptr;
    for (const auto& product : products)
        if (product->getAction() == sale->getAction()) {
            // Changes the catalogue's own product object, so the card and the purchase that use it
            // later both see the sale.
            product->setSale(sale);
            return product;
        }
    NX3::log(NX3::LogLevel::Warning, "SalePopup", "No product %1 in the catalogue for its sale", sale->getAction());
    return nullptr;
}

Image* centredQuad(ResourceId quad, float scale)
{
    Image* image = Image::createWithQuad(quad);
    image->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    image->scaleX = image->scaleY = scale;
    return image;
}

/// The finger trace in the store's preview frame, mirrored to close it.
BaseElement* createTracePreview()
{
    const Vector inside = Image::getQuadSize(IMG_STORE_F2P_preview_inside);
    // Twice the quad's size, because the inside is drawn at scale 2: a quad of 60 by 50 gives an
    // icon of 120 by 100.
    BaseElement* icon = BaseElement::createWithSize(2.0f * inside.x, 2.0f * inside.y);
    icon->addChild(centredQuad(IMG_STORE_F2P_shadow_preview, 2.0f));
    icon->addChild(centredQuad(IMG_STORE_F2P_preview_inside, 2.0f));
    Image* frame = Image::createWithQuad(IMG_STORE_F2P_frame_preview_idle);
    // The art holds half a frame. This half has its right edge on the icon's centre, and the
    // flipped copy has its left edge there.
    frame->setAnchors(BaseElement::RIGHT | BaseElement::VCENTER, BaseElement::CENTER);
    icon->addChild(frame);
    Image* mirrored = Image::createWithQuad(IMG_STORE_F2P_frame_preview_idle);
    mirrored->setAnchors(BaseElement::LEFT | BaseElement::VCENTER, BaseElement::CENTER);
    mirrored->scaleX = -1.0f;
    // Moves the flipped half one unit to the left, so the two halves overlap at the seam.
    mirrored->x = -1.0f;
    icon->addChild(mirrored);
    icon->addChild(centredQuad(IMG_STORE_F2P_trace_2, 1.0f));
    return icon;
}

} // namespace

CoinsSalePopup::~CoinsSalePopup() = default;

CoinsSalePopup* CoinsSalePopup::initWithDelegate(SalePopupDelegate* delegate)
{
    storeCategory = StoreHelper::Coins;
    storeSubcategory = StoreHelper::None;
    dataProvider = openSaleCatalogue();
    strategy = std::make_unique<StoreF2pCoinsHandleStrategy>(dataProvider,
                                                             dataProvider->getCategory(StoreHelper::Coins));
    // The callback captures the popup by raw pointer; the strategy that holds it belongs to this
    // popup.
    strategy->setOnPurchased([this](StoreF2pCoinsHandleStrategy::Provider*, std::shared_ptr<StoreF2pCoinsProduct>) {
        ThanksPopup::sayThanks(nullptr);
        playStoreSound(SND_STORE_F2P_PURCHASE);
        hide();
    });
    product = productOnSale(dataProvider->getCoinsProducts(), startSale(*dataProvider, kSaleId));
    // An empty element and not null: null would make the shared layout show its light-blue square.
    BaseElement* icon = BaseElement::create();
    if (product) {
        auto* button = new StoreF2pCoinsButton();
        button->autorelease();
        icon = button->initWith(product, this, dataProvider);
    }
    // The shared initWith returns the base type, so its result serves as the success test and this
    // keeps the derived type.
    return SalePopup::initWith(delegate, storeText(kSaleTitle), textOrEmpty(kCoinsText), storeText(kCaptionText),
                               icon)
               ? this
               : nullptr;
}

void CoinsSalePopup::buyProduct()
{
    // The strategy exists even when no product was found, so the product is what decides whether
    // there is something to buy.
    if (product)
        strategy->handleProductButtonPressed(product);
}

void CoinsSalePopup::onCoinsButtonPressed(StoreF2pCoinsButton*, std::shared_ptr<StoreF2pCoinsProduct>)
{
    // Goes through the button handler and not straight to buyProduct, so that the touch lock is
    // checked.
    onButtonPressed(Product);
}

FingertraceSalePopup* FingertraceSalePopup::initWithDelegate(SalePopupDelegate* delegate)
{
    storeCategory = StoreHelper::Sale;
    storeSubcategory = StoreHelper::None;
    // Only the start of the sale matters here, so the returned sale is dropped. The temporary
    // catalogue lives until the end of this statement, long enough for the reference startSale
    // takes. This popup has no product card, so the caption button is its way to the offer.
    startSale(*openSaleCatalogue(), kSaleId);
    writePrefsBool(PREFS_TARGETSALE_FINGERTRACE_POPUP, true);
    return SalePopup::initWith(delegate, storeText(kSaleTitle), storeText(kTraceText), storeText(kCaptionText),
                               createTracePreview())
               ? this
               : nullptr;
}

HatSalePopup* HatSalePopup::initWithDelegate(SalePopupDelegate* delegate)
{
    storeCategory = StoreHelper::Sale;
    storeSubcategory = StoreHelper::None;
    std::shared_ptr<StoreF2pDefaultDataProvider> provider = openSaleCatalogue();
    // The sale is started and attached before the card is built from the product, so the card is
    // set up with the sale in place.
    product = productOnSale(provider->getCustomizationProducts(), startSale(*provider, kSaleId));
    BaseElement* icon = BaseElement::create();
    if (product) {
        auto* button = new StoreF2pCustomizationButton();
        button->autorelease();
        icon = button->initWith(product, this, provider);
    }
    return SalePopup::initWith(delegate, storeText(kSaleTitle), storeText(kHatText), storeText(kCaptionText), icon)
               ? this
               : nullptr;
}

void HatSalePopup::buyProduct()
{
    if (!product)
        return;
    // a free sale's cost is −1, which the wallet refuses: it costs nothing
    if (spendCoins(std::max(product->getActualCost(), 0), kSpendHat)) {
        StoreHelper::selectCustomization(*product);
        keepPurchase();
        ThanksPopup::sayThanks(nullptr);
    } else if (saleDelegate) {
        // Asks for the coins category, not the popup's own sale category. Without a delegate, a
        // player short of coins just sees the popup close.
        saleDelegate->onSaleStoreRequest(this, StoreHelper::Coins, StoreHelper::None);
    }
    hide();
}

void HatSalePopup::onCustomizationButtonPressed(StoreF2pCustomizationButton*,
                                                std::shared_ptr<StoreF2pCustomizationProduct>)
{
    onButtonPressed(Product);
}

PowerupSalePopup* PowerupSalePopup::initWithDelegate(SalePopupDelegate* delegate, int32_t newKind)
{
    // Stored before the lookup, so getKind returns the requested kind even when the table has no
    // row for it.
    kind = newKind;
    const PowerupRow* row = std::find_if(std::begin(kPowerupRows), std::end(kPowerupRows),
                                         [newKind](const PowerupRow& candidate) { return candidate.kind == newKind; });
    // Returns before the shared initWith, so the sale delegate stays null and no preference is
    // written. The result is not null, so a caller can't tell this case by the return value.
    if (row == std::end(kPowerupRows)) {
        NX3::log(NX3::LogLevel::Warning, "SalePopup", "No power-up of kind %1: the popup stays empty", newKind);
        // a plain element, so a caller that shows it anyway shows nothing
        BaseElement::init();
        setName(ZString::createWithUtf8(className()));
        return this;
    }
    storeCategory = row->category;
    storeSubcategory = row->subcategory;
    // The key is the template filled with the row's item id, so each power-up has its own flag. It
    // is set to false, while the finger-trace popup sets its flag to true.
    writePrefsBool(
        ZString::format(PREFS_TARGETSALE_POWERUP_POPUP_TEMPLATE, PurchaseHelper::makeItemId(row->item)->getUtf8String()),
        false);
    const std::string title = storeTextWith(kPowerupTitleText, storeText(row->nameText)->getUtf8String());
    Image* icon = Image::createWithQuad(row->icon);
    // The scale affects the drawing, while the shared layout counts the plain height: an icon 100
    // high is drawn 120 high but still takes 100 in the stack.
    icon->scaleX = icon->scaleY = kPowerupIconScale;
    return SalePopup::initWith(delegate, ZString::createWithUtf8(title.c_str()), storeText(kPowerupText),
                               storeText(kCaptionText), icon)
               ? this
               : nullptr;
}
