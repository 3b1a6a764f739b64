#pragma once

#include "nxkit/ui/ViewTransitionInterface.h"

class ViewTransitionDelegate;

/// Switches on the first update after `start`, drawing the from view until then.
class LegacyImmediateTransition : public ViewTransitionInterface {
public:
    /// Autoreleased, not yet done (so active).
    static LegacyImmediateTransition* create(ViewTransitionDelegate* delegate);
    /// For subclasses.
    LegacyImmediateTransition* initWithDelegate(ViewTransitionDelegate* newDelegate);

    const char* className() const override { return "LegacyImmediateTransition"; }
    void start(View* newFrom, View* newTo) override;
    bool isActive() override { return !done; }
    void update(float delta) override;
    void draw() override;

    /// The switch has been performed.
    bool done = false;
    View* to = nullptr;
    View* from = nullptr;
    ViewTransitionDelegate* delegate = nullptr;
};
