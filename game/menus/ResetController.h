#pragma once

#include "game/shell/view/Mok2View.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <functional>

/// The progress screen's reset: two warnings, a button that resets the progress only after it was held for three
/// seconds and released on it, a cancel button and the back button.
class ResetController : public Mok2View, public ButtonDelegate {
public:
    enum Button : int32_t { Confirm = 0, Cancel = 1, Back = 2 };
    static constexpr float kHoldSeconds = 3.0f;

    /// Autoreleased, not initialised.
    static ResetController* create();
    /// Recomputes the local achievements from the progress left after a reset.
    static inline std::function<void()> refreshLocalAchievements;

    const char* className() const override { return "ResetController"; }
    bool onKeyDown(int32_t key) override;
    View* initWithParent(View* parent) override;
    void onButtonPressed(int32_t buttonId) override;

    /// The whole view: background, the column of title, explanation, confirm and cancel, the back button.
    void createResetView();
};
