#pragma once

#include <cstdint>
#include <string>

namespace Events {

/// Where and why an ad was shown. Types: 0 the bottom banner (its location is its placement), 4 the menu curtain;
/// curtain locations: 1 main menu, 4 pause menu; reasons: 0 automatic, 9 asked for by the player.
struct AdsContext {
    int32_t type = 0;
    int32_t location = 0;
    int32_t reason = 0;
    bool rewarded = false;
    /// The banner-management banner shown, in decimal; empty for none.
    std::string bannerId;
    /// 0 no banner-management banner, 1 cross-promotion, 2 sponsorship, 3 other.
    int32_t bannerKind = 3;

    /// The banner fields do not take part.
    bool operator==(const AdsContext& other) const
    {
        return type == other.type && location == other.location && reason == other.reason &&
               rewarded == other.rewarded;
    }
};

/// An ad was on screen.
struct AdsAdWatched : AdsContext {};

/// The player pressed an ad.
struct AdsAdPressed : AdsContext {};

} // namespace Events
