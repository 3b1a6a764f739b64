#pragma once

#include <cstdint>
#include <string>

namespace Events {

/// Where and why an ad was shown. Types: 0 the bottom banner (its location is its placement), 1 an ad-network
/// static interstitial, 2 an ad-network video, 3 a banner-management interstitial, 4 the menu curtain, 5 more
/// games, 6 custom. Locations: 0 none, 1 main menu, 2 level-won screen, 3 map, 4 pause menu, 5 between levels,
/// 6 energy popup, 7 cartoon selection. Reasons: 0 automatic, 1 spinner, 2 cartoons, 3 hints, 4 coins stand,
/// 5 energy, 6 open gates, 7 coins popup, 8 after load, 9 asked for by the player.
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

/// A link inside the game was followed ("lk:hints" and the like), e.g. from a banner's creative.
struct OpenInternalLink {
    std::string link;
};

} // namespace Events
