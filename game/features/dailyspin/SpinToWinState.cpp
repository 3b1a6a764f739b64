/*
 * Decides whether the wheel can be spun and keeps the time of the next spin. The lock is checked
 * first, so network and videos are asked about only once it is over. Scheduling stores an absolute
 * time, from which both the state and the seconds left are worked out, so the lock goes on while
 * the game is closed.
 */
#include "game/features/dailyspin/SpinToWinState.h"

#include "game/ads/SharedAds.h"
#include "game/online/Mok2SingleNotification.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/RangedNumber.h"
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

// A time before the epoch or further ahead than the longest interval came from no schedule of this clock: it is
// brought within, once, so the differences below stay in range.
int64_t storedNextSpinTime()
{
    if (!Preferences::instance)
        return 0;
    ZString* key = spinToWinKey("PREFS_SPIN_TO_WIN_NEXT_SPIN_TIME");
    const int64_t stored = Preferences::instance->getLongLongForKey(key, 0);
    const int64_t latest = spinToWinNow() + NX3::RangedNumber::kMaxSeconds;
    // A stored -5 becomes 0, which unlocks the wheel; a time too far ahead is cut to the longest
    // interval from now.
    const int64_t bounded = std::clamp<int64_t>(stored, 0, latest);
    if (bounded != stored) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Preferences, "Stored %1 = %2 is outside 0 to %3; using %4",
                 key->getUtf8String(), stored, latest, bounded);
        Preferences::instance->setLongLongForKey(bounded, key, false);
    }
    return bounded;
}

} // namespace

nxad::InterstitialSystem* spinToWinVideoSystem()
{
    // Only an unset hook falls back to the shared system; a hook that returns null means there is
    // no video system.
    return SpinToWinHooks::videoSystem ? SpinToWinHooks::videoSystem() : SharedAds::videoInterstitialSystem().get();
}

SpinToWinState getSpinToWinState()
{
    // the whole difference: cut to 32 bits, the unset time 0 reads as far ahead once the clock passes 2038
    if (storedNextSpinTime() - spinToWinNow() > 0)
        return SpinToWinState::Waiting;
    // Offline counts as having no video system, so nothing is preloaded.
    nxad::InterstitialSystem* videos = ZNative::isInternetReachable() ? spinToWinVideoSystem() : nullptr;
    if (!videos)
        return SpinToWinState::NoVideo;
    if (videos->isReady())
        return SpinToWinState::Ready;
    // Asking for the state has this side effect: a call that finds no loaded video starts loading
    // one, so a later call may answer Ready.
    videos->preload();
    return SpinToWinState::NoVideo;
}

int32_t getSpinToWinSecondsLeft()
{
    const int64_t left = storedNextSpinTime() - spinToWinNow();
    // Clamped before the cast, so a large difference cannot wrap to a negative count.
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

void scheduleNextSpinToWin(int32_t intervalSeconds)
{
    // Without preferences there is no stored lock, so no notification is planned either.
    if (!Preferences::instance)
        return;
    Preferences::instance->setLongLongForKey(spinToWinNow() + intervalSeconds,
                                             spinToWinKey("PREFS_SPIN_TO_WIN_NEXT_SPIN_TIME"), true);
    // The pending notification goes before the new one is registered under the same id.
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
