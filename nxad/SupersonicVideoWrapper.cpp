/*
 * Passes the SDK's rewarded-video callbacks to the bookkeeping object supersonicWrapper, and
 * passes readiness checks and show calls to the SDK. Availability changes answer load requests,
 * while open, close and show errors report on the ad being shown. Each notification is queued to
 * the main queue, so the bookkeeping is not touched on the SDK's thread. Start, end, click and
 * reward callbacks are logged and go no further.
 */
#include "nxad/SupersonicVideoWrapper.h"

#include "nxad/NxAdContext.h"
#include "nxad/SupersonicInitializer.h"
#include "nxkit/core/Log.h"

namespace nxad {

namespace {

template <typename... Args>
void debug(const char* tag, const char* format, const Args&... args)
{
    NX3::log(NX3::LogLevel::Debug, tag, format, args...);
}

const char kSupersonicVideoWrapperTag[] = "SupersonicVideoWrapper";

} // namespace

SupersonicVideoWrapper* SupersonicVideoWrapper::instance()
{
    // The static's initialiser runs once even if several threads call first. The object is made
    // with new and kept in a static pointer, so the raw this captured by the queued tasks below
    // stays valid.
    static SupersonicVideoWrapper* wrapper = [] {
        auto* made = new SupersonicVideoWrapper();
        MediationClient::instance().setRewardedVideoDelegate(made);
        return made;
    }();
    return wrapper;
}

// Asks the SDK on each call; no flag is kept here that could fall behind its state.
bool SupersonicVideoWrapper::isReady() { return MediationClient::instance().hasRewardedVideo(); }

void SupersonicVideoWrapper::display()
{
    MediationClient::instance().showRewardedVideoWithViewController(NxAdContext::instance().viewController());
}

void SupersonicVideoWrapper::rewardedVideoHasChangedAvailability(bool available)
{
    // The flag is captured by value. Losing availability counts as a failed request, so a load
    // that is waiting gets an answer in both cases.
    SupersonicInitializer::runOnMainQueue([this, available] {
        if (available) {
            debug("SupersonicInterstitial", "Supersonic video is now ready to be shown on the screen.");
            supersonicWrapper.notifyAboutSuccessfulRequest();
        } else {
            debug("SupersonicInterstitial", "Supersonic video is no longer available.");
            supersonicWrapper.notifyAboutFailedRequest();
        }
    });
}

void SupersonicVideoWrapper::rewardedVideoDidOpen()
{
    debug(kSupersonicVideoWrapperTag, "Video has been shown successfully.");
    SupersonicInitializer::runOnMainQueue([this] { supersonicWrapper.notifyAboutShowed(); });
}

void SupersonicVideoWrapper::rewardedVideoDidClose()
{
    debug(kSupersonicVideoWrapperTag, "Video has been closed.");
    SupersonicInitializer::runOnMainQueue([this] { supersonicWrapper.notifyAboutClosed(); });
}

void SupersonicVideoWrapper::rewardedVideoDidFailToShowWithError(const MediationError& error)
{
    debug(kSupersonicVideoWrapperTag, "Video display has encountered an error: '%1'.", error.description);
    // The error is copied into the task, because the SDK's reference may be gone by the time the
    // main queue runs it.
    SupersonicInitializer::runOnMainQueue([this, error] {
        supersonicWrapper.notifyAboutShowError(AdError {"Supersonic", error.code, error.description});
    });
}

void SupersonicVideoWrapper::rewardedVideoDidStart() { debug(kSupersonicVideoWrapperTag, "Video ad started."); }

void SupersonicVideoWrapper::rewardedVideoDidEnd() { debug(kSupersonicVideoWrapperTag, "Video ad ended."); }

void SupersonicVideoWrapper::didClickRewardedVideo(const std::string&) { debug(kSupersonicVideoWrapperTag, "Video ad has been clicked."); }

void SupersonicVideoWrapper::didReceiveRewardForPlacement(const std::string&)
{
    debug(kSupersonicVideoWrapperTag, "Received a reward for watched video.");
}

} // namespace nxad
