#pragma once

#include "nxkit/ui/Button.h"

#include <cstdint>

class ButtonDelegate;
class ZString;

/// A button of a coloured rectangle with a centred caption in the big font;
/// the pressed state is darker. Autoreleased.
Button* createCaptionButton(ZString* caption, int32_t buttonId, ButtonDelegate* delegate);
/// The same on the second caption background (blue).
Button* createCaptionButtonAlt(ZString* caption, int32_t buttonId, ButtonDelegate* delegate);
