#include "nxkit/bms/GameParameter.h"

#include "nxkit/bms/IConfiguration.h"
#include "nxkit/core/StringHelpers.h"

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
    return {};
}

int32_t bmsGameParameterInt(IConfiguration& configuration, GameParameter parameter, int32_t defaultValue)
{
    const std::string text = configuration.gameParameter(bmsGameParameterName(parameter));
    if (text.empty()) {
        return defaultValue;
    }
    return StringHelpers::toInt(text, defaultValue);
}

bool bmsGameParameterBool(IConfiguration& configuration, GameParameter parameter, bool defaultValue)
{
    const std::string text = configuration.gameParameter(bmsGameParameterName(parameter));
    if (text.empty()) {
        return defaultValue;
    }
    const std::string lower = StringHelpers::toLower(text, std::locale());
    return lower == "yes" || lower == "true" || lower == "1" || lower == "+";
}

} // namespace NX3::Bms
