#pragma once

#include "nxkit/ui/Popup.h"

/// The product's popup: the standard three-piece frame, a tap sound on the back key, button presses ignored while
/// it grows in (as every `Popup` does), and the shared dimming layer behind it.
class Mok2Popup : public Popup {
public:
    /// Constructed, count 1, not initialised.
    static Mok2Popup* alloc() { return new Mok2Popup(); }

    const char* className() const override { return "Mok2Popup"; }
    /// The tap sound plays for the back key whatever the back-key mode.
    bool onKeyDown(int32_t key) override;

    /// The frame of the three quads, height tall and as wide as the middle quad; named "Mok2Popup".
    virtual Mok2Popup* initWith(ResourceId top, ResourceId middle, ResourceId bottom, float height);
    /// The standard frame; swallowsTouches decides whether touches beside the frame reach the screen beneath.
    Mok2Popup* initWithDefaultFrame(bool swallowsTouches, float height);

    /// A half-black layer covering the screen wherever the popup stands, beneath the frame.
    static void addDimBackground(Popup* popup);

protected:
    Mok2Popup() = default;
};
