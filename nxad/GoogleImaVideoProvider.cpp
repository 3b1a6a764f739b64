/*
 * Loads one VAST ad for an ad tag and delivers it as a GoogleImaVideo. A request creates a loader;
 * the loader answers with an ads manager, which is initialized, and the manager's Loaded event
 * completes the request. A non-null adsLoader means that a request is running, and loader answers
 * and manager events are matched against the stored pointers so that stale ones are dropped.
 * Success and failure both clear the request state before they go through
 * GoogleImaVideoProviderImpl to the provider's deliver() or fail().
 */
#include "nxad/GoogleImaVideoProvider.h"

#include "nxkit/core/Log.h"

namespace nxad {

namespace {

const char kGoogleImaVideoProviderTag[] = "IosGoogleImaVideoProvider";

template <typename... Args>
void logProvider(NX3::LogLevel level, const char* format, const Args&... args)
{
    NX3::log(level, kGoogleImaVideoProviderTag, format, args...);
}

} // namespace

IosGoogleImaVideoProvider::IosGoogleImaVideoProvider(std::string adTag, GoogleImaVideoProviderImpl* cppProvider)
    : adTag(std::move(adTag))
    , cppProvider(cppProvider)
{
}

// Detaches from the loader and manager without reporting a failure; the manager is shared, so it
// could otherwise outlive this object and keep a dangling delegate.
IosGoogleImaVideoProvider::~IosGoogleImaVideoProvider()
{
    cleanUp();
    adTag.clear();
}

void IosGoogleImaVideoProvider::request()
{
    if (isRequestInProgress()) {
        logProvider(NX3::LogLevel::Debug, "Tried to fetch video, but request is already active.");
        return;
    }
    logProvider(NX3::LogLevel::Debug, "Will request video shortly...");
    adsLoader = std::make_unique<IMAAdsLoader>();
    // Set before the request goes out, so that even an answer given during that call finds its
    // delegate.
    adsLoader->setDelegate(this);
    adsLoader->requestAdsWithRequest(adTag);
}

void IosGoogleImaVideoProvider::adsLoaderAdsLoadedWithData(IMAAdsLoader* loader, std::shared_ptr<IMAAdsManager> manager)
{
    // After cancel() adsLoader is null, so a late answer from the old loader fails this
    // comparison; the same holds once a newer request has replaced the loader.
    if (loader != adsLoader.get()) {
        logProvider(NX3::LogLevel::Warning, "Received Ads Manager when was not waiting for it.");
        return;
    }
    logProvider(NX3::LogLevel::Debug, "Received Ads Manager, will continue request...");
    adsManager = std::move(manager);
    // The Loaded event and errors come through the delegate, so it has to be in place before
    // initialize().
    adsManager->setDelegate(this);
    adsManager->initialize();
}

void IosGoogleImaVideoProvider::adsLoaderFailedWithErrorData(IMAAdsLoader* loader, const ImaAdError& error)
{
    if (loader != adsLoader.get()) {
        logProvider(NX3::LogLevel::Warning, "Request failed when it was not supposed to: '%1'.", error.message);
        return;
    }
    onRequestFailedWithError(error.message);
}

void IosGoogleImaVideoProvider::adsManagerDidReceiveAdEvent(IMAAdsManager* manager, const ImaAdEvent& event)
{
    if (manager != adsManager.get()) {
        logProvider(NX3::LogLevel::Warning, "Got ad event '%1' when was not waiting for it.", event.typeString);
    } else if (event.type == ImaAdEventLoaded) {
        logProvider(NX3::LogLevel::Debug, "Got ad event: '%1'.", event.typeString);
        onRequestSucceeded();
    } else {
        // An event other than Loaded is only logged and leaves the request running.
        logProvider(NX3::LogLevel::Warning, "Got unexpected ad event '%1'.", event.typeString);
    }
}

void IosGoogleImaVideoProvider::adsManagerDidReceiveAdError(IMAAdsManager* manager, const ImaAdError& error)
{
    if (manager != adsManager.get()) {
        logProvider(NX3::LogLevel::Warning, "Got ad error which was not expected: '%1'.", error.message);
        return;
    }
    onRequestFailedWithError(error.message);
}

// Nothing in this class calls start(), so a content pause or resume belongs to playback, which
// IosGoogleImaVideo handles after the handover.
void IosGoogleImaVideoProvider::adsManagerDidRequestContentPause(IMAAdsManager*)
{
    logProvider(NX3::LogLevel::Warning, "Received ad callback which was not expected.");
}

void IosGoogleImaVideoProvider::adsManagerDidRequestContentResume(IMAAdsManager*)
{
    logProvider(NX3::LogLevel::Warning, "Received ad callback which was not expected.");
}

void IosGoogleImaVideoProvider::onRequestSucceeded()
{
    if (!isRequestInProgress()) {
        logProvider(NX3::LogLevel::Warning, "Request succeeded when it was not supposed to.");
        return;
    }
    logProvider(NX3::LogLevel::Debug, "Successfully received video.");
    // Must precede the move: afterwards adsManager is null and cleanUp() can no longer detach it.
    // The new video then sets its own delegate.
    adsManager->setDelegate(nullptr);
    auto context = std::make_unique<IosGoogleImaContext>(std::move(adsManager), std::move(adsLoader));
    cleanUp();
    cppProvider->onRequestSucceeded(std::move(context));
}

void IosGoogleImaVideoProvider::onRequestFailedWithError(const std::string& message)
{
    if (!isRequestInProgress()) {
        logProvider(NX3::LogLevel::Warning, "Request failed when it was not supposed to: '%1'.", message);
        return;
    }
    logProvider(NX3::LogLevel::Debug, "Failed to receive video: '%1'.", message);
    cleanUp();
    cppProvider->onRequestFailed();
}

void IosGoogleImaVideoProvider::cancel()
{
    if (isRequestInProgress()) {
        // cleaned up first, so the next queued request that the failure starts runs
        cleanUp();
        cppProvider->onRequestFailed();
    }
}

void IosGoogleImaVideoProvider::cleanUp()
{
    if (adsLoader) {
        adsLoader->setDelegate(nullptr);
    }
    if (adsManager) {
        adsManager->setDelegate(nullptr);
    }
    adsLoader.reset();
    adsManager.reset();
}

GoogleImaVideoProviderImpl::GoogleImaVideoProviderImpl(GoogleImaVideoProvider* provider, const std::string& adTag)
    : provider(provider)
    , iosProvider(std::make_unique<IosGoogleImaVideoProvider>(adTag, this))
{
}

void GoogleImaVideoProviderImpl::onRequestSucceeded(std::unique_ptr<IosGoogleImaContext> context)
{
    provider->deliver(std::make_unique<GoogleImaVideo>(provider->getDescription(), std::move(context)));
}

GoogleImaVideoProvider::GoogleImaVideoProvider(const std::string& adTag)
    : impl(std::make_unique<GoogleImaVideoProviderImpl>(this, adTag))
{
}

GoogleImaVideoProvider::~GoogleImaVideoProvider() { impl.reset(); }

void GoogleImaVideoProvider::startRequest() { impl->iosProvider->request(); }

// With a request running, cancel() reaches fail() before it returns; with none, nothing is
// reported.
void GoogleImaVideoProvider::abortRequest() { impl->iosProvider->cancel(); }

} // namespace nxad
