#pragma once

#include "nxkit/ui/Popup.h"

#include <cstdint>

/// The short full-screen announcement of the power-up just started; removes itself when it has played.
class PowerupPopup : public Popup {
public:
    /// Constructed, count 1, not initialised.
    static PowerupPopup* alloc() { return new PowerupPopup(); }

    const char* className() const override { return "PowerupPopup"; }

    /// Kinds 1 candy rain to 5 bombs play their announcement; any other plays nothing.
    PowerupPopup* initWith(int32_t kind);
    void timelineFinished(Timeline* timeline) override;

    BaseElement* getAnimation() const { return animation; }
    /// The announcement's timeline of a kind, -1 for none.
    static int32_t timelineOfKind(int32_t kind);

private:
    PowerupPopup() = default;
    BaseElement* animation = nullptr;
};
