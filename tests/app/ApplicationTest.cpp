/*
 * Drives NX::Application by hand, one init, update, suspend or resize at a time, and checks the
 * events, timers and stored state that follow. Order is checked on the trace the fixture records
 * from the event bus, which several tests clear after init to keep the launch entries out. Values
 * are checked by a lambda subscribed to the bus, whose subscription is held in a local for the
 * length of the test. The locale test at the end works without the fixture, on preferences of its
 * own.
 */
#include "nxkit/app/Application.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/app/TestApplication.h"

#include <cmath>
#include <limits>

namespace {

// A missing entry gives trace.size(), which compares as later than any entry found. A chain of
// "less than" checks therefore proves that its entries exist only if the last one is also checked
// against the size.
size_t indexOf(const Trace& trace, const std::string& entry)
{
    return static_cast<size_t>(std::find(trace.begin(), trace.end(), entry) - trace.begin());
}

} // namespace

using ApplicationTest = ApplicationFixture;

TEST_F(ApplicationTest, InitRegistersThenAnnouncesLaunchThenActivates)
{
    app->init(1242.0f, 2208.0f);
    const size_t framework = indexOf(trace, "register framework");
    const size_t product = indexOf(trace, "register product");
    const size_t launched = indexOf(trace, "DidFinishLaunching");
    const size_t activated = indexOf(trace, "activate");
    ASSERT_LT(activated, trace.size());
    EXPECT_LT(framework, product);
    EXPECT_LT(product, launched);
    EXPECT_LT(launched, activated);
    EXPECT_NE(NX::SessionHelper::getInstance(), nullptr);
    EXPECT_LT(indexOf(trace, "SessionStart " + std::to_string(NX::iOSSessionHelper::getSessionNumber())), activated);
}

TEST_F(ApplicationTest, InitKeepsASessionHelperInstalledBefore)
{
    auto helper = std::make_unique<NX::iOSSessionHelper>();
    // The helper moves into the global slot, so a plain pointer is kept to compare identity with.
    NX::SessionHelper* installed = helper.get();
    NX::SessionHelper::setInstance(std::move(helper));
    app->init(640.0f, 960.0f);
    EXPECT_EQ(NX::SessionHelper::getInstance(), installed);
    app->terminate();
    EXPECT_EQ(NX::SessionHelper::getInstance(), installed) << "the embedder's helper outlives the application";
}

// The helper an application made listens to that application's bus, which goes at terminate: the next application
// in the process makes its own and starts a session on its own bus.
TEST_F(ApplicationTest, AnApplicationAfterATerminatedOneStartsItsOwnSession)
{
    app->init(640.0f, 960.0f);
    app->terminate();
    delete app;
    // The old followers belong to the bus that went with the first application; followTrace
    // subscribes again before the second one starts. The new application stays in app for the
    // fixture to tear down.
    subscriptions.clear();
    trace.clear();
    followTrace();
    app = new TraceApplication(trace);
    app->init(640.0f, 960.0f);
    EXPECT_LT(indexOf(trace, "SessionStart " + std::to_string(NX::iOSSessionHelper::getSessionNumber())), trace.size());
}

TEST_F(ApplicationTest, EachFrameRunsTheEventsAroundTheTreeUpdate)
{
    app->init(640.0f, 960.0f);
    trace.clear();
    app->update(0.5f); // first frame: 0 whatever the platform measured
    app->update(0.05f);
    const Trace expected = {
        "WillRunFrame", "Update 0.000000", "root update 0.000000", "DidRunFrame",
        "WillRunFrame", "Update 0.050000", "root update 0.050000", "DidRunFrame",
    };
    EXPECT_EQ(trace, expected);
}

