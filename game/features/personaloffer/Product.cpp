/*
 * Defines the seasonal offers, decides whether one is on sale and grants a paid one. The server
 * configuration says whether an offer is active, while a saved preference per offer id says
 * whether it is purchased; an offer is available when the first holds and the second does not. A
 * store purchase enters through the callback that installStoreGrants sets, is matched by store id
 * and ends in Product::grant. The running product and the list of grants live in function statics,
 * so they last only as long as the process.
 */
#include "game/features/personaloffer/Product.h"

#include "game/economy/InAppHelper.h"
#include "game/economy/PurchaseHelper.h"
#include "game/features/personaloffer/Config.h"
#include "game/features/personaloffer/Events.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"

namespace mok2::personaloffer {

namespace {

// Part of the saved data: for "easter" the key is PREFS_PERSONAL_OFFER_easter_PURCHASED, so a
// changed id or format loses the marks already stored.
ZString* purchasedKey(const Product& product)
{
    return ZString::createWithStdString("PREFS_PERSONAL_OFFER_" + product.getId() + "_PURCHASED");
}

PopupQuads noArtwork()
{
    PopupQuads quads;
    quads.fill(-1);
    return quads;
}

} // namespace

Product::Product(std::string id, std::string title, PopupQuads quads)
    : id(std::move(id))
    , title(std::move(title))
    , quads(quads)
{
}

std::string Product::getStoreProductId() const
{
    return PurchaseHelper::makeItemId(id.c_str())->getUtf8String();
}

void Product::grant(bool restoreOnly)
{
    // A repeated delivery of the same purchase stops here, so it adds no second record and posts
    // no second event.
    if (isOfferPurchased(*this))
        return;
    // The mark is saved before the event is posted, so a subscriber that asks isOfferPurchased
    // gets true.
    writePrefsBool(purchasedKey(*this), true);
    recordedGrants().push_back({id, restoreOnly});
    // A restore marks and records the offer but posts no event, so it is not reported as a new
    // purchase.
    if (!restoreOnly)
        NX3::getEventBus()->post(events::PersonalOfferPurchased{describeProduct(*this)});
}

ProductDescription describeProduct(const Product& product)
{
    return {product.getStoreProductId(), product.getId(), product.getTitle()};
}

std::vector<GrantRecord>& recordedGrants()
{
    static std::vector<GrantRecord> grants;
    return grants;
}

// Each call makes new objects, so compare products by id and not by pointer.
std::vector<std::shared_ptr<Product>> allProducts()
{
    return {std::make_shared<Product>("school", "BACK TO SCHOOL OFFER", noArtwork()),
            std::make_shared<Product>("birthday", "GUBBO BIRTHDAY OFFER", noArtwork()),
            std::make_shared<Product>("easter", "EASTER OFFER", noArtwork())};
}

namespace {

// Null until setCurrentProduct is first called.
std::shared_ptr<Product>& runningProduct()
{
    static std::shared_ptr<Product> product;
    return product;
}

} // namespace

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
    // Without a registered Config no offer counts as active.
    const auto config = NX3::Services::instance()->get<Config>();
    return config && config->entryFor(product.getId()).active;
}

bool isOfferPurchased(const Product& product)
{
    return readPrefsBool(purchasedKey(product));
}

bool isOfferAvailable(const Product& product)
{
    return isOfferActive(product) && !isOfferPurchased(product);
}

void clearOfferPurchased(const Product& product)
{
    writePrefsBool(purchasedKey(product), false);
}

bool grantOfferByStoreId(const std::string& storeProductId, bool restoreOnly)
{
    for (const auto& product : allProducts()) {
        if (product->getStoreProductId() == storeProductId) {
            product->grant(restoreOnly);
            // True means that the id matched, even when grant did nothing because the offer was
            // already purchased.
            return true;
        }
    }
    return false;
}

void installStoreGrants()
{
    InAppHelper::grantPersonalOffer = [](ZString* productId, bool restoreOnly) {
        grantOfferByStoreId(productId->getUtf8String(), restoreOnly);
    };
}

} // namespace mok2::personaloffer
