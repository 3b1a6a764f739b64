/*
 * Holds one loaded interstitial at a time and takes it through load, show and finish. preload()
 * asks the provider, onReceived() stores the ad as Ready, show() makes it Showing, and the ad's
 * own reports come back through the observer methods. Both ways a show can end meet in
 * finishShow(), which calls the immediate callback, then the observers, then the bus, and leaves
 * the state Finished.
 */
#include "nxad/InterstitialSystem.h"

#include "nxad/InterstitialEvents.h"
#include "nxkit/core/Log.h"

namespace nxad {

namespace {

const char kInterstitialSystemTag[] = "InterstitialSystem";

NX3::Any descriptionOf(const Interstitial* interstitial)
{
    return interstitial != nullptr ? interstitial->description : NX3::Any();
}

} // namespace

InterstitialSystem::InterstitialSystem(std::unique_ptr<Provider<Interstitial>> provider)
    : provider(std::move(provider))
    , eventBus(std::make_unique<NX3::EventBus>())
{
}

InterstitialSystem::~InterstitialSystem()
{
    if (provider) {
        provider->removeRequester(this);
    }
    if (current) {
        current->removeObserver(this);
    }
}

// The Ready state alone is not enough: a loaded ad can turn invalid, and preload() then replaces
// it.
bool InterstitialSystem::isReady() const { return state == State::Ready && current && current->isValid(); }

void InterstitialSystem::preload()
{
    if (isReady() || state == State::Showing || !provider || provider->isBusy()) {
        return;
    }
    // Must come before the request: it sets the state to None and would throw away an ad delivered
    // during that call.
    dropCurrent();
    provider->request(this);
}

void InterstitialSystem::show(ImmediateCallback callback) { show(NX3::Any(), std::move(callback)); }

void InterstitialSystem::show(NX3::Any newPayload, ImmediateCallback callback)
{
    if (immediateCallback) {
        NX3::log(NX3::LogLevel::Error, kInterstitialSystemTag, "Previous immediate callback is not empty - will overwrite it.");
    }
    immediateCallback = std::move(callback);
    if (!payload.empty()) {
        NX3::log(NX3::LogLevel::Error, kInterstitialSystemTag, "Previous payload is not empty - will overwrite it.");
    }
    payload = std::move(newPayload);

    if (isReady()) {
        // Set before the call, because an ad that ends inside show() sets Finished, which must not
        // be overwritten.
        state = State::Showing;
        current->show();
    } else {
        // `current` may be null here; the failure then carries an empty description.
        onInterstitialError(current.get());
    }
}

void InterstitialSystem::onReceived(std::unique_ptr<Interstitial>& interstitial)
{
    dropCurrent();
    state = State::Ready;
    current = std::move(interstitial);
    current->addObserver(this);
}

// Nothing is reported or retried; a later preload() can ask again.
void InterstitialSystem::onFailed() { }

void InterstitialSystem::onInterstitialWillBeShown(Interstitial* interstitial)
{
    notify([interstitial](InterstitialObserver* observer) { observer->onInterstitialWillBeShown(interstitial); });
    eventBus->post(events::WillBeShown{payload, descriptionOf(interstitial)});
}

void InterstitialSystem::onInterstitialWasPressed(Interstitial* interstitial)
{
    notify([interstitial](InterstitialObserver* observer) { observer->onInterstitialWasPressed(interstitial); });
    eventBus->post(events::Pressed{payload, descriptionOf(interstitial)});
}

void InterstitialSystem::onInterstitialWasShown(Interstitial* interstitial, bool completed)
{
    finishShow(interstitial, ShowResult::Shown, completed);
}

void InterstitialSystem::onInterstitialError(Interstitial* interstitial)
{
    finishShow(interstitial, ShowResult::Failed, false);
}

void InterstitialSystem::finishShow(Interstitial* interstitial, ShowResult::Status status, bool completed)
{
    const NX3::Any description = descriptionOf(interstitial);
    if (immediateCallback) {
        // taken out first, so it runs once even when it starts another show
        const ImmediateCallback callback = std::move(immediateCallback);
        immediateCallback = nullptr;
        callback(ShowResult{status, completed, description});
    }
    if (status == ShowResult::Shown) {
        notify([&](InterstitialObserver* observer) { observer->onInterstitialWasShown(interstitial, completed); });
        eventBus->post(events::Shown{payload, description, completed});
    } else {
        notify([&](InterstitialObserver* observer) { observer->onInterstitialError(interstitial); });
        eventBus->post(events::Failed{payload, description});
    }
    payload.reset();
    // The spent ad stays in `current`, because its own method may still be running; preload(),
    // onReceived() or discard() drops it later. Until this line a show that ran still counts as
    // Showing, so preload() called from one of the reports above does nothing.
    state = State::Finished;
}

void InterstitialSystem::discard()
{
    dropCurrent();
    immediateCallback = nullptr;
    payload.reset();
}

void InterstitialSystem::dropCurrent()
{
    if (current) {
        // Detached before destruction, so the ad cannot report to this system while it goes.
        current->removeObserver(this);
        current.reset();
    }
    state = State::None;
}

} // namespace nxad
