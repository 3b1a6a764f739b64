/*
 * Turns comma-joined level numbers into a vector and back. Reading splits the text at commas and
 * hands each non-empty piece to the number reader, so a bad piece costs only its own entry.
 */
#include "game/features/rateme/LevelList.h"

#include "nxkit/core/Log.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace mok2::rateme {

int32_t readLevelNumber(const std::string& piece)
{
    const char* begin = piece.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin) {
        NX3::log(NX3::LogLevel::Error, "RateMe", "'%1' is no number, read as 0.", piece);
        return 0;
    }
    // Overflow needs no separate test: strtoll then returns LLONG_MAX or LLONG_MIN, which these
    // bounds clamp as well. "3000000000" gives 2147483647, and "8abc" gives 8 because reading
    // stops at the first non-digit.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::vector<int32_t> readLevelList(const std::string& text)
{
    std::vector<int32_t> levels;
    std::istringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
        if (!piece.empty())
            levels.push_back(readLevelNumber(piece));
    }
    return levels;
}

std::string joinLevelList(const std::vector<int32_t>& levels, const char* separator)
{
    std::string text;
    for (const int32_t level : levels) {
        if (!text.empty())
            text += separator;
        text += std::to_string(level);
    }
    return text;
}

} // namespace mok2::rateme