TEST_F(ApplicationTest, FrameTimeIsClampedToAtMostATenthOfASecond)
{
    struct Case {
        const char* name;
        float platform;
        float expected;
    };
    // Not a number needs a case of its own because it compares false with both limits, so a clamp
    // built on plain comparisons could let it through.
    const Case kCases[] = {
        {"long stall", 0.25f, 0.1f},
        {"negative", -0.01f, 0.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"normal", 0.05f, 0.05f},
        {"exactly the limit", 0.1f, 0.1f},
    };
    // No clamped frame gives -1, so an update that posts nothing would show.
    float seen = -1.0f;
    auto sub = NX3::getEventBus()->subscribeVoid<Events::ApplicationUpdate>(
        [&](const Events::ApplicationUpdate& e) { seen = e.dt; });
    app->init(640.0f, 960.0f);
    // Spends the first frame, which would report 0 in place of the first case's 0.1.
    app->update(0.0f);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        app->update(c.platform);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(ApplicationTest, FirstFrameAfterSuspendOrResumeRunsWithZero)
{
    float seen = -1.0f;
    auto sub = NX3::getEventBus()->subscribeVoid<Events::ApplicationUpdate>(
        [&](const Events::ApplicationUpdate& e) { seen = e.dt; });
    app->init(640.0f, 960.0f);
    app->update(0.05f);
    app->onWillResignActive();
    // Clamping alone would turn 5.0 into 0.1; the 0 shows that timing starts over. It does so for
    // one frame: the 0.05 after it counts in full.
    app->update(5.0f);
    EXPECT_EQ(seen, 0.0f);
    app->update(0.05f);
    EXPECT_EQ(seen, 0.05f);
    app->onDidBecomeActive();
    app->update(5.0f);
    EXPECT_EQ(seen, 0.0f);
}

TEST_F(ApplicationTest, ResignAndBecomeActiveToggleTheRootAndPostEvents)
{
    app->init(640.0f, 960.0f);
    View* root = app->getRootController();
    trace.clear();
    app->onWillResignActive();
    EXPECT_FALSE(root->isEnabled());
    app->onDidBecomeActive();
    EXPECT_TRUE(root->isEnabled());
    EXPECT_LT(indexOf(trace, "WillSuspend"), indexOf(trace, "DidResume"));
    // Proves that DidResume was posted, without which the line above would also hold for a trace
    // that has WillSuspend alone.
    EXPECT_LT(indexOf(trace, "DidResume"), trace.size());
}

TEST_F(ApplicationTest, SkippedFrameRunsNoEventsAndNoTimers)
{
    app->init(640.0f, 960.0f);
    int timerRuns = 0;
    // Counts the frames that run timers: still 0 after the skipped frame, 1 after the next.
    NX::Timer::Handle handle = app->timers.schedule(0.0, true, [&] { ++timerRuns; });
    app->skipFrames = true;
    trace.clear();
    app->update(0.05f);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(timerRuns, 0);
    app->skipFrames = false;
    app->update(0.05f);
    EXPECT_EQ(timerRuns, 1);
}

TEST_F(ApplicationTest, UpdateBeforeInitDoesNothing)
{
    app->update(0.05f);
    EXPECT_TRUE(trace.empty());
}

TEST_F(ApplicationTest, ResizeScreenTruncatesForTheLayoutAndPostsTheExactSize)
{
    app->init(640.0f, 960.0f);
    float width = 0.0f;
    auto sub = NX3::getEventBus()->subscribeVoid<Events::ApplicationPhysicalSizeChanged>(
        [&](const Events::ApplicationPhysicalSizeChanged& e) { width = e.width; });
    // The fraction .9 tells truncating from rounding, which would store 1243, while the event must
    // carry 1242.9 untouched.
    app->resizeScreen(1242.9f, 2208.0f);
    EXPECT_EQ(width, 1242.9f);
    EXPECT_EQ(ScreenSizeMgr::drawableWidth, 1242.0f);
}

TEST_F(ApplicationTest, LostContextStopsFramesUntilTheContextIsBack)
{
    app->init(640.0f, 960.0f);
    app->update(0.0f);
    app->onContextLost();
    trace.clear();
    app->update(0.05f);
    EXPECT_TRUE(trace.empty()) << "no frame runs while the context is lost";
    // Nothing draws in this test, and an update does not carry the rebuild forward, so it is still
    // open.
    EXPECT_TRUE(app->isRebuilding());
}

// The order of supported matters: its first entry is the answer when no wanted language is in the
// list. Device language pt-br turns into br, which {"en", "de"} lacks, so the result is en.
struct LocaleCase {
    const char* name;
    std::vector<std::string> supported;
    const char* stored;
    const char* device;
    const char* expected;
};

class LocaleApplication : public NX::Application {
public:
    std::vector<std::string> getSupportedLanguages() override { return supported; }
    std::string getPreferredLanguage() override { return device; }
    std::vector<std::string> supported;
    std::string device;
};

TEST(ApplicationLocale, ChoosesFromStoredThenDeviceLanguage)
{
    const LocaleCase kCases[] = {
        {"one language ignores the rest", {"en"}, "de", "fr-fr", "en"},
        {"portuguese becomes br, unsupported", {"en", "de"}, "", "pt-br", "en"},
        {"traditional chinese", {"en", "zh", "tzh"}, "", "zh-hant-cn", "tzh"},
        {"simplified chinese", {"en", "zh", "tzh"}, "", "zh-hans-cn", "zh"},
        {"stored pt becomes br", {"en", "br"}, "pt", "en-us", "br"},
        {"stored wins", {"en", "de"}, "de", "en-us", "de"},
        {"unknown device language", {"fr", "de"}, "", "", "fr"},
    };
    for (const LocaleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // chooseLocale is not handed this object and finds it through shared state, so each case
        // makes its own and releases it before the next.
        Preferences* preferences = (new Preferences())->init();
        preferences->setStringForKey(ZString::createWithCString(c.stored), Preferences::localeKey(), false);
        {
            LocaleApplication locale;
            locale.supported = c.supported;
            locale.device = c.device;
            locale.chooseLocale();
        }
        // The choice is read back from the key that held the stored language, since chooseLocale
        // writes it there: a stored pt ends as br.
        EXPECT_EQ(preferences->getStringForKey(Preferences::localeKey(), nullptr)->getUtf8String(), c.expected);
        preferences->release();
        ZAutoreleasePool::drain();
    }
}
