#pragma once

#include <cstdint>
#include <functional>

class ButtonDelegate;
class Popup;
class View;

/// The debug screen as the menu that opens it and its popup showcase see it, never its controller.
namespace DebugScreen {

/// The showcase's ids run from 1 to this.
constexpr int32_t kShowcaseEntries = 55;
/// The showcase's entry `id` built as in play for the debug screen (the popups' button delegate), or null when
/// the entry shows nothing (or shows itself).
using ShowcaseBuilder = std::function<Popup*(ButtonDelegate* screen, int32_t id)>;

/// Autoreleased, not initialised.
View* create();
/// The popups live above the debug screen, so start-up installs their builder; until then no entry builds
/// anything.
void setShowcaseBuilder(ShowcaseBuilder builder);

} // namespace DebugScreen
