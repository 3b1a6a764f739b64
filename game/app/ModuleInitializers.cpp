#include "game/app/ModuleInitializers.h"

#include "game/analytics/DelayedAnalyticsManager.h"
#include "game/analytics/ProjectDelayedAnalyticsDelegate.h"
#include "game/devtools/Menu.h"
#include "game/devtools/MenuEvents.h"
#include "game/devtools/ZNetMapLoader.h"
#include "game/features/common/ModuleRegistration.h"
#include "game/app/ProjectDebugMenuDelegate.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/MasterGameDesign.h"
#include "nxkit/app/Application.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/VolumeKeys.h"

namespace mok2 {

void initializeDebugMenu(const std::shared_ptr<NX3::Services>& services)
{
    registerNew<mok::debugmenu::Menu>(services, std::make_unique<ProjectDebugMenuDelegate>());
    MasterGameDesign::editorServer = [] { return ZNetMapLoader::create(); };
    // only a developer build hands the hardware volume keys to the menu's gesture
    if (!isDebugEnabled())
        return;
    // on the bus the menu listens on; a second menu replaces the first's forwarding
    static NX3::Subscription forwarding;
    forwarding = NX3::getEventBus()->subscribeVoid<NX3::Host::VolumeKeyPressed>(
        [](const NX3::Host::VolumeKeyPressed& press) {
            if (press.up)
                NX3::getEventBus()->post(mok::debugmenu::events::VolumeUp{});
            else
                NX3::getEventBus()->post(mok::debugmenu::events::VolumeDown{});
        });
}

void initializeDelayedAnalytics(const std::shared_ptr<NX3::Services>& services)
{
    // on a set clock (a headless run's --clock) the hold and the spacing of the reports follow the frames
    registerNew<mok::delayedanalytics::Manager>(
        services, std::make_unique<analytics::ProjectDelayedAnalyticsDelegate>(services, NX3::steadyOrSetNanoseconds),
        NX::Application::instance()->timers, NX3::steadyOrSetNanoseconds);
}

} // namespace mok2
