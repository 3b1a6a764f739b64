/*
 * Plays two application launches in one process and checks that the session number goes from 1 to
 * 2. Each launch sets up the early services, then the session watcher, and posts the launch and
 * terminate events on the bus.
 */
#include "game/shell/FrameworkServices.h"

#include "game/shell/EarlyServices.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IAssertionFailureObserver.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/ISessionWatcher.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>

namespace {

// Two launches over one store file: the session number carries over.
TEST(FrameworkServices, SessionWatcherCountsSessionsAcrossLaunches)
{
    const std::string path = (freshTestFolder() / "userdefaults.nxps").string();
    for (int64_t launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        // The store and the services are built anew for each launch, so the count can reach the
        // second one through the file alone.
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path));
        auto services = std::make_shared<NX3::Services>();
        NX2::initEarlyServices(services);
        NX2::initSessionWatcher(services);
        const auto watcher = services->get<NX3::ISessionWatcher>();
        ASSERT_NE(nullptr, watcher);
        services->get<NX3::EventBus>()->post(NX3::Events::ApplicationDidFinishLaunching{});
        EXPECT_EQ(launch, watcher->getSessionNumber());
        services->get<NX3::EventBus>()->post(NX3::Events::ApplicationWillTerminate{});
        services->releaseAll();
    }
    // Both settings are process-wide, so they are cleared for later tests.
    NX3::setAssertionFailureObserver(nullptr);
    NX3::PropertyStore::setStandard(nullptr);
}

} // namespace
