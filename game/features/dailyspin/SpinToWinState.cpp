#include "game/features/dailyspin/SpinToWinState.h"

#include "game/ads/SharedAds.h"
#include "game/online/Mok2SingleNotification.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/LocalNotifications.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

ZString* spinToWinKey(const char* name)
{
    return ZString::createWithUtf8(name);
}

int64_t spinToWinNow()
{
    return static_cast<int64_t>(std::floor(NX3::systemSeconds()));
}

int64_t storedNextSpinTime()
{
    if (!Preferences::instance)
        return 0;
    return Preferences::instance->getLongLongForKey(spinToWinKey("PREFS_SPIN_TO_WIN_NEXT_SPIN_TIME"), 0);
}

} // namespace

nxad::InterstitialSystem* spinToWinVideoSystem()
{
    return SpinToWinHooks::videoSystem ? SpinToWinHooks::videoSystem() : SharedAds::videoInterstitialSystem().get();
}

SpinToWinState getSpinToWinState()
{
    if (static_cast<int32_t>(storedNextSpinTime() - spinToWinNow()) > 0)
        return SpinToWinState::Waiting;
    nxad::InterstitialSystem* videos = ZNative::isInternetReachable() ? spinToWinVideoSystem() : nullptr;
    if (!videos)
        return SpinToWinState::NoVideo;
    if (videos->isReady())
        return SpinToWinState::Ready;
    videos->preload();
    return SpinToWinState::NoVideo;
}

int32_t getSpinToWinSecondsLeft()
{
    const int64_t left = storedNextSpinTime() - spinToWinNow();
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

void scheduleNextSpinToWin(int32_t intervalSeconds)
{
    if (!Preferences::instance)
        return;
    Preferences::instance->setLongLongForKey(spinToWinNow() + intervalSeconds,
                                             spinToWinKey("PREFS_SPIN_TO_WIN_NEXT_SPIN_TIME"), true);
    ZNative::cancelLocalNotification(kSpinToWinNotificationId);
    ZString* text = Mok2SingleNotification::localizedText(Mok2SingleNotification::textId(kSpinToWinReadyText));
    Mok2SingleNotification::registerNotification(kSpinToWinNotificationId, text, intervalSeconds, false);
}

void countSpinToWinSpin()
{
    if (!Preferences::instance)
        return;
    ZString* key = spinToWinKey("PREFS_SPIN_TO_WIN_SPINS_USED");
    Preferences::instance->setIntForKey(Preferences::instance->getIntForKey(key, 0) + 1, key, true);
}
