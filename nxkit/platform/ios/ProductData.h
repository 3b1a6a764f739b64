#pragma once

#include "nxkit/core/ZObject.h"
#include "nxkit/platform/host/StoreBackend.h"

#include <optional>

class ZString;

/// One store product as the economy sees it. The string fields are owned references.
class ProductData : public ZObject {
public:
    /// Autoreleased, empty.
    static ProductData* create();

    ProductData* init() override;
    void dealloc() override;
    const char* className() const override { return "ProductData"; }

    /// `localizedPrice` after the ruble rule: a text ending in "руб." reads "rub" unless
    /// the interface language ("PREFS_LOCALE") is "ru"; the respelling is kept.
    ZString* getLocalizedPrice();
    /// The price text in this product's price locale: currency style for "$" and
    /// "руб.", else the currency code, a space and the decimal number. A negative
    /// price means the product's own. Empty without a store product or price locale.
    ZString* formatPrice(double price) const;

    void setProductId(ZString* value);
    void setTitle(ZString* value);
    void setDescription(ZString* value);
    void setLocalizedPrice(ZString* value);
    void setPriceString(ZString* value);
    void setCurrencyCode(ZString* value);

    int32_t amount = 0;
    double price = 0.0;
    ZString* productId = nullptr;
    ZString* title = nullptr;
    ZString* description = nullptr;
    ZString* localizedPrice = nullptr;
    ZString* priceString = nullptr;
    ZString* currencyCode = nullptr;
    /// The store's own record; empty for products of the default catalogue.
    std::optional<NX3::Host::StoreProduct> storeProduct;
};
