/*
 * Turns numeric codes into the texts used in reports, and converts prices and amounts between text
 * and number. In the tables the position is the code, so entries must not be reordered and a
 * retired code needs a null in its place. Null entries and codes outside a table give that table's
 * fallback, which in many of them is also the name for code 0.
 */
#include "game/analytics/AnalyticsNames.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace mok2::analytics {

namespace {

/// names[code] for codes 0 to count - 1 whose entry is not null; else the fallback.
template <size_t N>
std::string lookUp(const char* const (&names)[N], int32_t code, const char* fallback)
{
    // The range is checked before the entry is read. N comes from the array itself, so a longer
    // table needs no change here.
    if (code < 0 || static_cast<size_t>(code) >= N || names[code] == nullptr)
        return fallback;
    return names[code];
}

} // namespace

std::string adKindName(int32_t kind)
{
    // Codes 1 and 3 are gaps and give "interstitial", as do negative codes and those from 7 up.
    static const char* const names[] = {"banner", nullptr, "video", nullptr, "curtain", "moregames", "custom"};
    return lookUp(names, kind, "interstitial");
}

std::string adLocationName(int32_t location)
{
    static const char* const names[] = {nullptr, "mmenu", "levwonscr", "map", "pausemenu", "between_levels",
        "energy_popup", "cartoonsel"};
    return lookUp(names, location, "none");
}

std::string adReasonName(int32_t reason)
{
    static const char* const names[] = {nullptr, "spinner", "cartoons", "hints", "coins_stand", "energy",
        "open_gates", "coins_popup", "after_load", "player"};
    return lookUp(names, reason, "autoad");
}

std::string coinsGainReasonName(int32_t reason)
{
    static const char* const names[] = {nullptr, "special_offer", "level_bonus", "coin_fruits_bonus", "map_chest",
        "map_cartoon", "map_coins_stand", "achievement", "local_reengagement", "mission", "daily_gift", "spinner",
        "tutorial", "free_hints", "sponsorship", "debug", "samsung_gift", "amazon_gift", "tier2_gift"};
    return lookUp(names, reason, "purchase");
}

std::string coinsSpendItemName(int32_t item)
{
    static const char* const names[] = {nullptr, "main_gates", "side_gates", "hat", "trace", "candy", "hints",
        "balloons", "bombs", "teleports"};
    return lookUp(names, item, "restore_energy");
}

std::string boosterTypeName(int32_t type)
{
    // Here 0 has a name of its own and 1 is the gap: 1 gives "candy_rain", and so does 6 or more.
    static const char* const names[] = {"unknown", nullptr, "balloons", "hints", "teleports", "bombs"};
    return lookUp(names, type, "candy_rain");
}

std::string gameModeText(int32_t mode)
{
    // The texts count from 1, so mode 0 gives "1", in step with the level report's mode plus one.
    static const char* const names[] = {"1", "2", "3"};
    return lookUp(names, mode, "unknown");
}

std::string productKindName(int32_t kind)
{
    static const char* const names[] = {"coins", "bundle", "new_candy"};
    return lookUp(names, kind, "unknown");
}

std::string sponsorshipPlaceName(int32_t place)
{
    static const char* const names[] = {nullptr, "daily_gift_reward", "shop_banner", "shop_gift", "mission_banner",
        "mission_popup", "mission_complete", "hero_map", "hat"};
    return lookUp(names, place, "daily_gift_banner");
}

std::string levelOutcomeName(int32_t outcome)
{
    // Outcome 0 gives "won" through the fallback; so does an unknown code such as 5.
    static const char* const names[] = {nullptr, "lost", "restart", "hint", "break"};
    return lookUp(names, outcome, "won");
}

std::string levelStartReasonName(int32_t reason)
{
    static const char* const names[] = {nullptr, "autorestart", "restart"};
    return lookUp(names, reason, "start");
}

std::string pushSourceName(int32_t pushSource, int32_t pushId)
{
    if (pushSource == 2)
        return "server";
    // The id matters for source 1 alone: 42 gives "local_reengagement", 44 gives "local".
    if (pushSource == 1)
        return pushId >= 41 && pushId <= 43 ? "local_reengagement" : "local";
    return "none";
}

std::string formatTwoDecimals(float value)
{
    // Halves round away from zero: 0.125 becomes 12.5, then 13, and prints as "0.13".
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    // Large enough for the widest finite float: a minus sign, 39 digits, the point, two decimals
    // and the end mark take 44 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    return text;
}

float priceValue(const std::string& priceText)
{
    if (priceText.empty())
        return 0.0f;
    // the sign is one character, which may take several UTF-8 bytes
    size_t start = 1;
    // UTF-8 continuation bytes have 10 as their top two bits. In "€1.99" the sign takes three
    // bytes, so start moves from 1 to 3 and "1.99" is left. The first character is dropped
    // whatever it is, so the text must begin with the sign.
    while (start < priceText.size() && (static_cast<unsigned char>(priceText[start]) & 0xC0) == 0x80)
        ++start;
    std::istringstream in(priceText.substr(start));
    float value = 0.0f;
    // Text with no number after the sign gives 0, the same as empty text, so callers cannot tell
    // these from a price of zero.
    if (!(in >> value))
        return 0.0f;
    return value;
}

} // namespace mok2::analytics
