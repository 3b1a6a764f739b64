#include "game/features/dailyrewards/DailySpinFtp.h"

#include "game/features/dailyrewards/DailyGiftBonus.h"

#include <optional>

DailySpinFtp* DailySpinFtp::create()
{
    auto* gift = new DailySpinFtp();
    gift->autorelease();
    return gift;
}

DailySpinFtp* DailySpinFtp::initEx(int32_t newDay, const std::vector<Rewards::Result>& newRewards,
                                   RewardCallback rewardCallback, std::function<void()> closeCallback)
{
    if (!init())
        return nullptr;
    day = newDay;
    rewards = newRewards;
    rewards.resize(5);
    onReward = std::move(rewardCallback);
    onClose = std::move(closeCallback);
    setFlag(FLAG_TOUCHABLE, true);
    // the back key takes the gift as the tap does, and never leaves the screen with the gift untaken
    setKeyHandler(0, [this] {
        takeGift();
        return true;
    });
    return this;
}

bool DailySpinFtp::onTouchDown(const NX::Touch&)
{
    pressed = true;
    return true;
}

bool DailySpinFtp::onTouchUp(const NX::Touch&)
{
    if (pressed) {
        pressed = false;
        takeGift();
    }
    return true;
}

void DailySpinFtp::takeGift()
{
    if (taken)
        return;
    taken = true;
    if (onReward) {
        onReward(rewards[static_cast<size_t>(day)]);
        if (const std::optional<Rewards::Result> bonus = dailyGiftBonusForSelectedSkin())
            onReward(*bonus);
    }
    if (onClose)
        onClose();
}
