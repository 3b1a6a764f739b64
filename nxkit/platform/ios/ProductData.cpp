/*
 * Holds a store product's texts with manual reference counts and produces its price texts. The
 * setters share one retain-and-replace helper, and `dealloc` gives the references back. Prices
 * come out in two ways: a ready text that may be respelled for the interface language, or a number
 * formatted from the store record.
 */
#include "nxkit/platform/ios/ProductData.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/PriceFormat.h"


namespace {

const char kRubleSuffix[] = "руб.";
// Counted in characters, not bytes: the suffix takes 7 bytes in UTF-8.
constexpr int32_t kRubleSuffixLength = 4;

void setString(ZString*& slot, ZString* value)
{
    // Retained before the old value is released, so setting the same string again cannot free it
    // in between.
    if (value)
        value->retain();
    zReleaseAndSet(slot, value);
}

bool interfaceIsRussian()
{
    // No preferences, or no stored locale, counts as not Russian.
    if (!Preferences::instance)
        return false;
    ZString* locale = Preferences::instance->getStringForKey(Preferences::localeKey(), nullptr);
    return locale && locale->getUtf8String() == "ru";
}

} // namespace

ProductData* ProductData::create()
{
    auto* product = (new ProductData())->init();
    // The caller has to retain the product to keep it beyond the current autorelease pool.
    product->autorelease();
    return product;
}

ProductData* ProductData::init()
{
    ZObject::init();
    return this;
}

void ProductData::dealloc()
{
    for (ZString** slot : {&productId, &title, &description, &localizedPrice, &priceString, &currencyCode})
        zReleaseAndSet(*slot, static_cast<ZString*>(nullptr));
    storeProduct.reset();
    ZObject::dealloc();
}

void ProductData::setProductId(ZString* value) { setString(productId, value); }
void ProductData::setTitle(ZString* value) { setString(title, value); }
void ProductData::setDescription(ZString* value) { setString(description, value); }
void ProductData::setLocalizedPrice(ZString* value) { setString(localizedPrice, value); }
void ProductData::setPriceString(ZString* value) { setString(priceString, value); }
void ProductData::setCurrencyCode(ZString* value) { setString(currencyCode, value); }

ZString* ProductData::getLocalizedPrice()
{
    ZString* suffix = ZString::createWithUtf8(kRubleSuffix);
    if (localizedPrice && localizedPrice->hasSuffix(suffix) && !interfaceIsRussian()) {
        // "99,00 руб." has 10 characters, so the first 6 stay and the result is "99,00 rub". The
        // stored text then no longer ends in the suffix, so later calls return it as it is, even
        // after a switch to Russian.
        ZString* stem = localizedPrice->substringToIndex(localizedPrice->length() - kRubleSuffixLength);
        setLocalizedPrice(ZString::concat(stem, std::string("rub")));
    }
    return localizedPrice;
}

ZString* ProductData::formatPrice(double value) const
{
    if (!storeProduct || !storeProduct->priceLocale)
        return ZString::createWithUtf8("");
    const std::string& locale = *storeProduct->priceLocale;
    const std::string& code = storeProduct->currencyCode;
    // The store's symbol wins; ICU's is only asked for when the store gave none.
    const std::string symbol = storeProduct->currencySymbol.empty() ? NX3::currencySymbolFor(locale, code) : storeProduct->currencySymbol;
    if (value < 0.0)
        value = price;
    if (symbol == "$" || symbol == kRubleSuffix)
        return ZString::createWithStdString(NX3::formatCurrency(value, locale, code, symbol));
    // For other symbols the code stands in front: 1.99 in "de_DE" with "EUR" gives "EUR 1,99".
    return ZString::createWithStdString(code + " " + NX3::formatDecimal(value, locale));
}
