#pragma once

#include "nxad/AdsEvents.h"

#include <functional>

class BannerServerVideoConfig;

/// An interstitial before every few videos: after "PREFS_FINISHED_VIDEO_COUNT"
/// videos reach the server's cartoon frequency.
namespace PlayerAdsHelper {

/// The root controller's video configuration while it lives; none means no ad.
inline BannerServerVideoConfig* videoConfig = nullptr;

/// Whether the next video is due an ad (ads allowed, a configuration, the count reached).
bool isAdDue();

/// true: an ad shows and the callback runs once it has been shown or has failed.
/// false: no ad (the count goes up); the caller starts the video itself.
bool tryToShowAdBeforeVideo(Events::AdsContext context, const std::function<void()>& callback);

} // namespace PlayerAdsHelper
