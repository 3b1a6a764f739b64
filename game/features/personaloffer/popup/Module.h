#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::personaloffer {
/// Config, then State, the store's offer and the map's entry offer, then the page "Personal Offer".
void registerModule(const std::shared_ptr<NX3::Services>& services);
}
