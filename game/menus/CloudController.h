#pragma once

#include "game/shell/view/Mok2View.h"
#include "nxkit/ui/ButtonDelegate.h"

/// The progress screen's cloud switch: turning cloud save on restores the cloud progress at once (merged with the
/// local one); turning it off lets the menu's cloud prompt show again.
class CloudController : public Mok2View, public ButtonDelegate {
public:
    enum Button : int32_t { TurnOn = 0, TurnOff = 1, Back = 2 };

    /// Autoreleased, not initialised.
    static CloudController* create();

    const char* className() const override { return "CloudController"; }
    bool onKeyDown(int32_t key) override;
    View* initWithParent(View* parent) override;
    void onButtonPressed(int32_t buttonId) override;

private:
    void onAccess(bool granted);
};
