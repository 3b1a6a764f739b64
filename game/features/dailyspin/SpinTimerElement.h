#pragma once

#include "game/widgets/TimerElement.h"

/// The spin-to-win countdown: two units ("5h 07m") or three ("1d 01h 00m"), the leading zero dropped.
class SpinTimerElement : public TimerElement {
public:
    enum Mode : int32_t { TwoUnits = 0, ThreeUnits = 1 };

    /// Constructed, count 1, not initialised: call `init`.
    static SpinTimerElement* alloc() { return new SpinTimerElement(); }
    const char* className() const override { return "SpinTimerElement"; }
    /// Counts down from now for seconds.
    SpinTimerElement* init(TimerElementDelegate* newDelegate, int64_t font, int32_t seconds, int32_t newMode);
    ZString* formatTime() override;

    /// The text of a count in a mode, in the current language's unit names. Autoreleased.
    static ZString* formatText(int32_t seconds, int32_t mode);

    int32_t mode = TwoUnits;

private:
    using TimerElement::init;
    SpinTimerElement() = default;
    using TimerElement::initWith;
};
