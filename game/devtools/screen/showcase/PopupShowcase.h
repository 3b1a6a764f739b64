#pragma once

#include <cstdint>

class ButtonDelegate;
class Popup;

/// The popups of the debug screen's showcase, built as in play with test data. They live in the menus, the map,
/// the level and the store, all above the debug screen, so start-up installs the builder on it.
namespace PopupShowcase {

/// The showcase entry `id` (1 to 55) for the debug screen: the popup for it to show, or null when the entry shows
/// nothing or shows a popup of its own.
Popup* buildEntry(ButtonDelegate* screen, int32_t id);
/// Makes `buildEntry` the debug screen's showcase builder.
void install();
/// The alternating entries back to their first variant.
void resetAlternations();

} // namespace PopupShowcase
