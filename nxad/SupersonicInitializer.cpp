/*
 * Starts the mediation SDK and gives the network wrappers their way onto the main thread. The
 * start-up remembers the service locator weakly, sets up consent and debugging, and then hands
 * over the user id and key. The two run functions find the thread manager or scheduler through
 * that remembered locator, so they work only after initialize and while the locator lives;
 * otherwise the function is dropped with a warning.
 */
#include "nxad/SupersonicInitializer.h"

#include "nxad/AdDevice.h"
#include "nxad/AdSettings.h"
#include "nxad/NxAdSupersonicLogObserver.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IScheduler.h"
#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/MediationClient.h"

#include <atomic>

namespace nxad {

namespace {

const char kSupersonicInitializerTag[] = "Supersonic";

std::atomic<bool> sdkInitialized {false};
std::atomic<bool> debugSetUp {false};
NX3::Subscription consentSubscription;
// weak: the locator's own services must not keep it alive
std::weak_ptr<NX3::Services> mainQueueServices;

void applyConsent(const std::shared_ptr<NX3::Services>& services)
{
    const auto settings = services->get<AdSettings>();
    // Missing settings count as no consent.
    MediationClient::instance().setConsent(settings && settings->hasGdprConsent());
}

} // namespace

void SupersonicInitializer::initialize(const std::shared_ptr<NX3::Services>& services)
{
    MediationClient& client = MediationClient::instance();
    mainQueueServices = services;
    // The SDK starts without consent, before it gets its key; the stored value is applied when a
    // consent event arrives.
    client.setConsent(false);
    consentSubscription = NX3::getEventBus(services)->subscribeVoid<GdprConsentStatusChanged>(
        [services](const GdprConsentStatusChanged&) { applyConsent(services); });

    // exchange returns the previous value, so repeated calls skip this block until reset clears
    // the flag.
    if (!debugSetUp.exchange(true)) {
        NX3::log(NX3::LogLevel::Debug, kSupersonicInitializerTag, "Supersonic version: '%1'.", client.sdkVersion());
        if (isAdsDebugBuild()) {
            client.setAdaptersDebug(true);
            client.setLogDelegate(NxAdSupersonicLogObserver::instance());
            client.validateIntegration();
        }
    }

    // Only a completed start-up stops here. A call that ended for lack of a key or user id leaves
    // the flag false, so a later call tries again.
    if (sdkInitialized) {
        return;
    }
    const auto settings = services->get<AdSettings>();
    const std::string appKey = settings ? settings->mediationAppKey() : std::string();
    if (appKey.empty()) {
        // a build without a mediation key runs without the network: not a fault
        NX3::log(NX3::LogLevel::Info, kSupersonicInitializerTag, "Tried to initialize Supersonic SDK, but AppKey ID is empty.");
        return;
    }
    // read only for a live key: the vendor id is a file the first read creates
    const std::string userId = isAdvertisingTrackingEnabled() ? advertisingIdentifier() : vendorIdentifier();
    if (userId.empty()) {
        NX3::log(NX3::LogLevel::Warning, kSupersonicInitializerTag, "Tried to initialize Supersonic SDK, but User ID is empty.");
        return;
    }
    client.setUserId(userId);
    client.initWithAppKey(appKey);
    // Set last, so isSdkInitialized turns true only after both the user id and the key were handed
    // over.
    sdkInitialized = true;
}

bool SupersonicInitializer::isSdkInitialized() { return sdkInitialized; }

void SupersonicInitializer::reset()
{
    // Only the bookkeeping on this side is cleared; the SDK client is not called.
    sdkInitialized = false;
    debugSetUp = false;
    consentSubscription.unsubscribe();
    mainQueueServices.reset();
}

void SupersonicInitializer::runOnMainQueue(std::function<void()> function)
{
    const auto services = mainQueueServices.lock();
    const auto threads = services ? services->get<NX3::IThreadManager>() : nullptr;
    if (!threads) {
        NX3::log(NX3::LogLevel::Warning, kSupersonicInitializerTag, "No main queue: a network callback is dropped.");
        return;
    }
    threads->addTask(NX3::ThreadType::Main, std::move(function));
}

void SupersonicInitializer::runOnMainQueueAfter(float delay, std::function<void()> function)
{
    const auto services = mainQueueServices.lock();
    const auto scheduler = services ? services->get<NX3::IScheduler>() : nullptr;
    // Without a scheduler a request has no time limit and waits for the load's own outcome.
    if (!scheduler) {
        NX3::log(NX3::LogLevel::Warning, kSupersonicInitializerTag, "No frame scheduler: a time-out is dropped.");
        return;
    }
    // No handle is kept for cancelling, so the function must check for itself that its target
    // still exists, as the wrapper's time-out does with its weak pointer.
    scheduler->scheduleOnce(std::move(function), delay).detach();
}

} // namespace nxad
