#pragma once

#include <cstdint>
#include <string>

/// The feeder's names of the banner types and locations that key every banner
/// system ("type_location").

/// Empty for an id outside the table.
std::string bannerTypeName(int32_t typeId);
/// Whole-string match; an unknown name counts as the interstitial type (1).
int32_t bannerTypeIdOfName(const std::string& name);
/// Empty for an id outside the table.
std::string bannerLocationName(int32_t locationId);
