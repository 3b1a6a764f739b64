#pragma once

#include <cstdint>

class ZString;

namespace ZNative::ApplicationFunctionality {

/// Hears the answer to a system alert.
class SystemPopupDelegate {
public:
    virtual ~SystemPopupDelegate() = default;
    virtual void onTextEntered(ZString* text) = 0;
    virtual void onTextInputCancelled() = 0;
    /// True unless the cancel button was pressed.
    virtual void onButtonPressed(bool ok) = 0;
    /// Judges each edit of the text field when the presenter asks for a custom check.
    virtual bool shouldChangeCharacters(ZString* current, ZString* replacement, int32_t location, int32_t length)
    {
        (void)current;
        (void)replacement;
        (void)location;
        (void)length;
        return true;
    }
};

} // namespace ZNative::ApplicationFunctionality
