/*
 * Collects text into runs, putting off a new run after an attribute change until text is appended.
 */
#include "nxkit/text/FormattedText.h"

#include "nxkit/core/Utf8.h"

namespace NX3 {

FormattedText::FormattedText(const TextAttribute& attribute)
    : attribute(attribute)
{
}

FormattedText::FormattedText(const std::string& utf8, const TextAttribute& attribute)
    : attribute(attribute)
{
    appendText(NX::utf8ToUtf32(utf8.data(), utf8.size()));
}

void FormattedText::setAttribute(const TextAttribute& newAttribute)
{
    if (newAttribute != attribute) {
        attribute = newAttribute;
        startNewRun = true;
    }
}

TextRun& FormattedText::currentRun()
{
    if (startNewRun) {
        runs.push_back({ {}, attribute });
        startNewRun = false;
    }
    // The flag starts true, so the first call has pushed a run before back() is reached. A later
    // push may move the runs and invalidate this reference.
    return runs.back();
}

void FormattedText::append(char32_t codePoint)
{
    currentRun().text.push_back(codePoint);
}

void FormattedText::appendText(const std::u32string& text)
{
    currentRun().text.append(text);
}

} // namespace NX3
