/*
 * Formats prices and numbers through ICU, which works in UTF-16, and returns UTF-8. A currency
 * code travels inside the locale as a keyword, so symbol lookup and currency formatting see the
 * same currency. When ICU reports a failure the result is an empty string.
 */
#include "nxkit/platform/ios/PriceFormat.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>
#include <sstream>

namespace NX3 {

namespace {

icu::Locale priceLocale(const std::string& locale, const std::string& currencyCode)
{
    // "de_DE" with "EUR" becomes "de_DE@currency=EUR"; with no code the locale's own currency
    // applies.
    return icu::Locale(currencyCode.empty() ? locale.c_str() : (locale + "@currency=" + currencyCode).c_str());
}

std::string utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string format(const icu::NumberFormat* formatter, double value)
{
    if (!formatter)
        return {};
    icu::UnicodeString text;
    formatter->format(value, text);
    return utf8(text);
}

} // namespace

std::string currencySymbolFor(const std::string& locale, const std::string& currencyCode)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(priceLocale(locale, currencyCode), status);
    return U_SUCCESS(status) ? utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol)) : std::string();
}

std::string formatCurrency(double value, const std::string& locale, const std::string& currencyCode, const std::string& symbol)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = priceLocale(locale, currencyCode);
    std::unique_ptr<icu::NumberFormat> formatter(icu::NumberFormat::createCurrencyInstance(where, status));
    if (U_FAILURE(status))
        return {};
    // the store's symbol, which may be older than the one ICU knows
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(formatter.get());
    // An empty symbol, or a formatter that is not a DecimalFormat, keeps ICU's own symbol.
    if (decimal && !symbol.empty()) {
        // Works on a copy, as the formatter hands out its symbols read-only; the changed copy is
        // then set back.
        icu::DecimalFormatSymbols symbols(*decimal->getDecimalFormatSymbols());
        symbols.setSymbol(icu::DecimalFormatSymbols::kCurrencySymbol, icu::UnicodeString::fromUTF8(symbol));
        decimal->setDecimalFormatSymbols(symbols);
    }
    return format(formatter.get(), value);
}

std::string formatDecimal(double value, const std::string& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> formatter(icu::NumberFormat::createInstance(icu::Locale(locale.c_str()), status));
    return U_SUCCESS(status) ? format(formatter.get(), value) : std::string();
}

std::string plainNumberText(double value)
{
    std::ostringstream text;
    // The classic locale keeps the point as decimal mark and adds no grouping, whatever the global
    // locale is.
    text.imbue(std::locale::classic());
    // The stream's default precision of six significant digits applies: 1234.567 gives "1234.57".
    text << value;
    return text.str();
}

} // namespace NX3
