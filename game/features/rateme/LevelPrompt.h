#pragma once

#include <functional>

namespace mok2::rateme {

/// The level controller's side of the prompt, over the registered State (nothing
/// happens without one).

/// After every won level: owes a prompt when the level is in the configured list.
void postponePopupForWonLevel();
/// Whether a prompt should be shown now.
bool isPopupDue();
/// Shows the prompt for the current pack and level; onEnd runs when the popup is gone.
void showPopupForCurrentLevel(std::function<void()> onEnd);

} // namespace mok2::rateme
