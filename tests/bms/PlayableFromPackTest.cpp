/*
 * Follows one playable ad from its download to the tap on it, with the real cache, interstitial
 * manager, worker threads and local page server. The configuration update opens the download, a
 * worker unpacks the reply, and the manager can then create an interstitial whose page is loaded
 * from the unpacked folder. Results of the workers and messages of the page arrive as main thread
 * tasks, so the test has to run those tasks by hand before it looks at the effects.
 */
#include "nxkit/bms/DefaultCache.h"
#include "nxkit/bms/HalvoInterstitialManager.h"
#include "nxkit/core/BackgroundWork.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/playcanvas/IosPlayable.h"
#include "nxkit/playcanvas/IosPlaycanvasManager.h"
#include "tests/bms/BmsTestSupport.h"
#include "tests/core/ManualClock.h"
#include "tests/core/TestZip.h"
#include "tests/playcanvas/HttpTestClient.h"

using NX3::Bms::InterstitialLocation;
using NX3::PlayCanvas::IosPlayable;
using NX3::PlayCanvas::IPlayable;

namespace {

// Keeps a pointer to the playable it made last, so the test can act as its page.
class WatchedPlaycanvasManager : public NX3::PlayCanvas::IosPlaycanvasManager {
public:
    using IosPlaycanvasManager::IosPlaycanvasManager;
    // Not an owner: the pointer is good only as long as the interstitial holds the playable.
    IosPlayable* last = nullptr;

protected:
    std::unique_ptr<IPlayable> makePlayable(uint16_t port, NX3::FileSystemLocation location, const std::string& directory) override
    {
        auto playable = IosPlaycanvasManager::makePlayable(port, location, directory);
        // The cast is not checked at run time, so it relies on the base class making an
        // IosPlayable here.
        last = static_cast<IosPlayable*>(playable.get());
        return playable;
    }
};

class PlayableFromPackTest : public BmsTest {
protected:
    PlayableFromPackTest()
    {
        services->set<NX3::IThreadManager>(threads);
        services->set<NX3::Bms::ICache>(cache);
        services->set<NX3::Bms::IInterstitialManager>(manager);
        services->set<NX3::PlayCanvas::IPlaycanvasManager>(playables);
    }

    std::string pack()
    {
        const std::string path = home.path + "/pack.zip";
        // The page names the script, the script reports that it is ready, and the clip is large
        // enough to make a request for part of it meaningful.
        EXPECT_TRUE(writeTestZip(path, {{"index.html", "<html><script src=\"js/game.js\"></script></html>"},
                                           {"js/game.js", "window.webkit.messageHandlers.readyToShow.postMessage(0);"},
                                           {"media/clip.mp4", big, false}}));
        return readFileBytes(path);
    }

    void runMainThreadTasks()
    {
        while (threads->runOneTask(false)) {
        }
    }

    // Has to stay above the manager, which takes its time source from it during initialization.
    ManualClock clock;
    // 1048576 filler bytes and then seven known ones, so a request for the end of the file has a
    // recognizable answer.
    std::string big = std::string(1024 * 1024, 'v') + "the end";
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(2);
    std::shared_ptr<NX3::Bms::DefaultCache> cache = std::make_shared<NX3::Bms::DefaultCache>(
        services, NX3::Url("https://feeder.test/feeder/packs"), NX3::Url("https://feeder.test/feeder/images"), 0);
    std::shared_ptr<NX3::Bms::HalvoInterstitialManager> manager
        = std::make_shared<NX3::Bms::HalvoInterstitialManager>(services, clock.system(), 1u);
    // Port 0 lets the system pick a free port, which the test later reads from the page's address.
    std::shared_ptr<WatchedPlaycanvasManager> playables = std::make_shared<WatchedPlaycanvasManager>(services, std::set<uint16_t> {0});
};

TEST_F(PlayableFromPackTest, ADownloadedPackIsShownAndTappedThrough)
{
    configuration->update(feederReply({{"ad", "play_canvas", "pk1"}}));
    ASSERT_EQ(network->open(), 1u);
    EXPECT_EQ(network->openUrlAt(0), "https://feeder.test/feeder/packs?id=pk1");
    EXPECT_EQ(manager->createInterstitial(InterstitialLocation::BetweenLevels), nullptr) << "not before its pack is here";
    network->answer(200, pack());
    // a worker unpacks it; its outcome reaches the main thread's tasks
    ASSERT_TRUE(NX3::BackgroundWork::waitUntilIdle(NX3::BackgroundWork::kFrameWaitSeconds));
    // Until this runs the cache has not heard that the pack is unpacked, and no interstitial would
    // be offered.
    runMainThreadTasks();

    auto interstitial = manager->createInterstitial(InterstitialLocation::BetweenLevels);
    ASSERT_TRUE(interstitial);
    std::vector<std::string> called;
    interstitial->setOnPressed([&] { called.push_back("pressed"); });
    interstitial->setOnClosed([&] { called.push_back("closed"); });
    interstitial->setOnFailed([&] { called.push_back("failed"); });
    interstitial->show();
    IosPlayable* playable = playables->last;
    ASSERT_TRUE(playable);
    EXPECT_EQ(playable->getState(), IPlayable::State::Presented);
    EXPECT_EQ(manager->shownThisSession(), 1);

    auto* view = playable->webView();
    EXPECT_EQ(view->waitForLoad(), 200);
    EXPECT_EQ(view->alpha(), 1.0f);
    EXPECT_NE(view->loadedPage().find("js/game.js"), std::string::npos);

    // Skips the scheme, the host and the colon, so stoi starts at the port's digits and stops at
    // the first character that is not one.
    HttpTestClient client(static_cast<uint16_t>(std::stoi(playable->pageAddress().substr(17))));
    // "-7" asks for the last seven bytes, here 1048576 to 1048582, which spell "the end".
    const auto tail = client.get("/media/clip.mp4", "Range: bytes=-7\r\n");
    EXPECT_EQ(tail.status, 206);
    EXPECT_EQ(tail.body, "the end");
    EXPECT_EQ(tail.headers.at("content-type"), "video/mp4");
    // The archive does exist next to the pack's folder, so this 404 shows that the server does not
    // leave that folder.
    EXPECT_EQ(client.get("/../banner_pack_pk1.zip").status, 404);

    view->postMessage("clickThrough");
    // The page's message is queued as a task, so nothing has been called yet.
    EXPECT_TRUE(called.empty());
    runMainThreadTasks();
    // A tap also closes the ad: one message gives "pressed" and then "closed".
    EXPECT_EQ(called, (std::vector<std::string> {"pressed", "closed"}));
    // Ends the playable too, so the playable and view pointers must not be used after this.
    interstitial.reset();
    EXPECT_TRUE(playables->createPlayable(NX3::FileSystemLocation::Caches, "bms_banners/banner_pack_pk1")) << "the port is free again";
}

} // namespace
