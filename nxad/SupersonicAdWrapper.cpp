/*
 * Tracks whether an ad is idle, being requested or on display, between callers who want one and a
 * delegate that talks to the network. Waiting request listeners are answered together when a
 * notifyAbout call reports how the load ended, or one by one through a time-out. A single display
 * listener follows the ad from display to its close or error. Listeners are held as raw pointers,
 * so an owner must remove its listener before destroying it.
 */
#include "nxad/SupersonicAdWrapper.h"

#include "nxad/SupersonicInitializer.h"
#include "nxkit/core/Log.h"

#include <algorithm>

namespace nxad {

namespace {

const char kSupersonicAdWrapperTag[] = "SupersonicInterstitial";
const float kRequestTimeout = 13.0f;

void warn(const char* message) { NX3::log(NX3::LogLevel::Warning, kSupersonicAdWrapperTag, message); }
void debug(const char* message) { NX3::log(NX3::LogLevel::Debug, kSupersonicAdWrapperTag, message); }

} // namespace

SupersonicAdWrapper::SupersonicAdWrapper(SupersonicAdWrapperDelegate* delegate)
    : wrapperDelegate(delegate)
    , self(std::make_shared<SupersonicAdWrapper*>(this))
{
}

SupersonicAdWrapper::~SupersonicAdWrapper()
{
    notifyAboutFailedRequest();
    notifyAboutShowError(AdError {"SupersonicDealloc", 404, ""});
}

void SupersonicAdWrapper::request(ZSupersonicRequestListener* listener)
{
    // This refusal and the next answer inside the call, before the listener is stored or a
    // time-out scheduled.
    if (!SupersonicInitializer::isSdkInitialized()) {
        warn("Tried to request interstitial, but SDK was not initialized yet.");
        listener->onInterstitialRequestFailed();
        return;
    }
    if (m_state == Displaying) {
        warn("Tried to request interstitial, but it is being displayed right now. Try later.");
        listener->onInterstitialRequestFailed();
        return;
    }
    // A listener that is already waiting is not added twice, so asking again before the answer
    // still brings one callback.
    if (std::find(requestListeners.begin(), requestListeners.end(), listener) == requestListeners.end()) {
        requestListeners.push_back(listener);
    }
    // cuts off this listener only: the network's load goes on
    SupersonicInitializer::runOnMainQueueAfter(kRequestTimeout, [weak = std::weak_ptr(self), listener] {
        if (const auto alive = weak.lock()) {
            (*alive)->timeOut(listener);
        }
    });
    // The listener is already in the list at this point, so it is answered here along with
    // everyone else waiting.
    if (wrapperDelegate->isReady()) {
        debug("Tried to request interstitial, but it is already available.");
        notifyAboutSuccessfulRequest();
        return;
    }
    startInternalRequest();
}

void SupersonicAdWrapper::timeOut(ZSupersonicRequestListener* listener)
{
    // A listener already answered or removed is not found, and the time-out does nothing. The
    // state is left alone: it stays Requesting until the load itself ends.
    if (!forgetRequestListener(listener)) {
        return;
    }
    debug("Request took too much time, aborting...");
    listener->onInterstitialRequestFailed();
}

void SupersonicAdWrapper::startInternalRequest()
{
    // Tested again because this method is public and can be reached without going through request.
    if (m_state == Displaying) {
        return;
    }
    debug("Requesting interstitial...");
    // Set before the call, so a delegate that answers from inside request() has its Idle state
    // kept rather than overwritten.
    m_state = Requesting;
    wrapperDelegate->request();
}

void SupersonicAdWrapper::notifyAboutSuccessfulRequest()
{
    // The list is emptied and the state made Idle before the first callback. A listener that asks
    // again from its callback therefore joins the new list, not the one being walked.
    const auto listeners = std::move(requestListeners);
    requestListeners.clear();
    m_state = Idle;
    for (ZSupersonicRequestListener* listener : listeners) {
        listener->onInterstitialRequestSucceeded();
    }
}

void SupersonicAdWrapper::notifyAboutFailedRequest()
{
    const auto listeners = std::move(requestListeners);
    requestListeners.clear();
    m_state = Idle;
    for (ZSupersonicRequestListener* listener : listeners) {
        listener->onInterstitialRequestFailed();
    }
}

void SupersonicAdWrapper::refuseDisplay(
    ZSupersonicDisplayListener* listener, const char* message, const char* domain, int32_t code)
{
    warn(message);
    // A refusal goes only to the listener passed in; the listener of an ad already on display and
    // the current state are untouched.
    listener->onInterstitialError(AdError {domain, code, ""});
}

void SupersonicAdWrapper::display(ZSupersonicDisplayListener* listener)
{
    if (!SupersonicInitializer::isSdkInitialized()) {
        refuseDisplay(listener, "Tried to show interstitial, but SDK was not initialized yet.", "SdkNotReady", 403);
    } else if (m_state == Requesting) {
        refuseDisplay(listener, "Tried to display interstitial, but it is being requested right now.",
            "RequestInProgress", 404);
    } else if (m_state == Displaying) {
        refuseDisplay(listener, "Tried to display interstitial, but it is already being shown.", "AlreadyShown", 403);
    } else if (!wrapperDelegate->isReady()) {
        refuseDisplay(listener, "Tried to display interstitial, but it is not available.", "notAvailable", 404);
    } else {
        // Listener and state are in place before the delegate is called, so an error reported from
        // inside display() reaches the listener and leaves the state Idle.
        displayListener = listener;
        m_state = Displaying;
        wrapperDelegate->display();
    }
}

void SupersonicAdWrapper::reset()
{
    m_state = Idle;
    // Listeners are dropped without a callback.
    requestListeners.clear();
    displayListener = nullptr;
    // Replacing the holder expires the weak pointers of earlier time-outs, so they cannot cut off
    // a listener that asks after the reset.
    self = std::make_shared<SupersonicAdWrapper*>(this);
}

bool SupersonicAdWrapper::forgetRequestListener(ZSupersonicRequestListener* listener)
{
    const auto found = std::find(requestListeners.begin(), requestListeners.end(), listener);
    if (found == requestListeners.end()) {
        return false;
    }
    requestListeners.erase(found);
    return true;
}

void SupersonicAdWrapper::removeRequestListener(ZSupersonicRequestListener* listener)
{
    forgetRequestListener(listener);
}

void SupersonicAdWrapper::removeDisplayListener(ZSupersonicDisplayListener* listener)
{
    if (displayListener == listener) {
        // The state stays Displaying until a close or show error arrives, so removing the listener
        // does not open the way for a second display.
        displayListener = nullptr;
    }
}

void SupersonicAdWrapper::notifyAboutShowed()
{
    if (displayListener != nullptr) {
        displayListener->onInterstitialStarted();
    }
}

void SupersonicAdWrapper::notifyAboutClicked()
{
    if (displayListener != nullptr) {
        displayListener->onInterstitialClicked();
    }
}

void SupersonicAdWrapper::notifyAboutClosed()
{
    // The listener is told while the state is still as it was. During a display, a request or
    // display made from this callback is therefore refused; it has to wait until this method
    // returns.
    if (displayListener != nullptr) {
        displayListener->onInterstitialEnded();
    }
    displayListener = nullptr;
    m_state = Idle;
}

void SupersonicAdWrapper::notifyAboutShowError(const AdError& error)
{
    if (displayListener != nullptr) {
        displayListener->onInterstitialError(error);
    }
    displayListener = nullptr;
    m_state = Idle;
}

} // namespace nxad
