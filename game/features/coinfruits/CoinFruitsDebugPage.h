#pragma once

#include <memory>

namespace mok::debugmenu {
class Menu;
}
namespace mok2::coinfruits {
class Configuration;
class State;
} // namespace mok2::coinfruits

namespace mok2 {

/// "Coin Fruits": the configuration on two sub-pages, the two popups on demand
/// and the popup status reset. Its lines hold the Configuration, its reset holds the State.
void addCoinFruitsDebugPage(mok::debugmenu::Menu& menu, const std::shared_ptr<coinfruits::Configuration>& configuration,
                            const std::shared_ptr<coinfruits::State>& state);

} // namespace mok2
