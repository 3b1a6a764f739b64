#pragma once

#include "game/online/Rewards.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <functional>
#include <vector>

/// The five-day daily gift element. It hands the day's reward over through onReward and, with a selected bonus
/// candy skin, the skin's bonus after it; then it reports onClose exactly once.
///
/// This build takes the gift with a tap anywhere or the back key; the day cells, the gift animation, the claim button and the reward
/// flight are not drawn yet.
class DailySpinFtp : public BaseElement {
public:
    using RewardCallback = std::function<void(const Rewards::Result&)>;

    /// Autoreleased, not initialised.
    static DailySpinFtp* create();
    const char* className() const override { return "DailySpinFtp"; }
    /// Day 0 to 4 (4 the chest day) and the cycle's five rewards.
    DailySpinFtp* initEx(int32_t day, const std::vector<Rewards::Result>& rewards, RewardCallback onReward,
                         std::function<void()> onClose);
    /// Every touch-down is handled so nothing below receives it.
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;

    /// Hands over the day's reward and the bonus, then closes; once.
    void takeGift();

    int32_t getDay() const { return day; }
    const std::vector<Rewards::Result>& getRewards() const { return rewards; }
    bool isTaken() const { return taken; }

private:
    DailySpinFtp() = default;

    int32_t day = 0;
    std::vector<Rewards::Result> rewards;
    RewardCallback onReward;
    std::function<void()> onClose;
    bool pressed = false;
    bool taken = false;
};
