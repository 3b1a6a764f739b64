/*
 * Both checks refuse empty and overlong ids, then compare each character with fixed ASCII ranges,
 * so the locale plays no part.
 */
#include "game/video/FeederIds.h"

namespace {

bool isFeederIdCharacter(char c, bool allowDot)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || (allowDot && c == '.');
}

bool allCharactersFit(const std::string& id, bool allowDot)
{
    for (char c : id) {
        if (!isFeederIdCharacter(c, allowDot))
            return false;
    }
    return true;
}

} // namespace

namespace FeederIds {

bool isValidFeederId(const std::string& id)
{
    // Refusing a leading dot also rules out "." and ".." as file names.
    return !id.empty() && id.size() <= 128 && id[0] != '.' && allCharactersFit(id, true);
}

bool isValidVideoServiceId(const std::string& id)
{
    return !id.empty() && id.size() <= 64 && allCharactersFit(id, false);
}

} // namespace FeederIds
