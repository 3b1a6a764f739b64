#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::customization {
/// Manager, then Configuration (also the store's seasonal content); no page.
void registerModule(const std::shared_ptr<NX3::Services>& services);
}
