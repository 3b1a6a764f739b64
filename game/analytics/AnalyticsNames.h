#pragma once

#include <cstdint>
#include <string>

/// The code-to-name tables of the reports. Every table has a fallback name, so
/// an unknown code never stops a report.
namespace mok2::analytics {

/// 0 "banner", 2 "video", 4 "curtain", 5 "moregames", 6 "custom", else "interstitial".
std::string adKindName(int32_t kind);
/// The ad placement; "none" outside 1 to 7.
std::string adLocationName(int32_t location);
/// Why the ad was asked for; "autoad" outside 1 to 9.
std::string adReasonName(int32_t reason);
/// Coin gain reasons; "purchase" outside 1 to 18 (0 is a store purchase).
std::string coinsGainReasonName(int32_t reason);
/// What coins pay for; "restore_energy" outside 1 to 9 (0 is the energy refill).
std::string coinsSpendItemName(int32_t item);
/// 0 "unknown" (no booster), 2 to 5 by kind, everything else "candy_rain".
std::string boosterTypeName(int32_t type);
/// Game mode 0, 1, 2 as "1", "2", "3"; else "unknown".
std::string gameModeText(int32_t mode);
/// 0 "coins", 1 "bundle", 2 "new_candy", else "unknown".
std::string productKindName(int32_t kind);
/// Sponsored object places 1 to 8; everything else is the daily gift's banner.
std::string sponsorshipPlaceName(int32_t place);
/// Level outcome: 1 "lost", 2 "restart", 3 "hint", 4 "break", else "won".
std::string levelOutcomeName(int32_t outcome);
/// 1 "autorestart", 2 "restart", else "start".
std::string levelStartReasonName(int32_t reason);
/// How a session was opened: "none", "server", "local" or "local_reengagement".
std::string pushSourceName(int32_t pushSource, int32_t pushId);

/// Rounded to hundredths, halves away from zero, always two decimals ("0.13", "2.00").
std::string formatTwoDecimals(float value);
/// A price text without its first character (the currency sign, ASCII or not), read as a
/// stream reads a float: 0 when it does not start with a number.
float priceValue(const std::string& priceText);

} // namespace mok2::analytics
