#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/BetweenFrames.h"
#include "nxkit/platform/host/DesktopNotifier.h"
#include "nxkit/platform/ios/LocalNotifications.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <mutex>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr char kService[] = "org.freedesktop.Notifications";

/// A session bus of the test's own, on a socket in a temporary folder.
class PrivateBus {
public:
    PrivateBus()
    {
        folder = std::filesystem::temp_directory_path() / ("nxkit-bus-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        address = "unix:path=" + (folder / "bus").string();
        const std::string addressFlag = "--address=" + address;
        const char* args[] = {"dbus-daemon", "--session", "--nofork", "--nopidfile", addressFlag.c_str(), nullptr};
        // the daemon's own complaints (it may not raise its file limit) stay out of the test's output
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, "dbus-daemon", &quiet, nullptr, const_cast<char**>(args), environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&quiet);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pid && !std::filesystem::exists(folder / "bus") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~PrivateBus()
    {
        if (pid) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        std::filesystem::remove_all(folder);
    }
    bool running() const { return pid && std::filesystem::exists(folder / "bus"); }

    std::string address;

private:
    std::filesystem::path folder;
    pid_t pid = 0;
};

/// The desktop's notification service as far as the game uses it: it owns the name, answers each Notify with a
/// new id and keeps the summary and body it was sent.
class FakeNotificationService {
public:
    explicit FakeNotificationService(const std::string& address)
    {
        DBusError error;
        dbus_error_init(&error);
        bus = dbus_connection_open_private(address.c_str(), &error);
        if (bus && dbus_bus_register(bus, &error))
            owned = dbus_bus_request_name(bus, kService, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
                DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
        dbus_error_free(&error);
        if (owned)
            loop = std::thread([this] { serve(); });
    }
    ~FakeNotificationService()
    {
        stop = true;
        if (loop.joinable())
            loop.join();
        if (bus) {
            dbus_connection_close(bus);
            dbus_connection_unref(bus);
        }
    }
    bool ready() const { return owned; }

    /// "summary: body" of each notification so far.
    std::vector<std::string> received()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return notes;
    }

private:
    void serve()
    {
        while (!stop && dbus_connection_read_write(bus, 50)) {
            while (DBusMessage* message = dbus_connection_pop_message(bus)) {
                if (dbus_message_is_method_call(message, kService, "Notify"))
                    answer(message);
                dbus_message_unref(message);
            }
        }
    }

    void answer(DBusMessage* call)
    {
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        dbus_uint32_t replaces = 0;
        if (dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces,
                DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING, &summary, DBUS_TYPE_STRING, &body, DBUS_TYPE_INVALID)) {
            std::lock_guard<std::mutex> lock(mutex);
            notes.push_back(std::string(summary) + ": " + body);
        }
        DBusMessage* reply = dbus_message_new_method_return(call);
        const dbus_uint32_t id = ++lastId;
        dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        dbus_connection_send(bus, reply, nullptr);
        dbus_connection_flush(bus);
        dbus_message_unref(reply);
    }

    DBusConnection* bus = nullptr;
    bool owned = false;
    std::atomic<bool> stop{false};
    std::thread loop;
    std::mutex mutex;
    std::vector<std::string> notes;
    dbus_uint32_t lastId = 0;
};

/// The session bus address for the test's length, the previous one (or none) back afterwards.
class ScopedBusAddress {
public:
    explicit ScopedBusAddress(const char* address)
    {
        if (const char* was = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            previous = was;
        if (address)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    ~ScopedBusAddress()
    {
        if (previous.empty())
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            ::setenv("DBUS_SESSION_BUS_ADDRESS", previous.c_str(), 1);
    }

private:
    std::string previous;
};

class DesktopNotificationTest : public ::testing::Test {
protected:
    DesktopNotificationTest()
    {
        std::remove((NX3::applicationDataFolder() + "/localNotifications.txt").c_str());
        ZNative::registerForNotifications();
        NX3::Host::setDesktopNotificationAppName("Rope Test");
    }
    ~DesktopNotificationTest() override { ZAutoreleasePool::drain(); }

    static void schedule(int id, const std::string& text, int delay)
    {
        ZNative::scheduleLocalNotification(id, ZString::createWithStdString(text), delay, false);
    }

    ScopedTestHome home;
};

} // namespace

// A notification whose time has come in this run shows on the desktop between two frames, once, and leaves the
// schedule; one still to come stays, one due before the run only goes.
TEST_F(DesktopNotificationTest, ADueNotificationReachesTheDesktopServiceWithItsText)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.running()) << "dbus-daemon did not start";
    FakeNotificationService service(bus.address);
    ASSERT_TRUE(service.ready());
    ScopedBusAddress scoped(bus.address.c_str());

    // due in 1970, while no program ran: it goes unseen
    ASSERT_TRUE(NX3::Host::writeFileAtomically(NX3::applicationDataFolder() + "/localNotifications.txt",
        "6\t1000\tUTC\tLong gone\t\t0\t0\n"));
    schedule(7, "The candy misses you: come back and cut a rope", 0);
    schedule(8, "A whole day later", 86400);
    NX3::Host::runBetweenFramesTasks();
    NX3::Host::runBetweenFramesTasks();
    EXPECT_EQ(service.received(),
        std::vector<std::string>{"Rope Test: The candy misses you: come back and cut a rope"});
    const std::vector<ZNative::LocalNotification> left = ZNative::getScheduledLocalNotifications();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, "8");

    EXPECT_FALSE(NX3::Host::showDesktopNotification("\xff\xfe not text")) << "refused before the bus sees it";
    EXPECT_EQ(service.received().size(), 1u);
}

// Without a session bus the due notification only leaves the schedule: one line says why, at no error level.
TEST_F(DesktopNotificationTest, WithoutABusTheRunLogsOnceAndGoesOn)
{
    ScopedBusAddress scoped(nullptr);
    RecordingLogObserver log;
    schedule(3, "first", 0);
    NX3::Host::runBetweenFramesTasks();
    schedule(4, "second", 0);
    NX3::Host::runBetweenFramesTasks();
    EXPECT_TRUE(ZNative::getScheduledLocalNotifications().empty());
    int lines = 0;
    for (const std::string& line : log.lines())
        lines += line.find("No desktop notification service") != std::string::npos ? 1 : 0;
    EXPECT_LE(lines, 1) << "at most once a run";
    EXPECT_FALSE(NX3::Host::showDesktopNotification("third"));
}

// A bus that takes the connection and never answers, not even the handshake, costs a short wait, not libdbus's
// 25 s default: the call gives up well within the bound and the notification goes unseen.
TEST_F(DesktopNotificationTest, AHungBusIsGivenUpOnWithinAShortWait)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nxkit-hung-bus-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "bus").string();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    const std::string busAddress = "unix:path=" + path;
    ScopedBusAddress scoped(busAddress.c_str());

    auto shown = std::async(std::launch::async, [] { return NX3::Host::showDesktopNotification("Nobody listens"); });
    const bool ended = shown.wait_for(std::chrono::seconds(12)) == std::future_status::ready;
    EXPECT_TRUE(ended) << "still waiting on the hung bus";
    EXPECT_FALSE(shown.get());
    ::close(listener);
    std::filesystem::remove_all(folder);
}
