/*
 * Drives the purchase-window rules of the product's delayed analytics delegate through real events
 * on a manual clock. A test posts a session start, moves the clock, posts a purchase request, then
 * flushes the queue and reads what reached the recording consumer. The results show up in two
 * places: the "from_featured_iap" value in the queued session start, and the media source kept in
 * the preferences. Reading the flag empties the recorded calls, so each look covers only what was
 * sent since the last one.
 */
#include "game/analytics/AnalyticsEventNames.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/platform/ios/StoreEvents.h"
#include "tests/game/analytics/SupervisorTestSupport.h"

#include <gtest/gtest.h>

namespace {

/// The product's delegate inside the real manager; the session number is stored
/// as the session helper keeps it.
class ProjectDelayedAnalyticsDelegateTest : public SupervisorTest {
protected:
    void startSession(int32_t number)
    {
        // The number is stored before the event goes out, so whatever reads the preference while
        // handling the post already finds the new session's number.
        prefs->setIntForKey(number, ZString::createWithUtf8("PREFS__SESSION_HELPER__CURRENT_SESSION_NUMBER"), false);
        Events::SessionStart start;
        start.sessionNumber = number;
        post(start);
    }
    void purchaseRequestAfter(double seconds)
    {
        // Seconds count from the clock's present position, so right after startSession they are
        // the age of the session.
        clock.advance(seconds);
        post(NX3::Events::ExternalTransactionRequestRecieved{"coins_pack_1"});
    }
    std::string mediaSource()
    {
        ZString* stored = prefs->getStringForKey(PREFS_MEDIA_SOURCE, nullptr);
        return stored ? stored->getUtf8String() : "";
    }
    /// The session start's "from_featured_iap" as it leaves the queue.
    std::string featuredFlag()
    {
        for (const std::string& line : delivered()) {
            const size_t at = line.find("\"from_featured_iap\":\"");
            // The searched key with its quotes and colon is 21 characters, so at + 21 is the first
            // character of the value; the length runs to the next quote, which gives "true" or
            // "false".
            if (line.find("LAUNCH_SESSION_STARTED") != std::string::npos && at != std::string::npos)
                return line.substr(at + 21, line.find('"', at + 21) - at - 21);
        }
        return "no session start";
    }
};

TEST_F(ProjectDelayedAnalyticsDelegateTest, PurchaseRequestCountsOnlyInsideTheWindow)
{
    startSession(1);
    purchaseRequestAfter(9.9);
    EXPECT_EQ(featuredFlag(), "true");
    EXPECT_EQ(mediaSource(), "from_featured_iap");

    startSession(2);
    // The window's end is exclusive: 9.9 s still counted above, while exactly 10.0 s after the
    // second start does not.
    purchaseRequestAfter(10.0);
    EXPECT_EQ(featuredFlag(), "false");
}

TEST_F(ProjectDelayedAnalyticsDelegateTest, PurchaseRequestBeforeAnySessionIsIgnored)
{
    // With no session start to measure from, the request leaves no trace, and the session that
    // follows starts unflagged.
    purchaseRequestAfter(0.5);
    startSession(1);
    EXPECT_EQ(featuredFlag(), "false");
    EXPECT_EQ(mediaSource(), "");
}

TEST_F(ProjectDelayedAnalyticsDelegateTest, MediaSourceOnlyInTheFirstSessionAndNeverOverwritten)
{
    startSession(2);
    purchaseRequestAfter(1);
    EXPECT_EQ(mediaSource(), "");
    EXPECT_EQ(featuredFlag(), "true");

    // A source is already stored when session 1 gets its request, so the value must survive even
    // where an empty one would have been filled.
    prefs->setStringForKey(ZString::createWithUtf8("partner"), PREFS_MEDIA_SOURCE, false);
    startSession(1);
    purchaseRequestAfter(1);
    EXPECT_EQ(mediaSource(), "partner");
}

TEST_F(ProjectDelayedAnalyticsDelegateTest, NewSessionClearsTheFlag)
{
    startSession(1);
    purchaseRequestAfter(2);
    EXPECT_EQ(featuredFlag(), "true");
    startSession(2);
    EXPECT_EQ(featuredFlag(), "false");
}

TEST_F(ProjectDelayedAnalyticsDelegateTest, NumbersGoOutAsTextAndOtherEventsUnamended)
{
    supervisor->sendAnalyticsEvent(mok2::analytics::MAP_GATES_OPENED, [](ZDictionary* parameters) {
        parameters->setObjectForKey(ZNumber::numberWithInt(42), ZString::createWithUtf8("gate"));
        parameters->setObjectForKey(ZNumber::numberWithLong(-7), ZString::createWithUtf8("delta"));
    });
    supervisor->sendAnalyticsEvent(mok2::analytics::FREEHINT_HINT_GET);
    // The "delta" entry is expected first although it was set second, and the event without
    // parameters keeps an empty set: no session flag is added to it.
    EXPECT_EQ(delivered(), (std::vector<std::string>{R"(D MAP_GATES_OPENED {"delta":"-7","gate":"42"} {})",
                               "D FREEHINT_HINT_GET {} {}"}));
}

TEST_F(ProjectDelayedAnalyticsDelegateTest, HoldsUntilFlaggedSessionHasItsConfiguration)
{
    EXPECT_TRUE(delegate->shouldHold());
    startSession(1);
    purchaseRequestAfter(3);
    // 3 + 7.5 puts the clock 10.5 s after the start, past the purchase window, so the missing
    // server configuration is what still holds the queue.
    clock.advance(7.5);
    EXPECT_TRUE(delegate->shouldHold());
    mok2::analytics::analyticsSources().serverConfigReceived = [] { return true; };
    EXPECT_FALSE(delegate->shouldHold());
}

} // namespace
