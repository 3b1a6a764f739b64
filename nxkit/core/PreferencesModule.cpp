/*
 * Registers the preferences as the key-value storage service and saves that service when the
 * application is about to suspend.
 */
#include "nxkit/core/PreferencesModule.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/IosPreferences.h"
#include "nxkit/core/Services.h"

namespace NX3 {

void PreferencesModule::init(const std::shared_ptr<Services>& services)
{
    services->set<IKeyValueStorage>(std::make_shared<IosPreferences>());
    // weak: the locator owns the bus that owns this handler
    std::weak_ptr<Services> weakServices = services;
    getEventBus(services)
        ->subscribeVoid<Events::ApplicationWillSuspend>([weakServices](const Events::ApplicationWillSuspend&) {
            const std::shared_ptr<Services> locator = weakServices.lock();
            // Looked up when the event arrives, so a storage registered later in place of this one
            // is the one saved. Nothing happens once the locator is gone.
            const std::shared_ptr<IKeyValueStorage> storage = locator ? locator->get<IKeyValueStorage>() : nullptr;
            if (storage)
                storage->save();
        })
        .detach();
}

} // namespace NX3
