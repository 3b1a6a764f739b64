#pragma once

#include <string>

namespace NX3 {

/// ICU's currency symbol for the locale and currency ("en_US", "USD" gives "$").
std::string currencySymbolFor(const std::string& locale, const std::string& currencyCode);
/// Currency style in the locale, with `symbol` standing for the currency ("$0.99", "99,00 руб.").
std::string formatCurrency(double value, const std::string& locale, const std::string& currencyCode, const std::string& symbol);
/// Decimal style in the locale ("1,99" for "de_DE").
std::string formatDecimal(double value, const std::string& locale);
/// The plain number text: "0.99".
std::string plainNumberText(double value);

} // namespace NX3
