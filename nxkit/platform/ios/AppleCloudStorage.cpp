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
    m_frameSubscription
        = NX3::getEventBus()->subscribeVoid<NX3::Events::ApplicationDidRunFrame>([this](const auto&) { poll(); });
}

AppleCloudStorage* AppleCloudStorage::instance()
{
    return observerSlot().get();
}

void AppleCloudStorage::createOnce()
{
    if (!observerSlot())
        observerSlot() = std::make_unique<AppleCloudStorage>();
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
