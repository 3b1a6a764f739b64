/*
 * Runs one visit to the daily gift. Activation locks the gift configuration, reads the cycle day
 * and builds the gift element, whose two callbacks lead back here. The reward callback grants and,
 * on its first call, moves the cycle on; the close callback starts a countdown that update() ends
 * with deactivate(). Deactivation releases the lock.
 */
#include "game/features/dailyrewards/DailySpinFtpController.h"

#include "game/features/dailyrewards/DailyGiftCycle.h"
#include "game/features/dailyrewards/DailySpinFtp.h"
#include "game/online/DailySpinFtpConfig.h"

DailySpinFtpController* DailySpinFtpController::create()
{
    auto* screen = new DailySpinFtpController();
    screen->autorelease();
    return screen;
}

void DailySpinFtpController::onActivated()
{
    Mok2View::onActivated();
    DailySpinFtpConfig* section = DailySpinFtpConfig::instance();
    // Locked before the day and its rewards are read, so the configuration they come from is still
    // in place when onReward() hands it to takeGift().
    section->locked = true;
    const int32_t day = DailyGiftCycle::readDay();
    createView(day, DailyGiftCycle::rewardsForDay(day, *section));
}

void DailySpinFtpController::onDeactivated()
{
    Mok2View::onDeactivated();
    DailySpinFtpConfig::instance()->locked = false;
}

void DailySpinFtpController::createView(int32_t day, const std::vector<Rewards::Result>& rewards)
{
    giftTaken = false;
    gift = DailySpinFtp::create()->initEx(
        day % DailyGiftCycle::kDays, rewards, [this](const Rewards::Result& reward) { onReward(reward); },
        [this] { onClose(); });
    gift->width = width;
    gift->height = height;
    gift->anchor = gift->parentAnchor = CENTER;
    addChild(gift);
}

// The ticket and the next day are stored together with the first grant, not at close: a kill during the count-up
// or the bonus message must not leave the paid day due.
void DailySpinFtpController::onReward(const Rewards::Result& reward)
{
    grantChestItem(reward, kGainReason);
    // One gift can report more than one reward: each is granted, but the day advances once.
    if (!giftTaken) {
        giftTaken = true;
        DailyGiftCycle::takeGift(*DailySpinFtpConfig::instance());
    }
}

void DailySpinFtpController::onClose()
{
    closing = true;
    closeDelay = kCloseDelay;
}

void DailySpinFtpController::update(float delta)
{
    Mok2View::update(delta);
    if (!closing)
        return;
    closeDelay -= delta;
    if (closeDelay <= 0) {
        // Cleared first, so a later update() does not deactivate again.
        closing = false;
        deactivate();
    }
}
