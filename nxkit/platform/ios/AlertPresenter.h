#pragma once

#include "nxkit/core/ZObject.h"
#include "nxkit/core/ZRange.h"
#include "nxkit/platform/ios/SystemPopupDelegate.h"

#include <cstdint>

class ZString;

/// Shows one system alert (`NX3::Host::nativeAlerts`) and reports the answer to its
/// delegate. While the alert is up a process-wide list owns the presenter, so the
/// caller may let go of it right after showing. Main thread only.
class AlertPresenter : public ZObject {
public:
    using Delegate = ZNative::ApplicationFunctionality::SystemPopupDelegate;

    /// Autoreleased.
    static AlertPresenter* create();
    AlertPresenter* init() override;
    void dealloc() override;
    const char* className() const override { return "AlertPresenter"; }

    /// A message with the one button "OK" (the cancel button).
    void showPopupWithTitle(ZString* title, ZString* description, Delegate* delegate);
    void showOKCancelWithTitle(ZString* title, ZString* description, ZString* ok, ZString* cancel, Delegate* delegate);
    /// Buttons cancel 0 and OK 1, or only OK 0 when no cancel title is set.
    void showTextInputWithTitle(ZString* title, ZString* description, Delegate* delegate);
    void showTextInputWithTitle(ZString* title, ZString* description, ZString* hint, Delegate* delegate);
    /// Closes every alert on screen without telling the delegates.
    static void hideAllAlerts();
    /// How many alerts are on screen.
    static int32_t shownCount();

    /// The edit check of the text field: would replacing `range` of `current` by
    /// `replacement` be allowed?
    bool shouldChangeCharacters(ZString* current, ZRange range, ZString* replacement);

    void setAllowedCharacters(ZString* characters);
    void setOkButtonStr(ZString* title);
    void setCancelButtonStr(ZString* title);

    bool useCustomCheck = false;
    /// 0 or less: no limit.
    int32_t maxLength = 0;
    /// Characters that may be typed; null: no character rule.
    ZString* allowedCharacters = nullptr;
    int32_t keyboardType = 0;
    ZString* okButtonStr = nullptr;
    ZString* cancelButtonStr = nullptr;

private:
    void showTextInput(ZString* title, ZString* description, ZString* hint, Delegate* delegate);
    void showAlertView(ZString* title, ZString* description, ZString* hint, bool textInput);
    void clickedButtonAtIndex(int32_t index, ZString* typed);
    /// The field's text after typing the scripted text into the empty field.
    ZString* typeIntoEmptyField(ZString* typed);

    Delegate* m_delegate = nullptr;
    int32_t m_okButtonId = 0;
    int32_t m_cancelButtonId = -1;
    bool m_textInput = false;
    int64_t m_alert = 0;
};

namespace ZNative {

/// A message alert with "OK" and no one to tell.
void showAlert(ZString* title, ZString* description);

} // namespace ZNative
