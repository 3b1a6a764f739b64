#pragma once

#include "nxkit/ui/ViewTransitionInterface.h"

class ViewTransitionDelegate;

/// The default of every view: the whole switch happens inside `start`.
class ImmediateTransition : public ViewTransitionInterface {
public:
    /// Autoreleased.
    static ImmediateTransition* create(ViewTransitionDelegate* delegate);

    const char* className() const override { return "ImmediateTransition"; }
    /// started, left, entered, finished, in this order.
    void start(View* from, View* to) override;
    bool isActive() override { return false; }
    void update(float) override {}
    void draw() override {}

    ViewTransitionDelegate* delegate = nullptr;
};
