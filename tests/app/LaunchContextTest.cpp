#include "nxkit/app/LaunchContext.h"

#include "nxkit/app/ApplicationFacade.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShortcutRecorder : public NX::DefaultApplicationFacade {
public:
    void performShortcut(const std::string& type) override { trace->push_back("shortcut " + type); }
    std::vector<std::string>* trace = nullptr;
};

struct LaunchCase {
    const char* name;
    NX::LaunchOptions options;
    bool urlHandled;
    std::vector<std::string> trace;
};

} // namespace

TEST(LaunchContext, FinishLaunchingPostsOptionsThenShortcutThenUrl)
{
    const LaunchCase cases[] = {
        {"plain launch", {}, false, {"launched 0 "}},
        {"remote notification", {0, "promo", "", ""}, false, {"launched 0 promo"}},
        {"shortcut", {7, "", "play", ""}, false, {"launched 7 ", "shortcut play"}},
        {"open url, handled", {0, "", "", "nx://level/3"}, true, {"launched 0 ", "url nx://level/3"}},
        {"open url, unhandled", {0, "", "", "nx://x"}, false, {"launched 0 ", "url nx://x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> trace;
        auto bus = NX3::getEventBus();
        ASSERT_NE(bus, nullptr);
        auto launched = bus->subscribeVoid<NX3::Events::ApplicationDidLaunchWithOptions>([&](const auto& event) {
            const auto* options = static_cast<const NX::LaunchOptions*>(event.launchOptions.get());
            ASSERT_NE(options, nullptr);
            trace.push_back("launched " + std::to_string(options->notificationId) + " " + options->customData);
        });
        auto opened = bus->subscribeBool<NX3::Events::ApplicationDidOpenUrl>([&](const auto& event) {
            trace.push_back("url " + *static_cast<const std::string*>(event.url.get()));
            return c.urlHandled;
        });
        ShortcutRecorder facade;
        facade.trace = &trace;
        NX::iOS::LaunchContext& context = NX::iOS::LaunchContext::instance();
        context.setLaunchOptions(c.options);
        context.finishLaunching(&facade);
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(context.getRemoteNotificationCustomData(), c.options.customData);
    }
    NX::iOS::LaunchContext::instance().setLaunchOptions({});
}

TEST(LaunchContext, BeforeLaunchOptionsCustomDataIsEmpty)
{
    NX::iOS::LaunchContext::instance().setLaunchOptions({});
    EXPECT_EQ(NX::iOS::LaunchContext::instance().getRemoteNotificationCustomData(), "");
    // no facade: options are still announced and nothing crashes
    NX::iOS::LaunchContext::instance().finishLaunching(nullptr);
}
