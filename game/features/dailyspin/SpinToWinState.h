#pragma once

#include <cstdint>
#include <functional>

namespace nxad {
class InterstitialSystem;
}

/// Whether a spin can be bought now. The value 1 is not used.
enum class SpinToWinState : int32_t { Ready = 0, Waiting = 2, NoVideo = 3 };

/// What the availability asks the outside world; tests set their own, null restores the defaults.
namespace SpinToWinHooks {
/// The rewarded-video system; the ad layer's video unit by default.
inline std::function<nxad::InterstitialSystem*()> videoSystem;
} // namespace SpinToWinHooks

/// Waiting until the stored next-spin time; then Ready with a loaded video, else NoVideo (asking for a preload).
SpinToWinState getSpinToWinState();
/// Whole seconds until the next spin, never below 0.
int32_t getSpinToWinSecondsLeft();
/// Stores the next spin time and schedules the spin-ready notification (id 39) out of the night.
void scheduleNextSpinToWin(int32_t intervalSeconds);
void countSpinToWinSpin();
/// The rewarded-video system the wheel shows, through the hook.
nxad::InterstitialSystem* spinToWinVideoSystem();

/// The spin-ready notification's id and string index.
inline constexpr int32_t kSpinToWinNotificationId = 39;
inline constexpr int32_t kSpinToWinReadyText = 480;
