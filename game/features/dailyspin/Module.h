#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::dailyspin {
/// The spin button in the map's corner; no page.
void registerModule(const std::shared_ptr<NX3::Services>& services);
}
