/*
 * Asks the cloud store after each frame whether something changed from outside and passes a change
 * on to the registered delegate. The constructor subscribes poll to the frame event; store and
 * delegate are looked up anew each time, so replacing either needs no new observer.
 */
#include "nxkit/platform/ios/AppleCloudStorage.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/platform/host/CloudKeyValueStore.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "nxkit/platform/ios/CloudStorageDelegate.h"

#include <memory>

namespace {

std::unique_ptr<AppleCloudStorage>& observerSlot()
{
    static std::unique_ptr<AppleCloudStorage> observer;
    return observer;
}

} // namespace

AppleCloudStorage::AppleCloudStorage()
{
    const std::shared_ptr<NX3::EventBus> bus = NX3::getEventBus();
    m_bus = bus;
    m_frameSubscription = bus->subscribeVoid<NX3::Events::ApplicationDidRunFrame>([this](const auto&) { poll(); });
}

AppleCloudStorage* AppleCloudStorage::instance()
{
    return observerSlot().get();
}

void AppleCloudStorage::createOnce()
{
    // an observer on a bus that is gone would never see a frame again
    std::unique_ptr<AppleCloudStorage>& observer = observerSlot();
    // The weak pointer locks to null once its bus is gone, so the comparison also catches a
    // destroyed bus. Replacing the observer destroys the old one along with its subscription.
    if (!observer || observer->m_bus.lock() != NX3::getEventBus())
        observer = std::make_unique<AppleCloudStorage>();
}

void AppleCloudStorage::poll()
{
    const std::shared_ptr<NX3::Host::CloudKeyValueStore> store = CloudStorage::store();
    if (store && store->checkForExternalChanges())
        notification();
}

void AppleCloudStorage::notification()
{
    if (CloudStorageDelegate* delegate = CloudStorage::delegate())
        delegate->cloudStorageChanged();
}
