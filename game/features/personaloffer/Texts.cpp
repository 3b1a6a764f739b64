/*
 * Produces the price and savings texts of an offer from the store's product data, looked up by
 * store id on each call. Every function has a result for the case that the store has no data yet.
 */
#include "game/features/personaloffer/Texts.h"

#include "game/economy/InAppHelper.h"
#include "game/online/Config.h"
#include "game/online/Product.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ProductData.h"
#include "nxkit/text/TextResources.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace mok2::personaloffer {

namespace {

constexpr int32_t kSavingsString = 547;

ProductData* storeDataOf(const Product& product)
{
    return InAppHelper::instance()->getProductData(ZString::createWithStdString(product.getStoreProductId()));
}

} // namespace

double getSavedAmount(const Product& product)
{
    ProductData* data = storeDataOf(product);
    if (!data)
        return 0.0;
    const auto config = NX3::Services::instance()->get<Config>();
    // The clamp keeps the divisor below at 1 or more: a configured 100 would otherwise divide by
    // zero. Without a Config the saving is 80.
    const double saving = std::clamp<double>(config ? config->getOffer(product.getId()).savingInPercents : 80.0, 1.0, 99.0);
    // At a price of 4.99 and a saving of 80 this is 4.99 × 80 / 20 = 19.96, rounded to 20, so the
    // result is 20.99.
    return std::round(data->price * saving / (100.0 - saving)) + 0.99;
}

ZString* getSavingsText(const Product& product)
{
    ProductData* data = storeDataOf(product);
    ZString* amount = data ? data->formatPrice(getSavedAmount(product)) : nullptr;
    ZString* pattern = TextResources::findString(ResourceId(STR_MENU, kSavingsString));
    // Without a pattern the caption is the bare amount.
    std::string text = pattern ? pattern->getUtf8String() : "%1";
    const size_t at = text.find("%1");
    // Only the first %1 is replaced; without store data it is removed, so the placeholder does not
    // reach the screen.
    if (at != std::string::npos)
        text.replace(at, 2, amount ? amount->getUtf8String() : "");
    return ZString::createWithStdString(text);
}

ZString* getPriceText(const Product& product)
{
    ZString* id = ZString::createWithStdString(product.getStoreProductId());
    if (ProductData* data = InAppHelper::instance()->getProductData(id)) {
        ZString* price = data->getLocalizedPrice();
        // An empty localized price counts as none and falls through to the default.
        if (price && price->length() > 0)
            return price;
    }
    return InAppHelper::getDefaultPrice(id);
}

} // namespace mok2::personaloffer
