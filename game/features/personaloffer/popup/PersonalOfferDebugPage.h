#pragma once

#include <memory>
#include <vector>

namespace mok::debugmenu {
class Menu;
}
namespace mok2::personaloffer {
class Product;
class State;
} // namespace mok2::personaloffer

namespace mok2 {

/// "Personal Offer": whether the popup is due, one sub-page per product (active,
/// bought, and its popup when it has the panel artwork) and a reset of every
/// purchase. The due line holds the State, each sub-page its product.
void addPersonalOfferDebugPage(mok::debugmenu::Menu& menu, const std::shared_ptr<personaloffer::State>& state,
                               const std::vector<std::shared_ptr<personaloffer::Product>>& products);

} // namespace mok2
