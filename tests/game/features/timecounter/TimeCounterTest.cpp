/*
 * Drives a play-time counter with a clock moved by hand and with suspend and resume events posted
 * on the bus, then reads back the whole seconds it has counted. SetUp gives each test a fresh
 * preferences file and its own services, so a total carries over between two counters of one test
 * but not between tests.
 */
#include "game/features/timecounter/TimeCounter.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/IosPreferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A locator of its own with an event bus and a key-value storage over a file of the test's own, on a clock the
/// test moves.
class TimeCounterTest : public testing::Test {
protected:
    void SetUp() override
    {
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>((freshTestFolder() / "defaults.nxps").string()));
        storage = std::make_shared<NX3::IosPreferences>();
        NX3::registerEventBus(services);
        services->set<NX3::IKeyValueStorage>(storage);
    }
    void TearDown() override { NX3::PropertyStore::setStandard(nullptr); }

    std::unique_ptr<mok2::TimeCounter> start()
    {
        // The lambda reads now at each call, so adding to now moves time for a counter that is
        // already running.
        return std::make_unique<mok2::TimeCounter>(services, [this] { return now; });
    }

    void post(bool suspend)
    {
        const auto bus = services->get<NX3::EventBus>();
        if (suspend)
            bus->post(NX3::Events::ApplicationWillSuspend{});
        else
            bus->post(NX3::Events::ApplicationDidResume{});
    }

    double now = 5000.0;
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<NX3::IosPreferences> storage {};
};

} // namespace

TEST_F(TimeCounterTest, CountsWholeForegroundSecondsOnly)
{
    auto counter = start();
    EXPECT_EQ(counter->getTotalTime(), 0);
    now += 90.7;
    EXPECT_EQ(counter->getTotalTime(), 90);
    now += 30.0;
    post(true);
    now += 3600.0;
    // 90.7 + 30 s make 120.7 s at the suspend, read as 120. The hour that follows adds nothing,
    // and 5 s after the resume make 125.
    EXPECT_EQ(counter->getTotalTime(), 120) << "the background does not count";
    post(false);
    now += 5.0;
    EXPECT_EQ(counter->getTotalTime(), 125);
}

TEST_F(TimeCounterTest, ANewRunKeepsTheTotalButNotTheTimeSinceTheLastUpdate)
{
    auto first = start();
    now += 40.0;
    post(true);
    first.reset();
    now += 500.0;
    auto second = start();
    now += 2.0;
    // 40 s were stored at the suspend and 2 s belong to the second counter. The 500 s between the
    // two count for neither.
    EXPECT_EQ(second->getTotalTime(), 42);
}

TEST_F(TimeCounterTest, AfterItIsGoneItsEventsChangeNothing)
{
    start().reset();
    // Both values are written after the counter is gone, so a handler still subscribed would
    // overwrite the 1 or the 77 and be noticed.
    storage->setInt64(mok2::TimeCounter::kLastTakenKey, 1);
    storage->setInt64(mok2::TimeCounter::kTotalKey, 77);
    post(false);
    post(true);
    EXPECT_EQ(storage->getInt64(mok2::TimeCounter::kLastTakenKey, 0), 1);
    EXPECT_EQ(storage->getInt64(mok2::TimeCounter::kTotalKey, 0), 77);
}
