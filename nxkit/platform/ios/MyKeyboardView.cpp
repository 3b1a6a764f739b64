/*
 * Applies edits to the text once the delegate has agreed, and passes selection changes on without
 * storing them.
 */
#include "nxkit/platform/ios/MyKeyboardView.h"

#include "nxkit/core/ZString.h"

#include <algorithm>

bool MyKeyboardView::replaceCharacters(ZRange range, ZString* replacement)
{
    const std::u32string added = replacement ? replacement->getText() : std::u32string();
    if (added == U"\n") {
        if (m_delegate)
            m_delegate->onReturnPressed();
        return false;
    }
    // The delegate is asked with the range as given, before clamping; a null replacement reaches
    // it as an empty string, meaning a deletion.
    if (!m_delegate || !m_delegate->shouldChangeText(replacement ? replacement : ZString::createWithUtf8(""), range))
        return false;
    const auto size = static_cast<int32_t>(m_text.size());
    // The location goes first because the length depends on it: in a text of 5, location 3 with
    // length 10 becomes 3 and 2.
    const int32_t location = std::clamp(range.location, 0, size);
    const int32_t length = std::clamp(range.length, 0, size - location);
    m_text.replace(static_cast<size_t>(location), static_cast<size_t>(length), added);
    m_delegate->onTextChanged(ZString::createWithUtf32(m_text.c_str(), static_cast<int32_t>(m_text.size())));
    return true;
}

void MyKeyboardView::setSelection(ZRange selection)
{
    if (m_delegate && selection.location >= 0 && selection.location <= static_cast<int32_t>(m_text.size()))
        m_delegate->onSelectionChanged(selection);
}
