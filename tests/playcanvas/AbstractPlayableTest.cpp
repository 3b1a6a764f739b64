/*
 * Runs playables against a real loopback server and a real thread manager, with scripts recorded
 * instead of run in a page. The fixture registers the event bus, thread manager and file system,
 * and its manager creates playables that serve a small page from the cache folder. Tests stand in
 * for the page by calling handlePageMessage, and for time by posting update events. Callbacks are
 * queued as main thread tasks, so they are seen only after the tests run those tasks.
 */
#include "nxkit/app/ApplicationEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/playcanvas/AbstractPlayable.h"
#include "nxkit/playcanvas/AbstractPlaycanvasManager.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/platform/ios/ScopedTestHome.h"
#include "tests/playcanvas/HttpTestClient.h"

#include <gtest/gtest.h>

#include <filesystem>

using NX3::PlayCanvas::AbstractPlayable;
using NX3::PlayCanvas::IPlayable;

namespace {

// Keeps the scripts the page was given.
class ScriptRecordingPlayable : public AbstractPlayable {
public:
    using AbstractPlayable::AbstractPlayable;
    void evaluateJavaScript(const std::string& script) override { scripts.push_back(script); }
    std::vector<std::string> scripts;
};

// Supplies the recording playable, which is what makes the downcast in the fixture's create()
// valid.
class TestPlaycanvasManager : public NX3::PlayCanvas::AbstractPlaycanvasManager {
public:
    using AbstractPlaycanvasManager::AbstractPlaycanvasManager;

protected:
    std::unique_ptr<IPlayable> makePlayable(uint16_t port, NX3::FileSystemLocation location, const std::string& directory) override
    {
        return std::make_unique<ScriptRecordingPlayable>(*this, port, location, directory);
    }
};

class AbstractPlayableTest : public ::testing::Test {
protected:
    AbstractPlayableTest()
    {
        NX3::registerEventBus(services);
        services->set<NX3::IThreadManager>(threads);
        services->set<NX3::IFileSystem>(fileSystem);
        std::filesystem::create_directories(cachePath("pack"));
        writeFileBytes(cachePath("pack/index.html"), "<html>candy</html>");
    }
    // This body runs before the members are destroyed, so the services are released while the
    // manager and the test home still exist.
    ~AbstractPlayableTest() override { services->releaseAll(); }

    std::string cachePath(const std::string& path) { return fileSystem->getLocationPath(NX3::FileSystemLocation::Caches) + "/" + path; }

    // Moves ownership to the derived type. If the manager returns null, because its port is in
    // use, the result is null too.
    std::unique_ptr<ScriptRecordingPlayable> create()
    {
        auto playable = manager->createPlayable(NX3::FileSystemLocation::Caches, "pack");
        return std::unique_ptr<ScriptRecordingPlayable>(static_cast<ScriptRecordingPlayable*>(playable.release()));
    }

    // Adds dt seconds of game time without waiting, so time-outs can be tested at once.
    void frame(float dt) { NX3::getEventBus(services)->post(::Events::ApplicationUpdate {dt}); }

    /// Runs what the main thread runs after a frame.
    void runMainThreadTasks()
    {
        // runOneTask returns false once nothing is queued. Tasks that a running task adds are
        // therefore run as well.
        while (threads->runOneTask(false)) {
        }
    }

    // The tests configure port 0, so the real number is known only from the address. The digits
    // after the last colon are read, and stoi stops at the first character that is not a digit.
    uint16_t portOf(const AbstractPlayable& playable)
    {
        const std::string address = playable.pageAddress();
        return static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
    }

