/*
 * Shows the wheel's state on the map and passes presses on. The button is its own press delegate
 * and forwards to the owner. When the countdown ends, the badge is refreshed and the countdown
 * dropped, but a new one appears only through `refreshTimer`.
 */
#include "game/features/dailyspin/SpinButton.h"

#include "game/features/dailyspin/SpinTimerElement.h"
#include "game/features/dailyspin/SpinToWinConfig.h"
#include "game/features/dailyspin/SpinToWinState.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Image.h"

SpinButton* SpinButton::init(ButtonDelegate* newDelegate, int32_t id)
{
    if (!ButtonWithBadge::init(this, id))
        return nullptr;
    delegate = newDelegate;
    config = &SpinToWinConfig::instance();
    spinToWinSpinNotReady = getSpinToWinState() != SpinToWinState::Ready;
    refreshBadge();
    refreshTimer();
    return this;
}

void SpinButton::refresh()
{
    // The countdown itself calls in here through `timerFinished`, so it is only marked for removal
    // and not taken out of the children during its own callback.
    if (timer) {
        timer->markedForRemoval = true;
        timer = nullptr;
    }
    spinToWinSpinNotReady = getSpinToWinState() != SpinToWinState::Ready;
    refreshBadge();
}

void SpinButton::refreshBadge()
{
    setImages(IMG_MENU_BUTTON_ROUND_icon_spin, IMG_MENU_BUTTON_ROUND_notification_bck,
              spinToWinSpinNotReady ? nullptr : ZString::createWithUtf8("!"));
}

void SpinButton::refreshTimer()
{
    // An old countdown goes first, so repeated calls never stack two; in states other than Waiting
    // the button is left without one.
    if (timer) {
        removeChild(timer);
        timer = nullptr;
    }
    if (getSpinToWinState() != SpinToWinState::Waiting)
        return;
    // one second more than the stored time, so the countdown never ends before the wheel unlocks
    timer = SpinTimerElement::alloc()->init(this, FNT_SMALL_FONT, getSpinToWinSecondsLeft() + 1,
                                            SpinTimerElement::TwoUnits);
    timer->autorelease();
    timer->setAnchors(HCENTER | BOTTOM, HCENTER | BOTTOM);
    const Vector plate = Image::getQuadSize(IMG_MENU_BUTTON_ROUND_M_spin_timer_qty);
    timer->setSize(plate.x, plate.y);
    addChild(timer);
}

void SpinButton::onButtonPressed(int32_t)
{
    if (delegate)
        delegate->onButtonPressed(buttonId);
}

void SpinButton::timerFinished(TimerElement*)
{
    refresh();
}
