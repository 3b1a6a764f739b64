#pragma once

#include "nxkit/ui/BaseElement.h"

/// The developer-mode overlay: the whole screen darkened, and a scrolled column with the ad
/// networks' debug panel, buttons that show the video and the static interstitial, and
/// "Crash Application". A tap anywhere outside the column's controls closes it.
class SecretDebugElement : public BaseElement {
public:
    /// One layout exists; the mode changes nothing.
    enum class Mode { Default };

    /// Autoreleased.
    static SecretDebugElement* create();

    SecretDebugElement* init() override { return initWithMode(Mode::Default); }
    virtual SecretDebugElement* initWithMode(Mode mode);
    const char* className() const override { return "SecretDebugElement"; }
};
