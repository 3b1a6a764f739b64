#pragma once

#include <cstdint>

class ButtonDelegate;
class SpinButton;

/// The daily-spin button in the usable screen's bottom-right corner, one and a tenth of its width left of the
/// corner so that it stands beside the store button. Autoreleased.
SpinButton* createSpinButton(int32_t id, ButtonDelegate* delegate);
