#pragma once

#include "nxkit/text/Text.h"

#include <functional>
#include <string>

/// A `Text` the player edits: a touch on it takes the focus, a touch elsewhere
/// that reaches it gives the focus up, and while focused it takes the
/// platform's text input (typed characters, the backspace key). One element
/// holds the focus at a time. Main thread only.
class EditableText : public Text {
public:
    /// Pooled; the font is a loaded font resource's number.
    static EditableText* createWithFontAndString(int64_t font, ZString* string);

    const char* className() const override { return "EditableText"; }
    void dealloc() override;
    bool onTouchDown(const NX::Touch& touch) override;

    /// Taking the focus takes it from the element that had it.
    void setFocused(bool focused);
    bool isFocused() const { return focusedText == this; }
    /// Appended at the end of the string.
    void insertText(const std::string& utf8);
    /// Drops the last character, all of its bytes.
    void deleteBackward();

    /// The element that has the focus, or null.
    static EditableText* getFocused() { return focusedText; }
    /// The platform's typed text, for the focused element; false when none has the focus.
    static bool receiveText(const std::string& utf8);
    /// The platform's backspace key, for the focused element; false when none has the focus.
    static bool receiveBackspace();
    /// Installed by the platform: its text input runs only while an element has the focus.
    static inline std::function<void(bool)> textInputSwitch;

private:
    static inline EditableText* focusedText = nullptr;
};
