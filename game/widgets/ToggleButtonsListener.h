#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZObject.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <cstdint>

class ToggleButton;

/// Makes toggle buttons behave as tabs: a pressed button turns the others
/// off and the group's delegate hears its id. It never turns a button on:
/// pressing the button that is on leaves the group with none on. The owner
/// keeps the listener while its buttons can be pressed.
class ToggleButtonsListener : public ZObject, public ButtonDelegate {
public:
    const char* className() const override { return "ToggleButtonsListener"; }
    void dealloc() override;

    /// Not retained; may be null.
    virtual ToggleButtonsListener* initWithDelegate(ButtonDelegate* newDelegate);
    /// The buttons' reaction: they have already switched themselves.
    void onButtonPressed(int32_t id) override;
    /// Becomes the button's delegate and keeps it in the group (twice when added twice).
    void addButton(ToggleButton* button);

    ButtonDelegate* delegate = nullptr;
    /// Owned; the group in the order of addition.
    ZArray<ToggleButton>* buttons = nullptr;
    /// The last pressed button; not retained.
    ToggleButton* selected = nullptr;
};
