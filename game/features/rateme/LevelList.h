#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mok2::rateme {

/// A list of level numbers as the preferences and the cloud keep it: decimal
/// numbers joined by "," without spaces. Reading skips empty pieces; a piece that
/// is no number reads as 0 and is logged.
std::vector<int32_t> readLevelList(const std::string& text);
std::string joinLevelList(const std::vector<int32_t>& levels, const char* separator = ",");

/// A base-10 number after leading blanks, clamped to 32 bits; 0 (logged) when none starts the piece.
int32_t readLevelNumber(const std::string& piece);

} // namespace mok2::rateme
