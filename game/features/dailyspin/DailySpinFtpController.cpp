/*
 * Closes the view once a touch has both begun and ended on it; touch down arms the flag and touch
 * up spends it.
 */
#include "game/features/dailyspin/DailySpinFtpController.h"

DailySpinFtpController* DailySpinFtpController::create()
{
    auto* screen = new DailySpinFtpController();
    screen->autorelease();
    return screen;
}

bool DailySpinFtpController::onTouchDown(const NX::Touch&)
{
    pressed = true;
    return true;
}

bool DailySpinFtpController::onTouchUp(const NX::Touch&)
{
    if (pressed) {
        pressed = false;
        deactivate();
    }
    return true;
}
