#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <functional>
#include <memory>
#include <set>

class Button;

/// Two-state switch of two stacked buttons; only one is enabled at a time
/// and a click on it swaps them. In its second state exactly when the second
/// button is enabled.
class ToggleButton : public BaseElement, public ButtonDelegate {
public:
    using ToggleHandler = std::shared_ptr<std::function<void(ToggleButton*)>>;

    /// Constructed, count 1, not initialised.
    static ToggleButton* alloc();

    const char* className() const override { return "ToggleButton"; }

    /// From its own buttons (ids 0 and 1): toggles, then reports the click.
    void onButtonPressed(int32_t id) override;
    virtual ToggleButton* initWithElements(BaseElement* up1, BaseElement* down1, BaseElement* up2,
                                           BaseElement* down2, int32_t id);
    virtual void setTouchAreaIncrease(float left, float right, float top, float bottom);
    /// Flips the enabled state of each of the two buttons.
    virtual void toggle();
    virtual bool isToggled();

    /// The same handle twice is kept once.
    void addToggleHandler(const ToggleHandler& handler) { toggleHandlers.insert(handler); }

    /// Not owned.
    ButtonDelegate* delegate = nullptr;
    int32_t buttonId = 0;
    /// Children 0 and 1.
    Button* firstButton = nullptr;
    Button* secondButton = nullptr;
    std::set<ToggleHandler> toggleHandlers;
};
