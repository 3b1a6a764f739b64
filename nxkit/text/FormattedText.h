#pragma once

#include <string>
#include <vector>

#include "nxkit/text/TextAttribute.h"
#include "nxkit/text/TextRun.h"

namespace NX3 {

/// Text as the layout engines take it: runs in logical order, each with one attribute.
/// Consecutive text with equal attributes shares a run; an attribute change opens a run only
/// once text follows it.
struct FormattedText {
    /// No runs and an all-zero attribute: set an attribute before appending.
    FormattedText() = default;
    /// No runs, the attribute current.
    explicit FormattedText(const TextAttribute& attribute);
    /// The UTF-8 text (malformed bytes become U+FFFD) in one run with the attribute.
    FormattedText(const std::string& utf8, const TextAttribute& attribute);

    /// The attribute the next code point takes; an equal attribute changes nothing.
    void setAttribute(const TextAttribute& newAttribute);
    /// The run that receives text, opening one with the current attribute when due.
    TextRun& currentRun();
    void append(char32_t codePoint);
    /// Appends to currentRun, so an empty text still opens a run when one is due.
    void appendText(const std::u32string& text);

    std::vector<TextRun> runs;
    TextAttribute attribute;
    bool startNewRun = true;
};

} // namespace NX3
