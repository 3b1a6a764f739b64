#pragma once

#include <memory>

namespace NX3 {
class Services;
}

// The product's feature modules, each registered by its own initialiser: its
// services first, then its page of the developer menu. The product registration
// runs them in a fixed order, the debug menu before every page.

namespace mok2 {
/// The developer menu with the product's delegate.
void initializeDebugMenu(const std::shared_ptr<NX3::Services>& services);
/// The delayed-analytics manager with the product's delegate.
void initializeDelayedAnalytics(const std::shared_ptr<NX3::Services>& services);
} // namespace mok2
