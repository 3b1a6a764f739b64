#pragma once

#include <functional>
#include <memory>

class BaseElement;

namespace mok2::personaloffer {
class Product;
}

/// The running personal offer's card in the special-offers list; the offer's feature registers it. Without it the
/// list shows the regular offers.
class PersonalOfferCard {
public:
    virtual ~PersonalOfferCard() = default;
    /// The product's card, autoreleased and not yet placed; a press on it calls `buy`.
    virtual BaseElement* create(const std::shared_ptr<mok2::personaloffer::Product>& product,
                                std::function<void()> buy) = 0;
};
