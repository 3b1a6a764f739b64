#pragma once

#include "game/widgets/screen/DailyRewardScreens.h"

namespace mok2::dailyrewards {

/// The daily gift and the daily spin of this feature, for the screens that open them.
class RewardScreens : public DailyRewardScreens {
public:
    View* createDailyGift() override;
    BaseElement* createDailySpin(DailySpinDelegate* owner) override;
};

} // namespace mok2::dailyrewards
