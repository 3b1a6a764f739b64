/*
 * Plays one loaded VAST ad and turns what the ads manager reports into interstitial reports.
 * show() starts the manager; its callbacks arrive at the platform half, which passes them to
 * GoogleImaVideo, which notifies the observers. The flag canShowVideo gates each callback: the end
 * of the video, an error or invalidate() clears it, and later callbacks are only logged. A run of
 * pause, clicked, skipped, resume gives will be shown, pressed, then shown with completed false.
 */
#include "nxad/GoogleImaVideo.h"

#include "nxkit/core/Log.h"

namespace nxad {

namespace {

const char kTag[] = "IosGoogleImaVideo";

template <typename... Args>
void logAt(NX3::LogLevel level, const char* format, const Args&... args)
{
    NX3::log(level, kTag, format, args...);
}

} // namespace

IosGoogleImaVideo::IosGoogleImaVideo(GoogleImaVideo* cppInterstitial, std::unique_ptr<IosGoogleImaContext> context)
    : m_cppInterstitial(cppInterstitial)
    , imaContext(std::move(context))
{
    // The provider clears its own delegate before the handover, so without this line no playback
    // callback would reach this object.
    imaContext->getAdsManager()->setDelegate(this);
}

// The manager is shared and can outlive this object, so the raw delegate pointer is withdrawn
// while imaContext still exists.
IosGoogleImaVideo::~IosGoogleImaVideo() { imaContext->getAdsManager()->setDelegate(nullptr); }

void IosGoogleImaVideo::show()
{
    // nothing to present over on this platform: the player starts at once
    imaContext->getAdsManager()->start();
}

void IosGoogleImaVideo::adsManagerDidRequestContentPause(IMAAdsManager*)
{
    if (!canShowVideo) {
        logAt(NX3::LogLevel::Warning, "Going to show video, but don't want to.");
        return;
    }
    logAt(NX3::LogLevel::Debug, "Will show video shortly...");
    m_cppInterstitial->onWillBeShown();
}

void IosGoogleImaVideo::adsManagerDidReceiveAdEvent(IMAAdsManager*, const ImaAdEvent& event)
{
    if (!canShowVideo) {
        logAt(NX3::LogLevel::Warning, "Got ad event '%1' when was not waiting for it.", event.typeString);
        return;
    }
    logAt(NX3::LogLevel::Debug, "Got ad event: '%1'.", event.typeString);
    if (event.type == ImaAdEventClicked) {
        m_cppInterstitial->onWasPressed();
    } else if (event.type == ImaAdEventSkipped) {
        // Only remembered here; the value goes out with the content resume that ends the show.
        videoEntirelyCompleted = false;
    }
}

void IosGoogleImaVideo::adsManagerDidRequestContentResume(IMAAdsManager*)
{
    if (!canShowVideo) {
        logAt(NX3::LogLevel::Warning, "Video has ended when it was not supposed to.");
        return;
    }
    logAt(NX3::LogLevel::Debug, "Video has ended.");
    // Cleared before the report, so observers already find isValid() false and a late error cannot
    // report a second end.
    canShowVideo = false;
    m_cppInterstitial->onWasShown(videoEntirelyCompleted);
}

void IosGoogleImaVideo::adsManagerDidReceiveAdError(IMAAdsManager*, const ImaAdError& error)
{
    if (!canShowVideo) {
        logAt(NX3::LogLevel::Warning, "Got ad error which was not expected: '%1'.", error.message);
        return;
    }
    logAt(NX3::LogLevel::Debug, "Got ad error: '%1'.", error.message);
    canShowVideo = false;
    m_cppInterstitial->onError();
}

GoogleImaVideo::GoogleImaVideo(NX3::Any description, std::unique_ptr<IosGoogleImaContext> context)
    : Interstitial(std::move(description))
    , iosInterstitial(std::make_unique<IosGoogleImaVideo>(this, std::move(context)))
{
}

void GoogleImaVideo::onWillBeShown()
{
    notify([this](InterstitialObserver* observer) { observer->onInterstitialWillBeShown(this); });
}

void GoogleImaVideo::onWasShown(bool completed)
{
    notify([this, completed](InterstitialObserver* observer) { observer->onInterstitialWasShown(this, completed); });
}

void GoogleImaVideo::onWasPressed()
{
    notify([this](InterstitialObserver* observer) { observer->onInterstitialWasPressed(this); });
}

void GoogleImaVideo::onError()
{
    notify([this](InterstitialObserver* observer) { observer->onInterstitialError(this); });
}

} // namespace nxad
