#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::dailyrewards {
/// The daily gift and the daily spin for the screens; no page.
void registerModule(const std::shared_ptr<NX3::Services>& services);
}
