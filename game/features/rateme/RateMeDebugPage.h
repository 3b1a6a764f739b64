#pragma once

#include <memory>

namespace mok::debugmenu {
class Menu;
}
namespace mok2::rateme {
class State;
}

namespace mok2 {

/// "RateMe": the State's five lines, the popup with every answer logged, and a
/// reset of the popup history. The reset holds the State.
void addRateMeDebugPage(mok::debugmenu::Menu& menu, const std::shared_ptr<rateme::State>& state);

} // namespace mok2
