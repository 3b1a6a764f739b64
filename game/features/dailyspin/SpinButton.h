#pragma once

#include "nxkit/ui/Button.h"

/// The map's daily-spin button. Until the daily rewards land it is a plain, invisible button of the round
/// buttons' size: a press reaches the delegate with its id, and nothing else happens.
class SpinButton : public Button {
public:
    /// Constructed, count 1, not initialised.
    static SpinButton* alloc() { return new SpinButton(); }

    const char* className() const override { return "SpinButton"; }
    /// The delegate is stored, not retained (may be null); null when the button cannot be made.
    SpinButton* init(ButtonDelegate* newDelegate, int32_t id);

private:
    SpinButton() = default;
};
