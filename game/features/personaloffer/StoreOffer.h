#pragma once

#include "game/store/RunningPersonalOffer.h"
#include "game/store/screen/PersonalOfferCard.h"

namespace mok2::personaloffer {

/// The running offer as the store sees it: on sale while active and not bought, shown as the offer's content.
class StoreOffer : public RunningPersonalOffer, public PersonalOfferCard {
public:
    bool isOnSale() const override;
    BaseElement* create(const std::shared_ptr<Product>& product, std::function<void()> buy) override;
};

} // namespace mok2::personaloffer
