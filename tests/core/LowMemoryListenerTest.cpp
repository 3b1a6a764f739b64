#include "nxkit/core/LowMemoryListener.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

/// Keeps the lines the log writes with the tag "Memory".
class MemoryLines : public NX3::ILogMessagesObserver {
public:
    MemoryLines() { NX3::Log::instance().addObserver(this); }
    ~MemoryLines() override { NX3::Log::instance().removeObserver(this); }
    void onMessage(NX3::LogLevel level, const std::string& tag, const std::string& message) override
    {
        if (tag == "Memory")
            lines.push_back(NX3::Log::formatLine(level, tag, message, false));
    }
    std::vector<std::string> lines;
};

const std::string kWarningLine = "[W] Memory      | Application did receive a memory warning notification.";

class LowMemoryListenerTest : public testing::Test {
protected:
    LowMemoryListenerTest()
    {
        NX3::registerEventBus(services);
        NX3::initLowMemoryListener(services);
        warnings = services->get<NX3::EventBus>()->subscribeVoid<NX3::Events::MemoryWarning>(
            [this](const NX3::Events::MemoryWarning& e) { levels.push_back(e.level); });
    }
    // the listener holds the locator, so the cycle is broken the way termination breaks it
    ~LowMemoryListenerTest() override { services->releaseAll(); }

    void frame() { services->get<NX3::EventBus>()->post(NX3::Events::ApplicationWillRunFrame {}); }

    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    MemoryLines memoryLines;
    std::vector<int> levels;
    NX3::Subscription warnings;
};

TEST_F(LowMemoryListenerTest, NoticePostsOneEventAndLogsOneWarning)
{
    ASSERT_NE(nullptr, services->get<NX3::LowMemoryListener>());
    NX3::simulateMemoryWarning(services);
    EXPECT_EQ((std::vector<int> { 3 }), levels);
    EXPECT_EQ((std::vector<std::string> { kWarningLine }), memoryLines.lines);
}

TEST_F(LowMemoryListenerTest, SignalIsPostedOnTheNextFrameOnly)
{
    frame();
    ASSERT_EQ(0, std::raise(SIGUSR1));
    EXPECT_TRUE(levels.empty()) << "the signal handler posts nothing itself";
    frame();
    EXPECT_EQ((std::vector<int> { 3 }), levels);
    frame();
    EXPECT_EQ((std::vector<int> { 3 }), levels);
    EXPECT_EQ(1u, memoryLines.lines.size());
}

TEST_F(LowMemoryListenerTest, WithoutABusNothingIsPostedOrLogged)
{
    auto bare = std::make_shared<NX3::Services>();
    NX3::LowMemoryListener listener(bare);
    listener.handleMemoryWarning();
    EXPECT_TRUE(levels.empty());
    EXPECT_TRUE(memoryLines.lines.empty());
}

TEST_F(LowMemoryListenerTest, ReleasedListenerHearsNothing)
{
    const auto bus = services->get<NX3::EventBus>();
    services->releaseAll();
    NX3::simulateMemoryWarning(services);
    ASSERT_EQ(0, std::raise(SIGUSR1));
    bus->post(NX3::Events::ApplicationWillRunFrame {});
    EXPECT_TRUE(levels.empty());
    EXPECT_TRUE(memoryLines.lines.empty());

    // the signal's notice waits for the next listener
    NX3::registerEventBus(services);
    NX3::initLowMemoryListener(services);
    warnings = services->get<NX3::EventBus>()->subscribeVoid<NX3::Events::MemoryWarning>(
        [this](const NX3::Events::MemoryWarning& e) { levels.push_back(e.level); });
    frame();
    EXPECT_EQ((std::vector<int> { 3 }), levels);
}

} // namespace
