/*
 * Maps each parameter to its element name and reads it from the configuration as a count or a
 * flag. Both readers get the name from the same function and treat empty text as missing, which
 * leaves the answer to the caller's default. Text that is present but unusable is handled
 * differently: the number reader falls back to the default, the flag reader answers false.
 */
#include "nxkit/bms/GameParameter.h"

#include "nxkit/bms/IConfiguration.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/RangedNumber.h"
#include "nxkit/core/StringHelpers.h"

#include <cstdlib>

namespace NX3::Bms {

std::string bmsGameParameterName(GameParameter parameter)
{
    switch (parameter) {
    case GameParameter::InterstitialsMaxPerSession:
        return "bms_game_parameter_interstitials_max_per_session";
    case GameParameter::InterstitialsMaxPerDay:
        return "bms_game_parameter_interstitials_max_per_day";
    case GameParameter::InterstitialsMaxPerWeek:
        return "bms_game_parameter_interstitials_max_per_week";
    case GameParameter::InterstitialsMaxPerMonth:
        return "bms_game_parameter_interstitials_max_per_month";
    case GameParameter::InterstitialsMaxLifetime:
        return "bms_game_parameter_interstitials_max_lifetime";
    case GameParameter::InterstitialsSessions:
        return "bms_game_parameter_interstitials_sessions";
    case GameParameter::ShowOfflineCrossPromo:
        return "bms_game_parameter_show_offline_crosspromo";
    }
    // The switch has no default label, so a compiler can warn when a new enumerator lacks a case.
    return {};
}

int32_t bmsGameParameterInt(IConfiguration& configuration, GameParameter parameter, int32_t defaultValue)
{
    const std::string name = bmsGameParameterName(parameter);
    const std::string text = configuration.gameParameter(name);
    if (text.empty()) {
        return defaultValue;
    }
    char* end = nullptr;
    // saturates past 64 bits, so a huge count is clamped like any other
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // `end` stays at the start only when no number was found, so trailing text is ignored: "5 ads"
    // gives 5, "ads" gives the default, and "-3" parses and is then clamped to 0.
    if (end == text.c_str()) {
        log(LogLevel::Warning, LogTags::Ads, "%1=\"%2\" is no number; %3 is used", name, text, defaultValue);
        return defaultValue;
    }
    // every parameter read as a number is a count of interstitials or of sessions
    return RangedNumber::clamp(value, 0, RangedNumber::kMaxCount, LogTags::Ads, name, text);
}

bool bmsGameParameterBool(IConfiguration& configuration, GameParameter parameter, bool defaultValue)
{
    const std::string text = configuration.gameParameter(bmsGameParameterName(parameter));
    if (text.empty()) {
        return defaultValue;
    }
    // Blanks are not trimmed, so " yes" counts as false even when the default is true.
    const std::string lower = StringHelpers::toLower(text, std::locale());
    return lower == "yes" || lower == "true" || lower == "1" || lower == "+";
}

} // namespace NX3::Bms