    // Members are built in this order and destroyed in reverse, so the home exists before the file
    // system and outlives it. The manager needs services above it; it receives the object while it
    // is still empty, as the constructor body registers the services later.
    ScopedTestHome home;
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(2);
    std::shared_ptr<NX3::LinuxFileSystem> fileSystem = std::make_shared<NX3::LinuxFileSystem>();
    // Port 0 lets the system choose a free port. The pool has this single entry, so one playable
    // can exist at a time.
    std::shared_ptr<TestPlaycanvasManager> manager = std::make_shared<TestPlaycanvasManager>(services, std::set<uint16_t> {0});
};

TEST_F(AbstractPlayableTest, ServesItsPageFromTheMomentItExists)
{
    // The observer has to exist before create(), because the message is logged during creation.
    RecordingLogObserver log;
    auto playable = create();
    ASSERT_TRUE(playable);
    EXPECT_EQ(playable->getState(), IPlayable::State::Loading);
    EXPECT_TRUE(log.contains("Application instance created"));
    HttpTestClient client(portOf(*playable));
    EXPECT_EQ(client.get("/index.html").body, "<html>candy</html>");
}

TEST_F(AbstractPlayableTest, OnePlayablePerPortAndTheDestroyedOneFreesIt)
{
    auto first = create();
    ASSERT_TRUE(first);
    // The pool's only entry is held by the first playable, so the manager answers null instead of
    // sharing it.
    EXPECT_EQ(manager->createPlayable(NX3::FileSystemLocation::Caches, "pack"), nullptr);
    RecordingLogObserver log;
    first.reset();
    EXPECT_TRUE(log.contains("Server returned control"));
    EXPECT_TRUE(log.contains("Application instance destroyed"));
    auto second = create();
    ASSERT_TRUE(second);
    HttpTestClient client(portOf(*second));
    EXPECT_EQ(client.get("/index.html").status, 200);
}

TEST_F(AbstractPlayableTest, ATakenPortInvalidatesThePlayableAtOnce)
{
    asio::io_context io;
    // Binds and listens on a port chosen by the system and holds it to the end of the test, so the
    // playable's server cannot get it.
    asio::ip::tcp::acceptor taken(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    auto onTakenPort = std::make_shared<TestPlaycanvasManager>(services, std::set<uint16_t> {taken.local_endpoint().port()});
    RecordingLogObserver log;
    auto playable = onTakenPort->createPlayable(NX3::FileSystemLocation::Caches, "pack");
    // A failed listen still yields an object; the caller learns of it from the state, not from a
    // null result.
    ASSERT_TRUE(playable);
    EXPECT_EQ(playable->getState(), IPlayable::State::Invalidated);
    EXPECT_TRUE(log.contains("Can't listen on port"));
    playable.reset();
    // The port is still occupied, but a non-null result only needs the pool entry, which the
    // destroyed playable gave back.
    EXPECT_TRUE(onTakenPort->createPlayable(NX3::FileSystemLocation::Caches, "pack")) << "its port went back to the pool";
}

TEST_F(AbstractPlayableTest, ASilentPageIsInvalidatedAfterTwentySecondsOfFrames)
{
    auto playable = create();
    // Twenty frames of one second reach the limit without passing it, so the state is still
    // Loading; the next frame makes 21 and invalidates it.
    for (int i = 0; i < 20; ++i) {
        frame(1.0f);
    }
    EXPECT_EQ(playable->getState(), IPlayable::State::Loading);
    RecordingLogObserver log;
    frame(1.0f);
    EXPECT_EQ(playable->getState(), IPlayable::State::Invalidated);
    EXPECT_TRUE(log.contains("Application instance invalidated by exceeding loading timeout"));
    playable->handlePageMessage("readyToShow");
    EXPECT_EQ(playable->getState(), IPlayable::State::Invalidated) << "too late";
}

TEST_F(AbstractPlayableTest, AReadyPageStopsTheTimeOut)
{
    auto playable = create();
    frame(10.0f);
    playable->handlePageMessage("readyToShow");
    // With the 10 seconds before the message this makes 50, well past the limit, so the time-out
    // must have stopped.
    for (int i = 0; i < 40; ++i) {
        frame(1.0f);
    }
    EXPECT_EQ(playable->getState(), IPlayable::State::Ready);
}

struct MessageCase {
    const char* name;
    // Only Presented is set up by the test; any other value leaves the new playable in Loading.
    IPlayable::State before;
    std::vector<std::string> messages;
    IPlayable::State after;
    std::vector<std::string> callbacks;
};

// Message names are matched with their case, so "ReadyToShow" does nothing. A click-through queues
// its own callback first and dismiss after it. A second dismiss leaves the state alone but queues
// the callback again.
const MessageCase kMessageCases[] = {
    {"ready while loading", IPlayable::State::Loading, {"readyToShow"}, IPlayable::State::Ready, {}},
    {"ready while presented", IPlayable::State::Presented, {"readyToShow"}, IPlayable::State::Presented, {}},
    {"dismiss", IPlayable::State::Presented, {"dismiss"}, IPlayable::State::Finished, {"dismiss"}},
    {"click-through ends the playable too", IPlayable::State::Presented, {"clickThrough"}, IPlayable::State::Finished,
        {"clickThrough", "dismiss"}},
    {"repeated dismiss", IPlayable::State::Presented, {"dismiss", "dismiss"}, IPlayable::State::Finished, {"dismiss", "dismiss"}},
    {"other names", IPlayable::State::Presented, {"close", "ReadyToShow", ""}, IPlayable::State::Presented, {}},
};

TEST_F(AbstractPlayableTest, PageMessagesChangeTheStateAndQueueTheCallbacks)
{
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE(c.name);
        // The playable is destroyed at the end of each round, which frees the only port for the
        // next case.
        auto playable = create();
        std::vector<std::string> called;
        playable->setOnDismiss([&] { called.push_back("dismiss"); });
        playable->setOnClickThrough([&] { called.push_back("clickThrough"); });
        if (c.before == IPlayable::State::Presented) {
            playable->presentToUser();
        }
        for (const std::string& message : c.messages) {
            playable->handlePageMessage(message);
        }
        EXPECT_EQ(playable->getState(), c.after);
        EXPECT_TRUE(called.empty()) << "never inside the call that fired them";
        // The callbacks hold a reference to called, so the queued tasks must run before this round
        // ends.
        runMainThreadTasks();
        EXPECT_EQ(called, c.callbacks);
    }
}

TEST_F(AbstractPlayableTest, CallbacksAreOptionalAndPresentingAlwaysWins)
{
    auto playable = create();
    playable->fireOnDismiss();
    EXPECT_EQ(playable->getState(), IPlayable::State::Finished);
    EXPECT_FALSE(threads->runOneTask(false)) << "nothing queued without a callback";
    // Presenting works even from Finished. The script first tests that the page defines the
    // function, so a page without it raises no error.
    playable->presentToUser();
    EXPECT_EQ(playable->getState(), IPlayable::State::Presented);
    EXPECT_EQ(playable->scripts.back(), "if (window.nx_presentedToUser) { window.nx_presentedToUser(); }");
}

TEST_F(AbstractPlayableTest, LocalizedTextArrivesAsAJsonString)
{
    auto playable = create();
    // Inside the double-quoted argument, quotes, backslashes and the line break are escaped; the
    // single quote, slashes and tag pass unchanged.
    playable->requestLocalization("Say \"hi\"\\ \n</script>');alert(1);//");
    ASSERT_EQ(playable->scripts.size(), 1u);
    EXPECT_EQ(playable->scripts[0],
        "if (window.nx_localizationRequested) { window.nx_localizationRequested(\"Say \\\"hi\\\"\\\\ \\n</script>');alert(1);//\"); }");
    EXPECT_EQ(playable->getState(), IPlayable::State::Loading);
}

} // namespace
