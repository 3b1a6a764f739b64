#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One sector's reward on the spin-to-win wheel.
struct SpinToWinReward {
    /// The reward type codes (1 coins, 2 balloons, 3 teleports, 4 bombs, 5 hints, 6 store item).
    int32_t type = 0;
    int32_t count = 0;
    /// Item name without the bundle prefix ("hat2") for a store item; empty otherwise.
    std::string itemName;
    /// 1 for the two top prizes (the special reward and 500 coins): their own win sound.
    int32_t bigWin = 0;

    bool operator==(const SpinToWinReward& other) const
    {
        return type == other.type && count == other.count && itemName == other.itemName && bigWin == other.bigWin;
    }
};

/// The eight sectors in wheel order, sector 0 the current special reward.
std::vector<SpinToWinReward> makeSpinToWinRewards();
/// The stored special reward; a new one is rolled when none is stored or the stored item is owned.
SpinToWinReward getSpinToWinSpecialReward();
/// Picks an unowned candidate item (1000 coins when all are owned) and stores it at once.
void rollSpinToWinSpecialReward();
/// The stored form "type_count_item_bigWin"; 1000 coins for text that names no type.
SpinToWinReward readSpinToWinSpecialReward(const std::string& text);
std::string writeSpinToWinSpecialReward(const SpinToWinReward& reward);
