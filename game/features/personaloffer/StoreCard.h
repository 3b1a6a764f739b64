#pragma once

#include "game/store/screen/PersonalOfferCard.h"

namespace mok2::personaloffer {

/// The offer's content as the store's special-offers card.
class StoreCard : public PersonalOfferCard {
public:
    BaseElement* create(const std::shared_ptr<Product>& product, std::function<void()> buy) override;
};

} // namespace mok2::personaloffer
