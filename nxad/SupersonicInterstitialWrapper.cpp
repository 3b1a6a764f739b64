/*
 * Links the mediation SDK's interstitial callbacks to the shared bookkeeping in supersonicWrapper.
 * Outgoing calls go straight to the SDK client. Load and close callbacks change isAvailable where
 * they arrive, and the matching notice is queued for the main thread, so the flag can be ahead of
 * what listeners have heard.
 */
#include "nxad/SupersonicInterstitialWrapper.h"

#include "nxad/NxAdContext.h"
#include "nxad/SupersonicInitializer.h"
#include "nxkit/core/Log.h"

namespace nxad {

namespace {

const char kSupersonicInterstitialWrapperTag[] = "SupersonicInterstitial";

template <typename... Args>
void debugInterstitial(const char* format, const Args&... args)
{
    NX3::log(NX3::LogLevel::Debug, kSupersonicInterstitialWrapperTag, format, args...);
}

} // namespace

SupersonicInterstitialWrapper* SupersonicInterstitialWrapper::instance()
{
    // The initializer runs once, so one object is registered as delegate. It is not deleted, which
    // keeps the queued callbacks that capture this valid.
    static SupersonicInterstitialWrapper* wrapper = [] {
        auto* made = new SupersonicInterstitialWrapper();
        MediationClient::instance().setInterstitialDelegate(made);
        return made;
    }();
    return wrapper;
}

void SupersonicInterstitialWrapper::request() { MediationClient::instance().loadInterstitial(); }

// Both must agree: after a close the flag stays false until the next successful load, whatever the
// SDK reports.
bool SupersonicInterstitialWrapper::isReady() { return MediationClient::instance().hasInterstitial() && isAvailable; }

void SupersonicInterstitialWrapper::display()
{
    MediationClient::instance().showInterstitialWithViewController(NxAdContext::instance().viewController());
}

void SupersonicInterstitialWrapper::reset()
{
    SupersonicWrapperBase::reset();
    isAvailable = false;
}

void SupersonicInterstitialWrapper::interstitialDidLoad()
{
    debugInterstitial("Request succeeded.");
    // Set ahead of the queued notice, so a listener that displays from its success callback finds
    // the flag already true.
    isAvailable = true;
    SupersonicInitializer::runOnMainQueue([this] { supersonicWrapper.notifyAboutSuccessfulRequest(); });
}

void SupersonicInterstitialWrapper::interstitialDidFailToLoadWithError(const MediationError& error)
{
    debugInterstitial("Request failed and encountered an error: '%1'.", error.description);
    isAvailable = false;
    SupersonicInitializer::runOnMainQueue([this] { supersonicWrapper.notifyAboutFailedRequest(); });
}

// Only logged; listeners hear of the start through interstitialDidShow.
void SupersonicInterstitialWrapper::interstitialDidOpen() { debugInterstitial("Intersitial has been opened."); }

void SupersonicInterstitialWrapper::interstitialDidShow()
{
    debugInterstitial("Intersitial has been shown successfully.");
    SupersonicInitializer::runOnMainQueue([this] { supersonicWrapper.notifyAboutShowed(); });
}

void SupersonicInterstitialWrapper::didClickInterstitial()
{
    debugInterstitial("Intersitial has been clicked.");
    SupersonicInitializer::runOnMainQueue([this] { supersonicWrapper.notifyAboutClicked(); });
}

void SupersonicInterstitialWrapper::interstitialDidClose()
{
    debugInterstitial("Intersitial has been closed.");
    isAvailable = false;
    SupersonicInitializer::runOnMainQueue([this] { supersonicWrapper.notifyAboutClosed(); });
}

void SupersonicInterstitialWrapper::interstitialDidFailToShowWithError(const MediationError& error)
{
    debugInterstitial("Intersitial display has encountered an error: '%1'.", error.description);
    // The error is copied into the task, which runs after this callback's reference may have
    // ended.
    SupersonicInitializer::runOnMainQueue([this, error] {
        if (isCallLoadBeforeShowError(error)) {
            // Loads directly through the client, so supersonicWrapper does not enter Requesting;
            // the error notice that follows leaves it Idle.
            request();
        }
        supersonicWrapper.notifyAboutShowError(AdError {"Supersonic", error.code, error.description});
    });
}

bool SupersonicInterstitialWrapper::isCallLoadBeforeShowError(const MediationError& error)
{
    // Either sign is enough: an error with another code still matches if its text contains this
    // phrase, in exactly this letter case.
    return error.code == 509 || error.description.find("showIS without calling loadIS first") != std::string::npos;
}

} // namespace nxad
