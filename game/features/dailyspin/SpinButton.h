#pragma once

#include "game/widgets/ButtonWithBadge.h"
#include "game/widgets/TimerElement.h"
#include "nxkit/ui/ButtonDelegate.h"

class SpinTimerElement;
struct SpinToWinConfig;

/// Whether the wheel was not Ready at the last refresh of any spin button; the badge follows it.
inline bool spinToWinSpinNotReady = true;

/// The map's spin-to-win button: the spin icon, a "!" badge while a spin can be bought, a countdown while the
/// wheel is locked. Presses go to the owner's delegate with the button id.
class SpinButton : public ButtonWithBadge, public ButtonDelegate, public TimerElementDelegate {
public:
    /// Constructed, count 1, not initialised.
    static SpinButton* alloc() { return new SpinButton(); }

    const char* className() const override { return "SpinButton"; }
    /// The delegate is stored, not retained (may be null).
    SpinButton* init(ButtonDelegate* newDelegate, int32_t id);
    /// The countdown is marked for removal and the badge follows the current state; the next `refreshTimer`
    /// shows a new countdown.
    void refresh();
    void refreshBadge();
    void refreshTimer();

    void onButtonPressed(int32_t id) override;
    void timerFinished(TimerElement* finished) override;

    /// The countdown shown, a child; null when none.
    SpinTimerElement* getTimer() const { return timer; }

private:
    SpinButton() = default;

    ButtonDelegate* delegate = nullptr;
    const SpinToWinConfig* config = nullptr;
    SpinTimerElement* timer = nullptr;
};
