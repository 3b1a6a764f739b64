#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::rateme {
/// Config, then State, then the page "RateMe".
void registerModule(const std::shared_ptr<NX3::Services>& services);
}
