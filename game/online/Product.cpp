/*
 * Defines the personal offers and grants their contents, whether bought or restored. The products
 * hold only fixed data: prices in coins and hints and the active flag come from the Config
 * service, and the purchased flag lives in the preferences. Every grant ends up in
 * grantOfferContents, which that flag limits to one run per offer. The store reaches it through
 * the hook set by installStoreGrants, which has to run before the store delivers an offer.
 */
#include "game/online/Product.h"

#include "game/economy/InAppHelper.h"
#include "game/online/Config.h"
#include "game/online/PersonalOfferEvents.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/AdsDisabled.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"

namespace mok2::personaloffer {

namespace {

/// The highest item number of each customization kind the catalogue may hold.
constexpr int32_t kMaxItemNumber = 16;
constexpr int32_t kGainPurchase = 1;

// Looked up on each call, so a changed configuration shows at once. Without a Config service the
// answer is a default-built OfferConfig.
OfferConfig offerOf(const Product& product)
{
    const auto config = NX3::Services::instance()->get<Config>();
    return config ? config->getOffer(product.getId()) : OfferConfig();
}

/// The kind's item in use (other than the offer's) goes back to owned, the offer's comes into use.
void putInUse(const char* kind, ZString* item)
{
    // With hat3 in use and an offer for hat8, the loop returns hat3 to owned and the last line
    // selects hat8. An item numbered above the limit would not be visited and would stay selected
    // beside the new one.
    for (int32_t number = 1; number <= kMaxItemNumber; ++number) {
        ZString* other = PurchaseHelper::makeItemId((kind + std::to_string(number)).c_str());
        if (PurchaseHelper::getAmount(other) == PurchaseHelper::Selected && !other->isEqualToString(item))
            PurchaseHelper::setState(other, PurchaseHelper::Owned, false);
    }
    PurchaseHelper::setState(item, PurchaseHelper::Selected, true);
}

// Returned by reference so the setter can replace the pointer; it is null until setCurrentProduct
// is first called.
std::shared_ptr<Product>& runningProduct()
{
    static std::shared_ptr<Product> product;
    return product;
}

} // namespace

Product::Product(std::string id, std::string title, OfferItems items, PopupQuads quads)
    : id(std::move(id))
    , title(std::move(title))
    , items(items)
    , quads(quads)
{
}

std::string Product::getStoreProductId() const
{
    return PurchaseHelper::makeItemId(getId().c_str())->getUtf8String();
}

void Product::grant(bool restore)
{
    // The item names pass through makeItemId just as putInUse builds its own ids, which is what
    // lets the two be compared as strings.
    grantOfferContents(*this, PurchaseHelper::makeItemId(items.hat), PurchaseHelper::makeItemId(items.candySkin),
                       PurchaseHelper::makeItemId(items.fingerTrace), restore);
}

BackToSchoolProduct::BackToSchoolProduct()
    : Product("school", "BACK TO SCHOOL OFFER", {"hat8", "candyskin8", "fingertrace8"}, noPopupQuads())
{
}

GubboBirthdayProduct::GubboBirthdayProduct()
    : Product("birthday", "GUBBO BIRTHDAY OFFER", {"hat9", "candyskin9", "fingertrace9"}, noPopupQuads())
{
}

EasterProduct::EasterProduct()
    : Product("easter", "EASTER OFFER", {"hat7", "candyskin7", "fingertrace7"}, noPopupQuads())
{
}

PopupQuads noPopupQuads()
{
    PopupQuads quads;
    quads.fill(-1);
    return quads;
}

OfferDescription describeProduct(const Product& product)
{
    return {product.getStoreProductId(), product.getId(), product.getTitle()};
}

// Builds new objects on every call, so products must be matched by id, not by pointer. An offer
// left out of this list is neither found by its store id nor written to the cloud entry.
std::vector<std::shared_ptr<Product>> allProducts()
{
    return {std::make_shared<BackToSchoolProduct>(), std::make_shared<GubboBirthdayProduct>(),
            std::make_shared<EasterProduct>()};
}

std::shared_ptr<Product> currentProduct()
{
    return runningProduct();
}

void setCurrentProduct(std::shared_ptr<Product> product)
{
    runningProduct() = std::move(product);
}

bool isOfferActive(const Product& product)
{
    return offerOf(product).active;
}

std::string purchasedKey(const Product& product)
{
    // The id "school" gives PREFS_PERSONAL_OFFER_school_PURCHASED. The cloud entry uses the same
    // key, so changing a product's id would make an earlier purchase look unmade.
    return "PREFS_PERSONAL_OFFER_" + product.getId() + "_PURCHASED";
}

bool isOfferPurchased(const Product& product)
{
    return readPrefsBool(ZString::createWithStdString(purchasedKey(product)));
}

bool isOfferAvailable(const Product& product)
{
    return isOfferActive(product) && !isOfferPurchased(product);
}

void markOfferPurchased(const Product& product)
{
    writePrefsBool(ZString::createWithStdString(purchasedKey(product)), true);
}

// Clears only the flag. Items, coins and hints already granted stay, and the next grant runs in
// full again.
void clearOfferPurchased(const Product& product)
{
    writePrefsBool(ZString::createWithStdString(purchasedKey(product)), false);
}

int32_t getOfferCoins(const Product& product)
{
    return offerOf(product).coins;
}

int32_t getOfferHints(const Product& product)
{
    return offerOf(product).hints;
}

void grantOfferContents(const Product& product, ZString* hat, ZString* candySkin, ZString* fingerTrace, bool restore)
{
    // A second grant of the same offer, for example from the cloud and then from the store, stops
    // here before anything is added twice.
    if (isOfferPurchased(product))
        return;
    NX3::getEventBus()->post(Events::AdsDisabled{});
    EnergyHelper::grantUnlimitedEnergy();
    if (restore) {
        for (ZString* item : {hat, candySkin, fingerTrace}) {
            // An item already owned or in use keeps its state, so a restore does not change what
            // the player is wearing.
            if (PurchaseHelper::getAmount(item) == PurchaseHelper::NotOwned)
                PurchaseHelper::setState(item, PurchaseHelper::Owned, true);
        }
        markOfferPurchased(product);
        // Leaves before the coins, the hints and the purchase event, which belong to a real
        // purchase only.
        return;
    }
    addCoins(getOfferCoins(product), kGainPurchase, kPaidCoins);
    PurchaseHelper::addAmount(PurchaseHelper::makeItemId("hints"), getOfferHints(product), kGainPurchase, true);
    putInUse("hat", hat);
    putInUse("candyskin", candySkin);
    putInUse("fingertrace", fingerTrace);
    // Set before the event goes out, so a listener that asks isOfferAvailable already gets false.
    markOfferPurchased(product);
    NX3::getEventBus()->post(events::PersonalOfferPurchased{describeProduct(product)});
}

bool grantOfferByStoreId(const std::string& storeProductId, bool restore)
{
    for (const auto& product : allProducts()) {
        if (product->getStoreProductId() == storeProductId) {
            product->grant(restore);
            // True means the id matched a product, even when the grant itself did nothing because
            // the offer was already purchased.
            return true;
        }
    }
    return false;
}

void installStoreGrants()
{
    InAppHelper::grantPersonalOffer = [](ZString* productId, bool restore) {
        // The result is dropped, so a store id that matches no offer is passed over silently.
        grantOfferByStoreId(productId->getUtf8String(), restore);
    };
}

} // namespace mok2::personaloffer
