/*
 * Writes ad events and actions as text by using the enumeration value as an index, so each table
 * must keep its enumeration's order.
 */
#include "nxad/AdEvent.h"

namespace nxad {

std::ostream& operator<<(std::ostream& out, AdEvent event)
{
    static const char* const names[] = {"GameLost", "GameRestarted", "GameWon", "SkipLevel", "NewSession", "None"};
    // Unsigned, so one comparison rejects negatives too: -1 becomes 4294967295, far above the 6
    // names.
    const auto index = static_cast<uint32_t>(event);
    if (index < std::size(names)) {
        out << names[index];
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, AdAction action)
{
    static const char* const names[] = {"ShowStatic", "ShowVideo", "ShowCrossPromo", "ShowChallengeInviteScreen",
        "ShowChallengeEndedScreen", "PreloadAds", "None"};
    const auto index = static_cast<uint32_t>(action);
    if (index < std::size(names)) {
        out << names[index];
    }
    return out;
}

} // namespace nxad
