#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace mok2::personaloffer {

class Product;

/// What the offer events carry of a product.
struct ProductDescription {
    std::string storeId;
    std::string id;
    std::string title;
};

ProductDescription describeProduct(const Product& product);

namespace events {

/// An offer was shown; the store's special offers screen is placement 1.
struct PersonalOfferShown {
    ProductDescription product;
    int32_t placement = 0;
};

/// An offer was bought.
struct PersonalOfferPurchased {
    ProductDescription product;
};

} // namespace events

} // namespace mok2::personaloffer
