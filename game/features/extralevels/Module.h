#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::extralevels {
/// The Manager with its two events, the event's place on the map, then the page "Extra Levels Event".
void registerModule(const std::shared_ptr<NX3::Services>& services);
}
