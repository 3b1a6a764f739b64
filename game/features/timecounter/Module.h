#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::timecounter {
/// The foreground time counter; the last step of the product registration.
void registerModule(const std::shared_ptr<NX3::Services>& services);
}
