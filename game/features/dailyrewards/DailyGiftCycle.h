#pragma once

#include "game/online/Rewards.h"

#include <cstdint>
#include <vector>

class DailySpinFtpConfig;

/// The five-day gift cycle kept in the preferences: the day to show next ("DAILY_SPIN_DAY") and the cycle's
/// five rewards ("daily_spin_day_0" to "daily_spin_day_4"). Main thread.
namespace DailyGiftCycle {

inline constexpr int32_t kDays = 5;

/// The day to show next; a stored day outside 0 to 4 reads as 0 (a new cycle), logged.
int32_t readDay();
/// The cycle's five rewards: on day 0 a new roll through the section, stored at once; later days the stored ones.
std::vector<Rewards::Result> rewardsForDay(int32_t day, const DailySpinFtpConfig& section);
/// The gift was taken: the section keeps its ticket and the day moves on, written to the store at once, so a kill
/// before the screen closes neither shows the day again nor pays it twice.
void takeGift(DailySpinFtpConfig& section);

} // namespace DailyGiftCycle
