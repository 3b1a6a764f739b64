/*
 * Routes typed text and backspaces to the one element held in a shared focus pointer. Touches move
 * that pointer through setFocused, which also turns the platform's input on or off, and both edits
 * rebuild the whole string through setString.
 */
#include "nxkit/text/EditableText.h"

namespace {

std::string utf8Of(ZString* string)
{
    // An element without a string edits like one with an empty string.
    return string ? string->getUtf8String() : std::string();
}

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void switchTextInput(bool on)
{
    if (EditableText::textInputSwitch)
        EditableText::textInputSwitch(on);
}

} // namespace

EditableText* EditableText::createWithFontAndString(int64_t font, ZString* string)
{
    auto* text = new EditableText();
    text->autorelease();
    text->initWithFontAndString(font, string);
    return text;
}

void EditableText::dealloc()
{
    // Clears the shared pointer while this element still exists; otherwise the next typed text
    // would go to a destroyed object.
    setFocused(false);
    Text::dealloc();
}

bool EditableText::onTouchDown(const NX::Touch& touch)
{
    // the other fingers of a multi-touch leave the focus where it is
    if (touch.id != 0 && !hasFlag(FLAG_ALL_TOUCHES))
        return false;
    const bool inside = containsPoint(touch.x, touch.y);
    setFocused(inside);
    return inside;
}

void EditableText::setFocused(bool focused)
{
    // Also keeps an unfocused element from clearing another element's focus.
    if (focused == isFocused())
        return;
    const bool inputWasOn = focusedText != nullptr;
    focusedText = focused ? this : nullptr;
    // a focus passed from one element to another keeps the input running
    if (inputWasOn != (focusedText != nullptr))
        switchTextInput(focusedText != nullptr);
}

void EditableText::insertText(const std::string& utf8)
{
    setString(ZString::createWithStdString(utf8Of(getString()) + utf8));
}

void EditableText::deleteBackward()
{
    std::string text = utf8Of(getString());
    if (text.empty())
        return;
    // Steps back over continuation bytes to the lead byte: for "aé" (61 C3 A9) end goes from 2 to
    // 1, and erasing from there leaves "a".
    size_t end = text.size() - 1;
    while (end > 0 && isContinuationByte(text[end]))
        --end;
    text.erase(end);
    setString(ZString::createWithStdString(text));
}

bool EditableText::receiveText(const std::string& utf8)
{
    if (!focusedText)
        return false;
    focusedText->insertText(utf8);
    return true;
}

bool EditableText::receiveBackspace()
{
    if (!focusedText)
        return false;
    focusedText->deleteBackward();
    return true;
}
