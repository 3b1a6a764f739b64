#include "nxkit/core/SessionWatcher.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/IKeyValueStorage.h"
#include "nxkit/core/PreferencesModule.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/SessionEvents.h"
#include "nxkit/core/Services.h"
#include "tests/core/ManualClock.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NX3::Events::ApplicationDidFinishLaunching;
using NX3::Events::ApplicationDidResume;
using NX3::Events::ApplicationWillSuspend;
using NX3::Events::ApplicationWillTerminate;

namespace {

// One run of the application: its own services over the store file, a watcher on the
// test's clock, and the session events it posted as text.
class AppRun {
public:
    AppRun(const std::string& path, ManualClock& clock)
    {
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path));
        NX3::registerEventBus(services);
        NX3::PreferencesModule::init(services);
        bus = services->get<NX3::EventBus>();
        watcher = std::make_shared<NX3::SessionWatcher>(services, clock.system());
        started = bus->subscribeVoid<NX3::Events::SessionStarted>(
            [this](const NX3::Events::SessionStarted& e) { events.push_back("started " + std::to_string(e.sessionNumber)); });
        finished = bus->subscribeVoid<NX3::Events::SessionFinished>([this](const NX3::Events::SessionFinished& e) {
            events.push_back("finished " + std::to_string(e.sessionNumber) + " after " + std::to_string(e.duration));
        });
    }
    ~AppRun()
    {
        watcher.reset();
        services->releaseAll();
        NX3::PropertyStore::setStandard(nullptr);
    }

    int64_t stored(const std::string& key) { return services->get<NX3::IKeyValueStorage>()->getInt64(key, -1); }

    /// The events posted since the last call.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<NX3::EventBus> bus;
    std::shared_ptr<NX3::SessionWatcher> watcher;

private:
    NX3::Subscription started;
    NX3::Subscription finished;
    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

class SessionWatcherTest : public ::testing::Test {
protected:
    std::string path = (freshTestFolder() / "userdefaults.nxps").string();
    ManualClock clock;
    const int64_t start = 1700000000;
};

TEST_F(SessionWatcherTest, FirstLaunchStartsSessionOne)
{
    AppRun run(path, clock);
    RecordingLogObserver log;
    run.bus->post(ApplicationDidFinishLaunching{});
    EXPECT_EQ(Strings{"started 1"}, run.takeEvents());
    EXPECT_EQ(1, run.watcher->getSessionNumber());
    EXPECT_EQ(1, run.stored("sessionwatcher.sessioncounter"));
    EXPECT_EQ(start, run.stored("sessionwatcher.sessionstarttime"));
    EXPECT_EQ(0, run.stored("sessionwatcher.suspendtime"));
    EXPECT_TRUE(log.contains("[D] SessionWatch| Start new session #1"));
}

struct SuspendCase {
    const char* name;
    double seconds;
    bool wallClockOnly;
    Strings events;
};

TEST_F(SessionWatcherTest, ResumeStartsANewSessionAfterFiveMinutesAway)
{
    const SuspendCase cases[] = {
        {"299 s", 299.0, false, {}},
        {"299.9 s is still 299 whole seconds", 299.9, false, {}},
        {"300 s", 300.0, false, {"finished 1 after 310", "started 2"}},
        {"an hour", 3600.0, false, {"finished 1 after 3610", "started 2"}},
        {"device clock moved forward", 400.0, true, {"finished 1 after 410", "started 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock = ManualClock();
        // a fresh install: no generation of the store's file is left
        std::filesystem::remove(path);
        std::filesystem::remove(NX3::PropertyStore::previousPath(path));
        AppRun run(path, clock);
        run.bus->post(ApplicationDidFinishLaunching{});
        run.takeEvents();
        clock.advance(10);
        run.bus->post(ApplicationWillSuspend{});
        EXPECT_EQ(start + 10, run.stored("sessionwatcher.suspendtime"));
        if (c.wallClockOnly)
            clock.shiftWallClock(c.seconds);
        else
            clock.advance(c.seconds);
        run.bus->post(ApplicationDidResume{});
        EXPECT_EQ(c.events, run.takeEvents());
        // a second resume never counts the same suspension again
        run.bus->post(ApplicationDidResume{});
        EXPECT_TRUE(run.takeEvents().empty());
    }
}

TEST_F(SessionWatcherTest, ResumeWithoutASuspendDoesNothing)
{
    AppRun run(path, clock);
    run.bus->post(ApplicationDidFinishLaunching{});
    run.takeEvents();
    clock.advance(1000);
    run.bus->post(ApplicationDidResume{});
    EXPECT_TRUE(run.takeEvents().empty());
}

TEST_F(SessionWatcherTest, RelaunchAfterAKillFinishesTheOldSessionFirst)
{
    {
        AppRun run(path, clock);
        run.bus->post(ApplicationDidFinishLaunching{});
        clock.advance(20);
        run.bus->post(ApplicationWillSuspend{});
        // killed in the background: no termination event
    }
    clock.advance(100);
    AppRun run(path, clock);
    run.bus->post(ApplicationDidFinishLaunching{});
    EXPECT_EQ((Strings{"finished 1 after 120", "started 2"}), run.takeEvents());
    EXPECT_EQ(2, run.watcher->getSessionNumber());
}

TEST_F(SessionWatcherTest, TerminationFinishesAndTheNextLaunchStartsTheNextNumber)
{
    {
        AppRun run(path, clock);
        run.bus->post(ApplicationDidFinishLaunching{});
        clock.advance(42);
        run.bus->post(ApplicationWillTerminate{});
        EXPECT_EQ((Strings{"started 1", "finished 1 after 42"}), run.takeEvents());
        EXPECT_EQ(0, run.stored("sessionwatcher.sessionstarttime"));
    }
    AppRun run(path, clock);
    run.bus->post(ApplicationDidFinishLaunching{});
    EXPECT_EQ(Strings{"started 2"}, run.takeEvents());
}

TEST_F(SessionWatcherTest, SetSessionNumberIsKeptAtTheNextSave)
{
    {
        AppRun run(path, clock);
        run.watcher->setSessionNumber(41);
        run.bus->post(ApplicationWillSuspend{});
    }
    AppRun run(path, clock);
    run.bus->post(ApplicationDidFinishLaunching{});
    EXPECT_EQ(Strings{"started 42"}, run.takeEvents());
}

TEST_F(SessionWatcherTest, SubscriptionsEndWithTheWatcher)
{
    AppRun run(path, clock);
    run.watcher.reset();
    EXPECT_FALSE(run.bus->post(ApplicationDidFinishLaunching{}));
    EXPECT_TRUE(run.takeEvents().empty());
}

TEST_F(SessionWatcherTest, MissingStorageIsLoggedAndNeverCrashes)
{
    auto services = std::make_shared<NX3::Services>();
    NX3::registerEventBus(services);
    RecordingLogObserver log;
    NX3::SessionWatcher watcher(services, clock.system());
    EXPECT_TRUE(log.contains("No key-value storage"));
    services->get<NX3::EventBus>()->post(ApplicationDidFinishLaunching{});
    EXPECT_EQ(0, watcher.getSessionNumber());
    services->releaseAll();
}

} // namespace
