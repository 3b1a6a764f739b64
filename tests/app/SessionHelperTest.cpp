/*
 * Drives the session helper through launch and suspensions on a hand-moved clock, and checks the
 * session events it publishes. SetUp installs the helper and the subscriptions before the
 * application is initialised, because launch itself starts a session. Each later test step
 * suspends the application, moves the clock and resumes it.
 */
#include "nxkit/app/SessionHelper.h"

#include "tests/app/TestApplication.h"

// The helper runs on a clock the test moves; suspensions are scripted.
class SessionHelperTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        // The lambda reads the member at each call, so changing now moves the helper's clock at
        // once.
        NX::SessionHelper::setInstance(std::make_unique<NX::iOSSessionHelper>([this] { return now; }));
        starts.push_back(NX3::getEventBus()->subscribeVoid<Events::SessionStart>(
            [this](const Events::SessionStart& e) { lastStart = e; }));
        starts.push_back(NX3::getEventBus()->subscribeVoid<Events::SessionFinish>(
            [this](const Events::SessionFinish& e) { lastFinish = e; }));
        app->init(640.0f, 960.0f);
    }
    void TearDown() override
    {
        // The callbacks write into this object, so their handles go before the base fixture is
        // taken down.
        starts.clear();
        ApplicationFixture::TearDown();
    }

    // The clock moves between the two callbacks, so the helper sees the whole gap as time away.
    void suspendFor(double seconds)
    {
        app->onWillResignActive();
        now += seconds;
        app->onDidBecomeActive();
    }

    double now = 1'000'000.0;
    Events::SessionStart lastStart;
    Events::SessionFinish lastFinish;
    std::vector<NX3::Subscription> starts;
};

TEST_F(SessionHelperTest, LaunchStartsTheNextSession)
{
    const int32_t number = NX::iOSSessionHelper::getSessionNumber();
    EXPECT_GE(number, 1);
    EXPECT_EQ(lastStart.sessionNumber, number);
    EXPECT_EQ(lastStart.pushType, 0);
}

TEST_F(SessionHelperTest, SuspensionOf300SecondsOrMoreStartsANewSession)
{
    struct Case {
        const char* name;
        double away;
        bool newSession;
    };
    // 299 and 300 sit on either side of the limit and show that 300 itself counts as a new
    // session.
    const Case kCases[] = {
        {"short break", 299.0, false},
        {"long break", 300.0, true},
        {"much longer", 4000.0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const int32_t before = NX::iOSSessionHelper::getSessionNumber();
        trace.clear();
        // Ten seconds of active time pass first. They must not count as time offline: the second
        // case expects 300, not 310.
        now += 10.0;
        suspendFor(c.away);
        if (!c.newSession) {
            EXPECT_EQ(traceFrom("SessionStart " + std::to_string(before + 1)).size(), 0u);
            EXPECT_EQ(NX::iOSSessionHelper::getSessionNumber(), before);
            // the suspended session goes on; finish the break so the next case starts clean
            suspendFor(300.0);
            continue;
        }
        // The old session has to finish before the next starts, with no other trace entry between
        // the two.
        const Trace expected = {"SessionFinish " + std::to_string(before), "SessionStart " + std::to_string(before + 1)};
        const Trace tail = traceFrom(expected[0]);
        ASSERT_GE(tail.size(), 2u);
        EXPECT_EQ(Trace(tail.begin(), tail.begin() + 2), expected);
        EXPECT_EQ(lastStart.timeOffline, static_cast<int64_t>(c.away));
        EXPECT_EQ(lastFinish.sessionNumber, before);
    }
}
