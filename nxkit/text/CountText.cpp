/*
 * Puts a count into a pattern, through ICU when it contains a brace and through plain formatting
 * otherwise or when ICU fails.
 */
#include "nxkit/text/CountText.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/PlaceholderFormat.h"

#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/msgfmt.h>
#include <unicode/unistr.h>

namespace NX3 {

std::string formatCount(const std::string& pattern, int64_t count, const std::string& locale)
{
    if (pattern.find('{') == std::string::npos)
        return NX::formatString(pattern, count);
    UErrorCode status = U_ZERO_ERROR;
    const icu::MessageFormat message(icu::UnicodeString::fromUTF8(pattern), icu::Locale(locale.c_str()), status);
    // The only argument, so patterns refer to it as 0: "{0} stars" with 5 gives "5 stars".
    const icu::Formattable argument(static_cast<int64_t>(count));
    icu::UnicodeString formatted;
    icu::FieldPosition position;
    if (U_SUCCESS(status))
        message.format(&argument, 1, formatted, position, status);
    // Catches both a pattern that failed to parse, where format was skipped, and a failure while
    // formatting.
    if (U_FAILURE(status)) {
        log(LogLevel::Warning, "Text", "Count text \"%1\" refused: %2", pattern, u_errorName(status));
        return NX::formatString(pattern, count);
    }
    std::string text;
    formatted.toUTF8String(text);
    return text;
}

} // namespace NX3
