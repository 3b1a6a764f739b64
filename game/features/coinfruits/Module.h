#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::coinfruits {
/// State (also the scene's coin-fruit records), then Configuration, then the event for the screens, then the
/// page "Coin Fruits".
void registerModule(const std::shared_ptr<NX3::Services>& services);
}
