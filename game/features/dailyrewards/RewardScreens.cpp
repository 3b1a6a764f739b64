/*
 * Forwards the two screen requests to this feature's own classes, handing the spin's delegate to
 * its initialiser and keeping no state.
 */
#include "game/features/dailyrewards/RewardScreens.h"

#include "game/features/dailyrewards/DailySpin.h"
#include "game/features/dailyrewards/DailySpinFtpController.h"

namespace mok2::dailyrewards {

View* RewardScreens::createDailyGift()
{
    return DailySpinFtpController::create();
}

BaseElement* RewardScreens::createDailySpin(DailySpinDelegate* owner)
{
    return DailySpin::create()->initWithDelegate(owner);
}

} // namespace mok2::dailyrewards
