#pragma once

#include "game/shell/view/AppLifecycleListener.h"
#include "game/shell/view/Mok2View.h"
#include "nxkit/core/RGBAColor.h"

/// A screen not built yet: its colour over the whole screen and its class
/// name in the middle; a tap switches to the next screen when it has one.
/// Registered as a life-cycle listener while it is the active screen.
class ColourScreen : public Mok2View, public AppLifecycleListener {
public:
    /// tapTarget: the child index a tap switches to, -1 for none.
    ColourScreen* initWithColour(View* parent, RGBAColor colour, int32_t tapTarget);

    /// Unregisters: a screen still active when the application ends is never deactivated.
    void dealloc() override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    void onActivated() override;
    void onDeactivated() override;
    void onAppResumed() override {}

    RGBAColor getColour() const { return colour; }

private:
    RGBAColor colour;
    int32_t tapTarget = -1;
    bool pressed = false;
};
