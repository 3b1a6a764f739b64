#include "game/shell/EarlyServices.h"

#include "game/shell/AssertionFailureObserver.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/PreferencesModule.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"

namespace NX2 {

namespace {

AssertionFailureObserver g_assertionFailureObserver;

} // namespace

void initEarlyServices(const std::shared_ptr<NX3::Services>& services)
{
    services->set<NX3::IosStuff>(std::make_shared<NX3::IosStuff>());
    NX3::registerEventBus(services);
    NX3::PreferencesModule::init(services);
    NX3::initFileSystem(services);
    NX3::setAssertionFailureObserver(&g_assertionFailureObserver);
    initThreadManager(services);
}

void initThreadManager(const std::shared_ptr<NX3::Services>& services)
{
    std::shared_ptr<NX3::IThreadManager> manager = services->get<NX3::IThreadManager>();
    if (!manager) {
        // a run paced by its frames, registered by the host before this, runs a frame's tasks without a budget
        const std::shared_ptr<NX3::RunMode> mode = services->get<NX3::RunMode>();
        manager = std::make_shared<NX3::ThreadManager>(0, NX3::steadyNanoseconds, mode ? *mode : NX3::RunMode{});
        services->set<NX3::IThreadManager>(manager);
    }
    // weak: the manager goes (joining its workers) when the services are released, not with the bus
    std::weak_ptr<NX3::IThreadManager> weakManager = manager;
    NX3::getEventBus(services)
        ->subscribeVoid<NX3::Events::ApplicationDidRunFrame>([weakManager](const NX3::Events::ApplicationDidRunFrame&) {
            if (const std::shared_ptr<NX3::IThreadManager> current = weakManager.lock())
                current->runTasksForFrame();
        })
        .detach();
}

} // namespace NX2
