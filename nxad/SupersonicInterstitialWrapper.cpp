#include "nxad/SupersonicInterstitialWrapper.h"

#include "nxad/NxAdContext.h"
#include "nxad/SupersonicInitializer.h"
#include "nxkit/core/Log.h"

namespace nxad {

namespace {

const char kTag[] = "SupersonicInterstitial";

template <typename... Args>
void debug(const char* format, const Args&... args)
{
    NX3::log(NX3::LogLevel::Debug, kTag, format, args...);
}

} // namespace

SupersonicInterstitialWrapper* SupersonicInterstitialWrapper::instance()
{
    static SupersonicInterstitialWrapper* wrapper = [] {
        auto* made = new SupersonicInterstitialWrapper();
        MediationClient::instance().setInterstitialDelegate(made);
        return made;
    }();
    return wrapper;
}

void SupersonicInterstitialWrapper::request() { MediationClient::instance().loadInterstitial(); }

bool SupersonicInterstitialWrapper::isReady() { return MediationClient::instance().hasInterstitial() && isAvailable; }

void SupersonicInterstitialWrapper::display()
{
    MediationClient::instance().showInterstitialWithViewController(NxAdContext::instance().viewController());
}

void SupersonicInterstitialWrapper::interstitialDidLoad()
{
    debug("Request succeeded.");
    isAvailable = true;
    SupersonicInitializer::runOnMainQueue([this] { supersonicWrapper.notifyAboutSuccessfulRequest(); });
}

void SupersonicInterstitialWrapper::interstitialDidFailToLoadWithError(const MediationError& error)
{
    debug("Request failed and encountered an error: '%1'.", error.description);
    isAvailable = false;
    SupersonicInitializer::runOnMainQueue([this] { supersonicWrapper.notifyAboutFailedRequest(); });
}

void SupersonicInterstitialWrapper::interstitialDidOpen() { debug("Intersitial has been opened."); }

void SupersonicInterstitialWrapper::interstitialDidShow()
{
    debug("Intersitial has been shown successfully.");
    SupersonicInitializer::runOnMainQueue([this] { supersonicWrapper.notifyAboutShowed(); });
}

void SupersonicInterstitialWrapper::didClickInterstitial()
{
    debug("Intersitial has been clicked.");
    SupersonicInitializer::runOnMainQueue([this] { supersonicWrapper.notifyAboutClicked(); });
}

void SupersonicInterstitialWrapper::interstitialDidClose()
{
    debug("Intersitial has been closed.");
    isAvailable = false;
    SupersonicInitializer::runOnMainQueue([this] { supersonicWrapper.notifyAboutClosed(); });
}

void SupersonicInterstitialWrapper::interstitialDidFailToShowWithError(const MediationError& error)
{
    debug("Intersitial display has encountered an error: '%1'.", error.description);
    SupersonicInitializer::runOnMainQueue([this, error] {
        if (isCallLoadBeforeShowError(error)) {
            request();
        }
        supersonicWrapper.notifyAboutShowError(AdError {"Supersonic", error.code, error.description});
    });
}

bool SupersonicInterstitialWrapper::isCallLoadBeforeShowError(const MediationError& error)
{
    return error.code == 509 || error.description.find("showIS without calling loadIS first") != std::string::npos;
}

} // namespace nxad
