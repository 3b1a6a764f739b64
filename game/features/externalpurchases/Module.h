#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::externalpurchases {
/// The Supervisor, then the empty page "InApp Status".
void registerModule(const std::shared_ptr<NX3::Services>& services);
}
