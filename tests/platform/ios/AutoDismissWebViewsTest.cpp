/*
 * Checks that a legal page opened through AutoDismissWebViews closes by itself when the
 * application is about to suspend. Tests present a page, post the suspend event on the shared bus
 * and read shownPage(), which is empty when nothing is up. The log tells whether a close really
 * took place, since closing a page writes a message and closing nothing stays silent.
 */
#include "nxkit/platform/ios/AutoDismissWebViews.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

namespace {

namespace Views = NX3::AutoDismissWebViews;

class AutoDismissWebViewsTest : public ::testing::Test {
protected:
    // from no page shown: the process's other tests open legal pages and leave them up, as a player would
    AutoDismissWebViewsTest() { Views::dismiss(); }
    ~AutoDismissWebViewsTest() override { Views::dismiss(); }

    void suspend() { NX3::getEventBus()->post(NX3::Events::ApplicationWillSuspend {}); }
};

struct SuspendCase {
    const char* name;
    const char* address;
};

// The scheme picks the variant: https opens the browser one, file the web view one.
const SuspendCase kSuspendCases[] = {
    {"browser variant", "https://example.com/terms"},
    {"web view variant", "file:///tmp/pp.htm"},
};

} // namespace

TEST_F(AutoDismissWebViewsTest, SuspendClosesTheShownPageOnce)
{
    for (const SuspendCase& c : kSuspendCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Views::present(NX3::Url(c.address)));
        EXPECT_EQ(c.address, Views::shownPage());
        // Recording starts after the page is up, so the log holds just what the two suspends
        // cause; the second must add no message.
        RecordingLogObserver log;
        suspend();
        EXPECT_EQ("", Views::shownPage());
        suspend();
        ASSERT_EQ(1u, log.messages.size());
        EXPECT_EQ(std::string("Web view of [") + c.address + "] closed.", log.messages[0].message);
    }
}

TEST_F(AutoDismissWebViewsTest, DoneClosesAndALaterSuspendFindsNothing)
{
    ASSERT_TRUE(Views::present(NX3::Url("file:///tmp/tc.htm")));
    Views::dismiss();
    EXPECT_EQ("", Views::shownPage());
    RecordingLogObserver log;
    suspend();
    Views::dismiss();
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(AutoDismissWebViewsTest, ANewPageReplacesTheShownOneAndSuspendClosesIt)
{
    ASSERT_TRUE(Views::present(NX3::Url("https://example.com/privacy")));
    ASSERT_TRUE(Views::present(NX3::Url("https://example.com/terms")));
    EXPECT_EQ("https://example.com/terms", Views::shownPage());
    // Both pages are presented before recording starts, so the single message belongs to the
    // suspend and the replaced page is not closed again.
    RecordingLogObserver log;
    suspend();
    EXPECT_EQ("", Views::shownPage());
    ASSERT_EQ(1u, log.messages.size());
}

TEST_F(AutoDismissWebViewsTest, RefusedSchemeShowsNothing)
{
    EXPECT_FALSE(Views::present(NX3::Url("javascript:alert(1)")));
    EXPECT_EQ("", Views::shownPage());
}
