#pragma once

#include "game/shell/CoppaEvents.h"
#include "game/shell/view/Mok2View.h"
#include "nxkit/ui/ButtonDelegate.h"

class Button;
class Image;
class Rollbar;

/// Child 1 of the root: the age question before the first real screen. The
/// OK button stays dim until the roller was moved to 1 or more; a confirmed
/// age is stored, announced, and the screen deactivates.
class CoppaController : public Mok2View, public ButtonDelegate {
public:
    static constexpr int32_t kOkButton = 0;
    static constexpr int32_t kPrivacyButton = 1;
    static constexpr float kDimAlpha = 0.3f;

    /// Autoreleased, not initialised.
    static CoppaController* create();

    const char* className() const override { return "CoppaController"; }
    void update(float delta) override;
    View* initWithParent(View* parent) override;
    void onDeactivated() override;
    void onButtonPressed(int32_t buttonId) override;

    /// Shakes the hint and turns the roller back.
    void rejectInput();

    Button* getOkButton() const { return okButton; }
    Rollbar* getRoller() const { return roller; }
    Image* getHint() const { return hint; }

private:
    void playTapSound();
    bool onBackKey();

    Button* okButton = nullptr;
    Rollbar* roller = nullptr;
    Image* hint = nullptr;
};
