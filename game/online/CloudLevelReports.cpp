/*
 * Links the settled-progress event to the cloud store, so that each such event synchronizes an
 * accessor that already exists and otherwise does nothing.
 */
#include "game/online/CloudLevelReports.h"

#include "game/shell/GameReports.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/platform/ios/CloudAccessor.h"

#include <memory>

namespace CloudLevelReports {

void install()
{
    // Weak, so remembering the bus does not keep it alive.
    static std::weak_ptr<NX3::EventBus> subscribed;
    const auto bus = NX3::eventBusNotYetSeen(subscribed);
    if (!bus)
        return;
    // for as long as the bus lives
    bus->subscribeVoid<Events::Game::ProgressSettled>([](const Events::Game::ProgressSettled&) {
           if (CloudAccessor::hasInstance())
               CloudAccessor::synchronize(CloudAccessor::getInstance(), false);
       })
        .detach();
}

} // namespace CloudLevelReports
