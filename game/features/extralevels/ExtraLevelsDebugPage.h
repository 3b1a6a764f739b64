#pragma once

#include <memory>

namespace mok::debugmenu {
class Menu;
}
namespace mok2::extralevels {
class Manager;
}

namespace mok2 {

/// "Extra Levels Event": every event's configuration, the current event's
/// progress and buttons that complete its levels or reset all events. Its
/// lines and buttons hold the manager.
void addExtraLevelsDebugPage(mok::debugmenu::Menu& menu, const std::shared_ptr<extralevels::Manager>& manager);

} // namespace mok2
