/*
 * Decides before a video whether an interstitial comes first, from a count in the preferences and
 * the server's frequency. tryToShowAdBeforeVideo either raises the count and returns false, or
 * starts the launcher, returns true and leaves the rest to its callbacks.
 */
#include "game/video/PlayerAdsHelper.h"

#include "game/ads/SharedAds.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/PlayerSettings.h"
#include "game/video/BannerServerVideoConfig.h"
#include "nxad/InterstitialLauncher.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

namespace {

ZString* finishedVideoCountKey()
{
    // Made once and retained, because the static pointer outlives the autorelease pool that would
    // otherwise free the string.
    static ZString* key = [] {
        ZString* made = ZString::createWithUtf8("PREFS_FINISHED_VIDEO_COUNT");
        made->retain();
        return made;
    }();
    return key;
}

int32_t finishedVideoCount()
{
    return Preferences::instance ? Preferences::instance->getIntForKey(finishedVideoCountKey(), 0) : 0;
}

void storeFinishedVideoCount(int32_t count)
{
    if (Preferences::instance)
        Preferences::instance->setIntForKey(count, finishedVideoCountKey(), false);
}

} // namespace

namespace PlayerAdsHelper {

bool isAdDue()
{
    if (isAdsFreeBuild() || isAdDisabled() || !videoConfig)
        return false;
    return finishedVideoCount() >= videoConfig->getVideoCartoonFrequency();
}

bool tryToShowAdBeforeVideo(Events::AdsContext context, const std::function<void()>& callback)
{
    const std::shared_ptr<nxad::InterstitialSystem> system = isAdDue() ? SharedAds::videoInterstitialSystem() : nullptr;
    if (!system || !system->isReady()) {
        // a due ad that is not ready is tried again before the next video
        storeFinishedVideoCount(finishedVideoCount() + 1);
        return false;
    }
    nxad::InterstitialLauncher launcher(system.get());
    // Restarts at 1 because the video after the ad counts too. With a frequency of 3, three videos
    // raise the count from 0 to 3, the ad precedes the fourth, and the next one the seventh.
    launcher.setOnWillBeShown([](const nxad::events::WillBeShown&) { storeFinishedVideoCount(1); });
    launcher.setOnFinished([callback](const NX3::Any&) {
        if (callback)
            callback();
    });
    launcher.setPayload(NX3::Any(std::move(context)));
    // the launcher's own subscriptions keep the callbacks until the show ends
    launcher.show().detach();
    return true;
}

} // namespace PlayerAdsHelper
