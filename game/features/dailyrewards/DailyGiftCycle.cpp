/*
 * Keeps the daily gift's place in its cycle and the cycle's rewards in the preferences. Day 0
 * rolls and stores all the rewards, the later days load them by key, and takeGift moves the day
 * on, back to 0 after the last.
 */
#include "game/features/dailyrewards/DailyGiftCycle.h"

#include "game/online/DailySpinFtpConfig.h"
#include "game/online/OnlinePrefs.h"
#include "nxkit/core/Log.h"

#include <string>

namespace {

const char kDailyGiftDayKey[] = "DAILY_SPIN_DAY";

std::string dailyGiftRewardKey(int32_t day)
{
    return "daily_spin_day_" + std::to_string(day);
}

} // namespace

namespace DailyGiftCycle {

int32_t readDay()
{
    const int32_t day = OnlinePrefs::getInt(kDailyGiftDayKey, 0);
    if (day >= 0 && day < kDays)
        return day;
    NX3::log(NX3::LogLevel::Warning, "DailyGift", "Stored day %1 is outside 0 to 4; a new cycle begins", day);
    return 0;
}

std::vector<Rewards::Result> rewardsForDay(int32_t day, const DailySpinFtpConfig& section)
{
    std::vector<Rewards::Result> rewards;
    for (int32_t i = 0; i < kDays; ++i) {
        if (day == 0) {
            // Each call on day 0 rolls again and overwrites the stored rewards, so the later days
            // show the result of the latest roll.
            rewards.push_back(section.rollForDay(i));
            saveReward(rewards.back(), dailyGiftRewardKey(i));
        } else {
            rewards.push_back(loadReward(dailyGiftRewardKey(i)));
        }
    }
    return rewards;
}

void takeGift(DailySpinFtpConfig& section)
{
    section.markTicketUsed();
    const int32_t day = readDay();
    // Day 2 becomes 3 and day 4 becomes 0. Reading through readDay means an out-of-range stored
    // value counts as 0 and so becomes 1.
    OnlinePrefs::setInt(kDailyGiftDayKey, day == kDays - 1 ? 0 : day + 1, true);
}

} // namespace DailyGiftCycle
