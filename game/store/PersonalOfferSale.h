#pragma once

#include <functional>

namespace mok2::personaloffer {

/// Whether the running personal offer is on sale now (active, not bought): it then takes the store's whole
/// special-offers list. The offers' owner sets it with the running offer; empty while none runs.
inline std::function<bool()> runningOfferOnSale;

} // namespace mok2::personaloffer
