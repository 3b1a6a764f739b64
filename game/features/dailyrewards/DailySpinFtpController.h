#pragma once

#include "game/online/Rewards.h"
#include "game/shell/view/Mok2View.h"

#include <cstdint>
#include <vector>

class DailySpinFtp;

/// The daily gift screen: shows the current day of the five-day cycle, grants the reward the player takes and
/// leaves 0.3 s after the gift is done. While it is open the daily-gift section ignores new configurations.
class DailySpinFtpController : public Mok2View {
public:
    static constexpr float kCloseDelay = 0.3f;
    /// The gift's gain reason ("daily_gift").
    static constexpr int32_t kGainReason = 10;

    /// Autoreleased, not initialised.
    static DailySpinFtpController* create();
    const char* className() const override { return "DailySpinFtpController"; }
    void onActivated() override;
    void onDeactivated() override;
    void update(float delta) override;

    void createView(int32_t day, const std::vector<Rewards::Result>& rewards);
    /// The gift element of the last activation; null before.
    DailySpinFtp* getGift() const { return gift; }

private:
    DailySpinFtpController() = default;
    void onReward(const Rewards::Result& reward);
    void onClose();

    DailySpinFtp* gift = nullptr;
    bool giftTaken = false;
    bool closing = false;
    float closeDelay = 0;
};
