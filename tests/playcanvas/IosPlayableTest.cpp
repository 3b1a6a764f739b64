/*
 * Tests the iOS playable together with its web view, which loads the page from the playable's own
 * loopback server. The fixture registers the services, writes the page to the cache folder and
 * lets the manager create the playable. Tests then act through the view, by posting page messages
 * or tapping, and watch the playable's state and the view's visibility. Dismiss and click-through
 * callbacks wait in the thread manager until the tests run its tasks.
 */
#include "nxkit/core/EventBus.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/playcanvas/IosPlayable.h"
#include "nxkit/playcanvas/IosPlaycanvasManager.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>

using NX3::PlayCanvas::IosPlayable;
using NX3::PlayCanvas::IPlayable;

namespace {

class IosPlayableTest : public ::testing::Test {
protected:
    IosPlayableTest()
    {
        NX3::registerEventBus(services);
        services->set<NX3::IThreadManager>(threads);
        services->set<NX3::IFileSystem>(fileSystem);
        const std::string pack = fileSystem->getLocationPath(NX3::FileSystemLocation::Caches) + "/pack";
        std::filesystem::create_directories(pack);
        writeFileBytes(pack + "/index.html", "<html>feed the monster</html>");
    }
    // Releases the services while the members, among them the manager and the test home, are still
    // alive.
    ~IosPlayableTest() override { services->releaseAll(); }

    // The downcast relies on this manager creating IosPlayable objects; null stays null.
    std::unique_ptr<IosPlayable> create()
    {
        auto playable = manager->createPlayable(NX3::FileSystemLocation::Caches, "pack");
        return std::unique_ptr<IosPlayable>(static_cast<IosPlayable*>(playable.release()));
    }

    void runMainThreadTasks()
    {
        while (threads->runOneTask(false)) {
        }
    }

    ScopedTestHome home;
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(2);
    std::shared_ptr<NX3::LinuxFileSystem> fileSystem = std::make_shared<NX3::LinuxFileSystem>();
    // One pool entry allows one playable at a time, and 0 leaves the port number to the system.
    // The last two values give the view's size, on which the tap positions below depend.
    std::shared_ptr<NX3::PlayCanvas::IosPlaycanvasManager> manager
        = std::make_shared<NX3::PlayCanvas::IosPlaycanvasManager>(services, std::set<uint16_t> {0}, 640.0f, 960.0f);
};

TEST_F(IosPlayableTest, LoadsItsPageFromItsOwnServerInvisibly)
{
    RecordingLogObserver log;
    auto playable = create();
    auto* view = playable->webView();
    EXPECT_TRUE(log.contains("Preparing application ..."));
    EXPECT_EQ(view->waitForLoad(), 200);
    EXPECT_EQ(view->loadedPage(), "<html>feed the monster</html>");
    // The view is attached while loading but fully transparent; presenting only has to raise its
    // alpha from 0 to 1.
    EXPECT_TRUE(view->isInHierarchy());
    EXPECT_EQ(view->alpha(), 0.0f);
    EXPECT_EQ(playable->getState(), IPlayable::State::Loading);

    playable->presentToUser();
    EXPECT_EQ(view->alpha(), 1.0f);
    EXPECT_EQ(playable->getState(), IPlayable::State::Presented);
    // Comparing the whole list also proves that loading ran no script before the presentation.
    EXPECT_EQ(view->evaluatedScripts(), std::vector<std::string> {"if (window.nx_presentedToUser) { window.nx_presentedToUser(); }"});
}

TEST_F(IosPlayableTest, AClickThroughQueuesBothCallbacksAndClosesTheView)
{
    auto playable = create();
    auto* view = playable->webView();
    std::vector<std::string> called;
    playable->setOnClickThrough([&] { called.push_back("clickThrough"); });
    playable->setOnDismiss([&] { called.push_back("dismiss"); });
    view->postMessage("readyToShow");
    EXPECT_EQ(playable->getState(), IPlayable::State::Ready);
    playable->presentToUser();
    // Starts after the first readyToShow, so the message found below comes from the second one.
    // That one is logged but must not take the state back from Presented to Ready.
    RecordingLogObserver log;
    view->postMessage("readyToShow");
    EXPECT_TRUE(log.contains("Application is ready to be presented"));
    EXPECT_EQ(playable->getState(), IPlayable::State::Presented);
    view->postMessage("somethingElse");
    EXPECT_EQ(playable->getState(), IPlayable::State::Presented);

    view->postMessage("clickThrough");
    EXPECT_EQ(playable->getState(), IPlayable::State::Finished);
    // The view leaves the hierarchy inside the message call, while both callbacks are still
    // queued.
    EXPECT_FALSE(view->isInHierarchy());
    EXPECT_TRUE(called.empty());
    runMainThreadTasks();
    EXPECT_EQ(called, (std::vector<std::string> {"clickThrough", "dismiss"}));

    // The view pointer is still used after closing, so the playable must keep the object alive
    // until it is destroyed itself. The count stays at 2 because the closed view drops the message
    // before the playable could queue another dismiss.
    view->postMessage("dismiss");
    runMainThreadTasks();
    EXPECT_EQ(called.size(), 2u) << "a closed view passes nothing on";
}

TEST_F(IosPlayableTest, TheCloseBoxDismissesOnce)
{
    auto playable = create();
    auto* view = playable->webView();
    int dismissed = 0;
    playable->setOnDismiss([&] { ++dismissed; });
    // In the 640 by 960 view this point is 10 from the right and top edges, inside the close box.
    // It is refused only because alpha is still 0; the same tap succeeds after presenting.
    EXPECT_FALSE(view->tap(630.0f, 10.0f)) << "an invisible view lets taps through";
    playable->presentToUser();
    // The centre of the view takes the tap, so it goes no further, but nothing closes.
    EXPECT_TRUE(view->tap(320.0f, 480.0f));
    EXPECT_EQ(playable->getState(), IPlayable::State::Presented) << "only the close box closes";
    EXPECT_TRUE(view->tap(630.0f, 10.0f));
    // The first tap already closed the view, so the second is not taken and the dismiss callback
    // runs just once.
    EXPECT_FALSE(view->tap(630.0f, 10.0f));
    runMainThreadTasks();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(playable->getState(), IPlayable::State::Finished);
}

TEST_F(IosPlayableTest, DestroyingThePlayableFreesItsPort)
{
    RecordingLogObserver log;
    // The playable is destroyed within this statement, so its port is back in the pool before the
    // next create().
    create().reset();
    EXPECT_TRUE(log.contains("Ios Application instance destroyed"));
    EXPECT_TRUE(log.contains("Application instance destroyed"));
    auto again = create();
    ASSERT_TRUE(again);
    // A status of 200 shows that the new playable's server really answers, not just that an object
    // was returned.
    EXPECT_EQ(again->webView()->waitForLoad(), 200);
}

} // namespace
