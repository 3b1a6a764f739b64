#pragma once

#include <cstdint>

class Popup;

/// Told about a popup's buttons and its end. Not owned: the owner sets it
/// after init and clears it before it goes away.
class PopupDelegate {
public:
    virtual ~PopupDelegate() = default;
    /// The popup has finished hiding; it is removed at its parent's next update.
    virtual void popupDismissed(Popup* popup) { (void)popup; }
    /// The close button or the back key was used.
    virtual void popupCloseButtonPressed(Popup* popup) { (void)popup; }
    /// Any other button of the popup.
    virtual void popupCustomButtonPressed(Popup* popup, int32_t buttonId) = 0;
};
