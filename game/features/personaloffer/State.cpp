#include "game/features/personaloffer/State.h"

#include "game/features/personaloffer/Product.h"

namespace mok2::personaloffer {

bool State::shouldShowPopup() const
{
    const auto product = currentProduct();
    return product && isOfferAvailable(*product);
}

} // namespace mok2::personaloffer
