#pragma once

#include <cstdint>
#include <vector>

/// The daily gift's animations; the built-in art and the sponsor's share the numbering of parts and timelines.
enum class DailyGiftAnimation : int32_t {
    /// head 0, day cell 1-4, decorations 5-14, chest cell 21/22/24/25, falling reward 26, coin holder 30/31
    Main,
    /// per day d: intro 3d, idle loop 3d + 1, gift object 3d + 2
    Gift,
    ClaimButton,
    ChestReward,
    BonusPanel,
    /// head 0, day cell 1-4, banner 5
    SponsorMain,
    SponsorGift,
};

/// One part of an animation the gift builds: the clips whose layers make it and the named children it fills.
struct DailyGiftArtPart {
    DailyGiftAnimation animation;
    std::vector<int32_t> clips;
    std::vector<const char*> names;
};

/// The element file that holds the animation.
int64_t dailyGiftArtResource(DailyGiftAnimation animation);
/// Every part the gift builds, by animation.
const std::vector<DailyGiftArtPart>& dailyGiftArtParts();
