#pragma once

#include <cstdint>
#include <ostream>

namespace nxad {

/// What the level flow reports to the ad logic.
enum class AdEvent : int32_t {
    GameLost = 0,
    GameRestarted = 1,
    GameWon = 2,
    SkipLevel = 3,
    NewSession = 4,
    None = 5,
};

/// What the ad logic chose; the values below 3 start a full-screen ad.
enum class AdAction : int32_t {
    ShowStatic = 0,
    ShowVideo = 1,
    ShowCrossPromo = 2,
    ShowChallengeInviteScreen = 3,
    ShowChallengeEndedScreen = 4,
    PreloadAds = 5,
    None = 6,
};

/// The name as written in log lines; a value outside the enumeration writes nothing.
std::ostream& operator<<(std::ostream& out, AdEvent event);
std::ostream& operator<<(std::ostream& out, AdAction action);

} // namespace nxad
