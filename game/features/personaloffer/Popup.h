#pragma once

#include "game/features/common/FeaturePopup.h"

#include <memory>

namespace mok2::personaloffer {

class Product;

/// The offer popup of one product.
class Popup : public FeaturePopup {
public:
    /// Constructed; the caller owns the one reference.
    static Popup* alloc();
    /// Keeps the product and builds the content from it.
    static Popup* init(Popup* popup, std::shared_ptr<Product> product);

    const char* className() const override { return "PersonalOfferPopup"; }
    const std::shared_ptr<Product>& getProduct() const { return product; }

private:
    std::shared_ptr<Product> product;
};

} // namespace mok2::personaloffer
