#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/ToggleButton.h"

#include <cstdint>

/// A two-state toggle whose state buttons are the product's animated buttons.
class AnimatedToggleButton : public ToggleButton {
public:
    /// Backgrounds of the state buttons.
    enum Kind : int32_t { Short = 0, Round = 1 };

    /// Constructed, count 1, not initialised.
    static AnimatedToggleButton* alloc();

    const char* className() const override { return "AnimatedToggleButton"; }
    /// State 0 shows offContent, state 1 onContent, each on an animated button of the kind's
    /// background; starts in state 0. Another kind keeps the state buttons already stored.
    AnimatedToggleButton* initWith(int32_t kind, BaseElement* offContent, BaseElement* onContent, int32_t id);
};

/// The icon in state 0 and, in state 1, dimmed under the disable mark, on short backgrounds. Autoreleased.
AnimatedToggleButton* createShortToggleButton(ResourceId icon, int32_t id, ButtonDelegate* delegate);
/// The same on round backgrounds.
AnimatedToggleButton* createRoundToggleButton(ResourceId icon, int32_t id, ButtonDelegate* delegate);
