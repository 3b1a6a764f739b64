/*
 * Cuts each version into numbers at the dots and lets the first differing pair decide.
 */
#include "game/app/VersionCompare.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

std::vector<long> versionPieces(const std::string& version)
{
    std::vector<long> pieces;
    std::stringstream in(version);
    for (std::string piece; std::getline(in, piece, '.');)
        pieces.push_back(std::strtol(piece.c_str(), nullptr, 10));
    return pieces;
}

} // namespace

// Numeric pieces make "1.9" lower than "1.10", since 9 < 10, where text order would say otherwise.
// An empty version has no pieces and is lower than a non-empty one.
bool isVersionLower(const std::string& a, const std::string& b)
{
    const std::vector<long> left = versionPieces(a);
    const std::vector<long> right = versionPieces(b);
    for (size_t i = 0; i < left.size() && i < right.size(); ++i) {
        if (left[i] != right[i])
            return left[i] < right[i];
    }
    return left.size() < right.size();
}
