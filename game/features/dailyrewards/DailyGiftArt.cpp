/*
 * Maps each of the daily gift's animations to its element file and lists the parts built from
 * them. The two functions are tied by the animation value: a part's clips are numbered within the
 * file that dailyGiftArtResource returns for its animation. The list is built on the first call
 * and shared by later ones.
 */
#include "game/features/dailyrewards/DailyGiftArt.h"

#include "nxbuild_generated/ResourceDefinitions.h"

// Three animations share the candy gift file and are told apart by their clips alone. A value
// outside the enum falls through the switch to -1.
int64_t dailyGiftArtResource(DailyGiftAnimation animation)
{
    switch (animation) {
    case DailyGiftAnimation::Main:
        return FL_DAILY_SPIN_FTP;
    case DailyGiftAnimation::Gift:
        return FL_DAILY_SPIN_FTP_DAYS;
    case DailyGiftAnimation::ClaimButton:
    case DailyGiftAnimation::ChestReward:
    case DailyGiftAnimation::BonusPanel:
        return FL_DAILY_SPIN_CANDY_GIFT;
    case DailyGiftAnimation::SponsorMain:
        return FL_DAILY_SPIN_CUSTOMIZABLE;
    case DailyGiftAnimation::SponsorGift:
        return FL_DAILY_SPIN_CUSTOMIZABLE_DAYS;
    }
    return -1;
}

namespace {

/// The intro with its idle loop, and the gift object, of each of the five days.
void addDailyGiftDayParts(DailyGiftAnimation animation, std::vector<DailyGiftArtPart>& parts)
{
    // Three clips per day, split over two parts: day 2 gives {6, 7} and {8}. These parts fill no
    // named children.
    for (int32_t day = 0; day < 5; ++day) {
        parts.push_back({animation, {3 * day, 3 * day + 1}, {}});
        parts.push_back({animation, {3 * day + 2}, {}});
    }
}

} // namespace

// The reference stays valid for the life of the program. The 13 rows written out and two parts for
// each of five days, added for two animations, make 33.
const std::vector<DailyGiftArtPart>& dailyGiftArtParts()
{
    static const std::vector<DailyGiftArtPart> parts = [] {
        using A = DailyGiftAnimation;
        std::vector<DailyGiftArtPart> rows = {
            {A::Main, {0}, {"_daily_reward_title"}},
            {A::Main, {1, 2, 3, 4}, {"collected", "_day"}},
            {A::Main, {13, 7, 9, 11, 5}, {"_gift_number"}},
            {A::Main, {14, 8, 10, 12, 6}, {"_gift_icons_position"}},
            {A::Main, {22, 24, 21, 25}, {"_day"}},
            {A::Main, {26}, {"_icon_fall"}},
            {A::Main, {30, 31}, {"_coins_icon"}},
            {A::ClaimButton, {2, 4, 5}, {}},
            {A::ChestReward, {3}, {"_big_gift_icon", "number_side_r"}},
            {A::BonusPanel, {0, 1}, {"_text", "_marker", "_sweets_marker"}},
            {A::SponsorMain, {0}, {"_head"}},
            {A::SponsorMain, {1, 2, 3, 4}, {"_collected", "_day_1", "_day_1_selected"}},
            {A::SponsorMain, {5}, {"_banner"}},
        };
        addDailyGiftDayParts(A::Gift, rows);
        addDailyGiftDayParts(A::SponsorGift, rows);
        return rows;
    }();
    return parts;
}
