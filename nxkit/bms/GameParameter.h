#pragma once

#include <cstdint>
#include <string>

namespace NX3::Bms {

class IConfiguration;

/// The feeder's game parameters the framework reads.
enum class GameParameter : int32_t {
    InterstitialsMaxPerSession = 0,
    InterstitialsMaxPerDay = 1,
    InterstitialsMaxPerWeek = 2,
    InterstitialsMaxPerMonth = 3,
    InterstitialsMaxLifetime = 4,
    InterstitialsSessions = 5,
    ShowOfflineCrossPromo = 6,
};

/// The element name of the parameter; empty for a value outside the enumeration.
std::string bmsGameParameterName(GameParameter parameter);
/// The default when the parameter is missing or no number (with a line); a count, clamped into
/// 0..RangedNumber::kMaxCount with a line.
int32_t bmsGameParameterInt(IConfiguration& configuration, GameParameter parameter, int32_t defaultValue);
/// "yes", "true", "1" or "+" in any letter case are true, any other text false;
/// the default when the parameter is missing.
bool bmsGameParameterBool(IConfiguration& configuration, GameParameter parameter, bool defaultValue);

} // namespace NX3::Bms
