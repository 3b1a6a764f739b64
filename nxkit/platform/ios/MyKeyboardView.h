#pragma once

#include "nxkit/core/ZRange.h"

#include <string>

class ZString;

/// The off-screen text view that keyboard input goes into: it keeps the text and
/// the selection and asks its delegate about every edit. The host's key events
/// (or a test) drive it through `replaceCharacters` and `setSelection`. Main thread only.
class MyKeyboardView {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onTextChanged(ZString* text) = 0;
        virtual bool shouldChangeText(ZString* replacement, ZRange range) = 0;
        virtual void onReturnPressed() = 0;
        virtual void onSelectionChanged(ZRange selection) = 0;
    };

    explicit MyKeyboardView(Delegate* delegate) : m_delegate(delegate) {}

    /// "\n" presses return and is refused; other edits go ahead when the delegate
    /// agrees (never without one), and then it hears the whole text. A range
    /// outside the text is clamped to it.
    bool replaceCharacters(ZRange range, ZString* replacement);
    /// Reported when the selection starts inside the text or at its end.
    void setSelection(ZRange selection);

    const std::u32string& text() const { return m_text; }
    /// No autocorrection, smart quotes, dashes or insert-delete: the view changes nothing typed.
    bool canBecomeFirstResponder() const { return true; }
    int32_t keyboardType = 0;

private:
    Delegate* m_delegate = nullptr;
    std::u32string m_text;
};
