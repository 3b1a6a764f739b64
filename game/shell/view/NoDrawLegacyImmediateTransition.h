#pragma once

#include "nxkit/ui/LegacyImmediateTransition.h"

/// The one-update switch of a nested screen path: the frame of the switch
/// draws neither the old nor the new child.
class NoDrawLegacyImmediateTransition : public LegacyImmediateTransition {
public:
    /// Autoreleased.
    static NoDrawLegacyImmediateTransition* create(ViewTransitionDelegate* delegate);

    const char* className() const override { return "NoDrawLegacyImmediateTransition"; }
    void draw() override {}
};
