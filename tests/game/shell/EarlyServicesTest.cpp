/*
 * Checks the set of services made at start-up and how the thread manager among them is driven.
 * Work for the main thread waits in the manager until a frame event is posted on the event bus, so
 * the tests post that event by hand to stand for a frame. Each test fills its own service
 * container, but the standard property store and the assertion observer are global and are reset
 * in teardown.
 */
#include "game/shell/EarlyServices.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/IAssertionFailureObserver.h"
#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/IKeyValueStorage.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/RunMode.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// An upper bound for waiting on a worker, so a stuck task fails the test instead of hanging the
// run.
const int64_t kPatienceMs = 20000;

class EarlyServicesTest : public ::testing::Test {
protected:
    void SetUp() override { NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path)); }
    void TearDown() override
    {
        // Services go first, while the store they may still use is in place; only then are the
        // globals cleared.
        services->releaseAll();
        NX3::setAssertionFailureObserver(nullptr);
        NX3::PropertyStore::setStandard(nullptr);
    }

    std::string path = (freshTestFolder() / "userdefaults.nxps").string();
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
};

TEST_F(EarlyServicesTest, RegistersTheEarlyServices)
{
    NX2::initEarlyServices(services);
    EXPECT_NE(nullptr, services->get<NX3::IosStuff>());
    EXPECT_NE(nullptr, services->get<NX3::EventBus>());
    EXPECT_NE(nullptr, services->get<NX3::IKeyValueStorage>());
    EXPECT_NE(nullptr, services->get<NX3::IFileSystem>());
    const auto manager = services->get<NX3::IThreadManager>();
    ASSERT_NE(nullptr, manager);
    // made on this thread, which is therefore the main thread
    EXPECT_EQ(NX3::kMainThreadTypes, manager->getCurrentThreadTypes());
    // Both sides start from the same hardware count, which the standard allows to be 0, so the
    // check holds on any machine.
    EXPECT_EQ(NX3::ThreadManager::automaticThreadCount(std::thread::hardware_concurrency()),
              manager->getThreadCount());
}

TEST_F(EarlyServicesTest, WorkerResultsReachTheMainThreadAfterTheNextFrame)
{
    NX2::initEarlyServices(services);
    const auto manager = services->get<NX3::IThreadManager>();
    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id workerId;
    std::thread::id continuationId;
    auto task = manager->addTask(NX3::ThreadType::Worker, [&] { workerId = std::this_thread::get_id(); });
    auto continuation =
        task->then(NX3::ThreadType::Main, [&] { continuationId = std::this_thread::get_id(); });
    // Once the wait succeeds the worker has finished writing workerId, so reading it below is no
    // data race.
    ASSERT_TRUE(task->waitFor(kPatienceMs));
    // Waiting on the main thread does not run main-thread work by itself; the continuation stays
    // queued until the frame event.
    EXPECT_FALSE(continuation->isDone());
    services->get<NX3::EventBus>()->post(NX3::Events::ApplicationDidRunFrame{0.016f});
    EXPECT_TRUE(continuation->isDone());
    EXPECT_NE(mainId, workerId);
    EXPECT_EQ(mainId, continuationId);
}

TEST_F(EarlyServicesTest, ThreadManagerAlreadyRegisteredIsKeptAndServed)
{
    // The bus has to be there first, because the frame events that drive the manager travel over
    // it.
    NX3::registerEventBus(services);
    auto mine = std::make_shared<NX3::ThreadManager>(2);
    services->set<NX3::IThreadManager>(mine);
    NX2::initThreadManager(services);
    EXPECT_EQ(mine, services->get<NX3::IThreadManager>());
    bool ran = false;
    // Uses another of the main-thread types, which a frame has to serve as well. The plain bool is
    // enough since the task runs on this thread, inside post.
    mine->addTask(NX3::ThreadType::Main3, [&] { ran = true; });
    services->get<NX3::EventBus>()->post(NX3::Events::ApplicationDidRunFrame{});
    EXPECT_TRUE(ran);
}

// The host registers how the run keeps time before the early services, and the thread manager made then follows
// it: a windowed frame stops after the task that crosses its time budget, a frames-only frame runs every task
// waiting at its start.
TEST_F(EarlyServicesTest, TheRunModeDecidesWhetherAFrameHasATimeBudget)
{
    struct Row {
        const char* name;
        std::shared_ptr<NX3::RunMode> mode;
        int ranInTheFirstFrame;
    };
    const Row rows[] = {
        {"no mode registered: windowed", nullptr, 1},
        {"windowed", std::make_shared<NX3::RunMode>(), 1},
        {"frames only", std::make_shared<NX3::RunMode>(NX3::RunMode{true}), 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A container for each row, because the manager takes the run mode when it is made and
        // changing it afterwards would come too late.
        auto own = std::make_shared<NX3::Services>();
        if (row.mode)
            own->set<NX3::RunMode>(row.mode);
        NX3::registerEventBus(own);
        NX2::initThreadManager(own);
        int ran = 0;
        for (int i = 0; i < 3; ++i) {
            // each task alone outlasts the frame's budget
            own->get<NX3::IThreadManager>()->addTask(NX3::ThreadType::Main, [&ran] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ++ran;
            });
        }
        // Posts a single frame. In the windowed rows the first 5 ms task uses up the budget and
        // two remain waiting; in frames-only mode all three run.
        own->get<NX3::EventBus>()->post(NX3::Events::ApplicationDidRunFrame{});
        EXPECT_EQ(ran, row.ranInTheFirstFrame);
        // The windowed rows leave two tasks behind that refer to ran, so the services are released
        // before that variable goes out of scope.
        own->releaseAll();
    }
}

TEST_F(EarlyServicesTest, FramesAfterTheServicesAreReleasedRunNothing)
{
    NX2::initEarlyServices(services);
    const auto bus = services->get<NX3::EventBus>();
    // Held weakly while the bus is held strongly. The pointer can expire only if nothing else owns
    // the manager, so this also shows that its link to the bus does not keep it alive.
    std::weak_ptr<NX3::IThreadManager> manager = services->get<NX3::IThreadManager>();
    services->releaseAll();
    EXPECT_TRUE(manager.expired());
    EXPECT_FALSE(bus->post(NX3::Events::ApplicationDidRunFrame{}));
}

TEST_F(EarlyServicesTest, FailedChecksStopTheProgramThroughTheFatalAssertion)
{
    NX2::initEarlyServices(services);
    // The pattern accepts any line number, so the test can move within the file. The plus sign is
    // escaped because the text is a regular expression.
    EXPECT_DEATH(NX3_ASSERT(1 + 1 == 3), "Fatal assertion: 1 \\+ 1 == 3 in file .*EarlyServicesTest.cpp "
                                         "\\(line [0-9]+, function AssertionFailureObserver\\)");
}

} // namespace
