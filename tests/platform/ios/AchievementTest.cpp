/*
 * Checks the Achievement class through its static registry, its progress store, its reporter and
 * its notification queue. A change of progress is turned into a percentage, stored under the
 * identifier and passed to the reporter; a first completion may then queue a notification view.
 * These parts are shared by all achievements, so tests compare with counts taken beforehand or
 * empty the queue between cases. The fixture supplies the make helper, the preferences and the
 * fabric that creates fake views.
 */
#include "nxkit/platform/ios/Achievement.h"

#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/platform/ios/AchievementReporter.h"
#include "tests/platform/ios/AchievementTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Records each report and returns an answer chosen by the test, so completion and banner
// suppression can be combined freely.
class FakeReporter : public AchievementReporter {
public:
    bool reportAchievementPercent(ZString* identifier, double percent) override
    {
        reports.push_back({identifier->getUtf8String(), percent});
        // True tells the achievement that this report completed it, which is the first of two
        // conditions for queueing a notice.
        return completesNext;
    }
    bool notificationsSuppressed() override { return suppressed; }

    std::vector<std::pair<std::string, double>> reports;
    bool completesNext = false;
    bool suppressed = false;
};

using AchievementTest = AchievementFixture;

// Reads the percentage from the store by identifier, so the checks see what was saved, not a value
// held in the object.
double stored(const Achievement* achievement)
{
    return Achievement::getStoredProgress(achievement->identifier);
}

} // namespace

TEST_F(AchievementTest, InitialisationRegistersAndKeepsTheFields)
{
    // The registry is static and may already hold entries, so the test relies on the difference
    // and on the new one being appended at the old count.
    const int32_t before = Achievement::getAll()->count();
    Achievement* a = make("first", Achievement::Percent, 200);
    ASSERT_EQ(Achievement::getAll()->count(), before + 1);
    EXPECT_EQ(Achievement::getAll()->objectAtIndex(before), a);
    EXPECT_TRUE(a->alternateId->isEqualToString(a->identifier));
    EXPECT_EQ(a->titleStringId, 7);
    EXPECT_EQ(a->kind, Achievement::Percent);
    EXPECT_EQ(a->target, 200);
    EXPECT_EQ(a->iconResourceId.value, 42);
    EXPECT_FALSE(a->isAlreadyCompleted());
}

// Cleared, the registry is empty as at a launch and says it changed; an achievement held elsewhere lives on unlisted,
// one held by the registry alone goes, and later ones register as before.
TEST_F(AchievementTest, AClearedRegistryListsNothingAndLetsItsOwnAchievementsGo)
{
    struct Watched : Achievement {
        // The flag is set before the base dealloc, after which the object's members must not be
        // touched. It lives in the test, so it can still be read once the object is gone.
        void dealloc() override
        {
            *gone = true;
            Achievement::dealloc();
        }
        bool* gone = nullptr;
    };
    bool heldGone = false;
    bool listedGone = false;
    auto* held = new Watched();
    held->gone = &heldGone;
    held->initWithId(ZString::createWithStdString(uniqueId("held")), 7, Achievement::Counted, 10, ResourceId(42));
    auto* listed = new Watched();
    listed->gone = &listedGone;
    listed->initWithId(ZString::createWithStdString(uniqueId("listed")), 7, Achievement::Counted, 10, ResourceId(42));
    // Gives up the creator's reference, leaving the registry as the sole owner; the other object
    // keeps its creator's reference and so outlives the clearing.
    listed->release();
    const uint32_t changes = Achievement::registryChanges();
    Achievement::clearRegistry();
    EXPECT_EQ(Achievement::getAll()->count(), 0);
    // Only a difference is required: the counter tells that the registry changed, not by how much.
    EXPECT_NE(Achievement::registryChanges(), changes);
    EXPECT_TRUE(listedGone) << "held by the registry alone";
    EXPECT_FALSE(heldGone);
    held->release();
    EXPECT_TRUE(heldGone);
    Achievement* later = make("later");
    ASSERT_EQ(Achievement::getAll()->count(), 1);
    EXPECT_EQ(Achievement::getAll()->objectAtIndex(0), later);
}

// One argument column serves all operations: it is cut to an integer for counts, taken as a
// percentage by setProgress and ignored by complete.
struct ProgressCase {
    const char* name;
    double before;
    const char* operation;
    double argument;
    int32_t target;
    double after;
};

// A count becomes 100 * count / target, capped at 100: 3 of 10 gives 30, and 12 of 10 gives 100.
// addCount adds its share to what is stored, so 5 of 200 lifts 10 to 12.5, and 50 of 200 on top of
// 90 stops at 100. A target of 0 has no percentage, so the stored 40 stays.
TEST_F(AchievementTest, ProgressArithmetic)
{
    const ProgressCase cases[] = {
        {"count below target", 0, "setCount", 3, 10, 30},
        {"count at target", 0, "setCount", 10, 10, 100},
        {"count beyond target", 0, "setCount", 12, 10, 100},
        {"smaller count lowers", 80, "setCount", 2, 10, 20},
        {"add count", 10, "addCount", 5, 200, 12.5},
        {"add count past the end", 90, "addCount", 50, 200, 100},
        {"progress over 100", 0, "setProgress", 150, 10, 100},
        {"complete", 20, "complete", 0, 10, 100},
        {"no target leaves it", 40, "setCount", 3, 0, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Achievement* a = make(c.name, Achievement::Counted, c.target);
        // Written straight to the store, so the starting value does not depend on the setters
        // under test.
        Achievement::storeProgress(a->identifier, c.before);
        const std::string op = c.operation;
        if (op == "setCount")
            a->setCount(static_cast<int32_t>(c.argument));
        else if (op == "addCount")
            a->addCount(static_cast<int32_t>(c.argument));
        else if (op == "setProgress")
            a->setProgress(c.argument);
        else
            a->complete();
        EXPECT_DOUBLE_EQ(stored(a), c.after);
    }
}

TEST_F(AchievementTest, PercentagesPersistUnderTheirPreferenceKey)
{
    Achievement* a = (new Achievement())->initWithId(ZString::createWithCString("a.b"), -1, 0, 1, ResourceId());
    // The registry still holds the achievement, so the pointer stays usable after this release.
    a->release();
    Achievement* counted = make("counted");
    counted->setCount(4);
    a->complete();
    // The key is the prefix followed by the identifier unchanged, dot included. The default of -1
    // would show that nothing was stored under it.
    EXPECT_DOUBLE_EQ(prefs->getDoubleForKey(ZString::createWithCString("PREFS_ACHIEVEMENT__a.b"), -1), 100);

    relaunch();
    EXPECT_DOUBLE_EQ(stored(a), 100);
    EXPECT_DOUBLE_EQ(stored(counted), 40);
}

TEST_F(AchievementTest, ReportsGoToTheReporterOnceThereIsOne)
{
    Achievement* a = make("reported");
    // Made before any reporter is set, this change is stored but must not be delivered later.
    a->setProgress(150);
    FakeReporter reporter;
    Achievement::setReporter(&reporter);
    // A count of 5 against the fixture's target of 10 is reported as 50, although 100 was stored
    // before: reports carry the new percentage even when it is lower.
    a->setCount(5);
    ASSERT_EQ(reporter.reports.size(), 1u) << "nothing reported before the service started";
    EXPECT_EQ(reporter.reports[0].second, 50);
}

struct CompletionNoticeCase {
    const char* name;
    bool completes;
    bool suppressed;
    bool queued;
};

// A notice is queued only when the report completes the achievement and the service's own banner
// is suppressed. With the banner on, a second notice would announce the same completion twice.
TEST_F(AchievementTest, FirstCompletionIsAnnouncedOnlyWhenTheServiceShowsNoBanner)
{
    const CompletionNoticeCase cases[] = {
        {"completes, banner suppressed", true, true, true},
        {"completes, service banner", true, false, false},
        {"not completed", false, true, false},
    };
    FakeReporter reporter;
    Achievement::setReporter(&reporter);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reporter.completesNext = c.completes;
        reporter.suppressed = c.suppressed;
        Achievement* a = make(c.name);
        a->complete();
        EXPECT_EQ(Achievement::firstNotification() != nullptr, c.queued);
        // Empties the queue so that the next case does not find this one's notice.
        if (Achievement::firstNotification())
            Achievement::removeNotification(Achievement::firstNotification());
    }
}

TEST_F(AchievementTest, NotificationQueueShowsOneAtATime)
{
    Achievement* a = make("a");
    Achievement* b = make("b");
    EXPECT_EQ(Achievement::firstNotification(), nullptr);
    // The first view into an empty queue is shown at once; later ones wait behind it. The casts
    // rely on the fixture's fabric, which creates FakeNotificationView objects.
    auto* first = static_cast<FakeNotificationView*>(a->enqueueNotification());
    auto* second = static_cast<FakeNotificationView*>(b->enqueueNotification());
    EXPECT_EQ(first->achievement, a);
    EXPECT_EQ(first->shows, 1);
    EXPECT_EQ(second->shows, 0) << "waits for the first";
    EXPECT_EQ(Achievement::firstNotification(), first);

    // An animating view counts as already on screen, so asking for the next one must not show it
    // again.
    first->animating = true;
    Achievement::showNextNotification();
    EXPECT_EQ(first->shows, 1) << "already showing";

    // The result is the place the view had in the queue, 0 for the front, or -1 when it is not
    // there. Removing the front does not show its successor; that takes a call to
    // showNextNotification.
    EXPECT_EQ(Achievement::removeNotification(first), 0);
    EXPECT_EQ(Achievement::removeNotification(first), -1) << "no longer queued";
    EXPECT_EQ(Achievement::firstNotification(), second);
    EXPECT_EQ(second->shows, 0) << "shown only when a screen asks";
    Achievement::showNextNotification();
    EXPECT_EQ(second->shows, 1);
    EXPECT_EQ(Achievement::removeNotification(second), 0);
    EXPECT_EQ(Achievement::firstNotification(), nullptr);
    // With the queue empty there is nothing to show, and the call simply returns.
    Achievement::showNextNotification();
}

TEST_F(AchievementTest, RemovingFromTheMiddleKeepsTheOrder)
{
    FakeNotificationView* views[3];
    for (int i = 0; i < 3; ++i)
        views[i] = static_cast<FakeNotificationView*>(make("n" + std::to_string(i))->enqueueNotification());
    // Others may hold the view too, so the check is on the drop by one and not on a fixed count.
    const int32_t held = views[1]->retainCount;
    EXPECT_EQ(Achievement::removeNotification(views[1]), 1);
    EXPECT_EQ(views[1]->retainCount, held - 1) << "the queue let go of it";
    // The front keeps place 0 after the middle one has gone, and the last view then moves up to
    // the front.
    EXPECT_EQ(Achievement::removeNotification(views[0]), 0);
    EXPECT_EQ(Achievement::firstNotification(), views[2]);
}

TEST_F(AchievementTest, NotifyCompletedQueuesForTheFirstWithThatIdentifierOnly)
{
    Achievement* a = make("notified");
    // An identifier that no registered achievement has creates no view and leaves the queue empty.
    Achievement::notifyCompleted(ZString::createWithCString("nobody.has.this"));
    EXPECT_EQ(Achievement::firstNotification(), nullptr);
    Achievement::notifyCompleted(a->identifier);
    // One view in total: the unknown identifier above did not ask the fabric for one either.
    ASSERT_EQ(fabric.created.size(), 1u);
    EXPECT_EQ(fabric.created[0]->achievement, a);
}

TEST_F(AchievementTest, NoFabricMeansNoNotification)
{
    // The fabric is what creates views, so without it enqueueNotification returns null and adds
    // nothing to the queue.
    Achievement::setNotificationFabric(nullptr);
    EXPECT_EQ(make("unannounced")->enqueueNotification(), nullptr);
    EXPECT_EQ(Achievement::firstNotification(), nullptr);
}

// The stored percentage stands for local progress; completed and value are what the service
// reports for the same achievement.
struct SyncCase {
    const char* name;
    uint8_t kind;
    double stored;
    bool completed;
    float value;
    double after;
};

// Counted and Percent take the value against the target of 10: 5 gives 50, which raises 10 but
// leaves 80, and 12 is capped at 100. ReachedOnce looks at the completed flag alone, so a value of
// 10 without it changes nothing. A kind that matches none of these keeps its stored 5.
TEST_F(AchievementTest, SyncFromGameCenterOnlyRaises)
{
    const SyncCase cases[] = {
        {"count, service behind", Achievement::Counted, 80, false, 5, 80},
        {"count, service ahead", Achievement::Counted, 10, false, 5, 50},
        {"percent, service past target", Achievement::Percent, 10, false, 12, 100},
        {"once, completed", Achievement::ReachedOnce, 0, true, 0, 100},
        {"once, not completed", Achievement::ReachedOnce, 0, false, 10, 0},
        {"unknown kind", 1, 5, true, 10, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Achievement* a = make(c.name, c.kind, 10);
        Achievement::storeProgress(a->identifier, c.stored);
        a->syncFromGameCenter({a->identifier->getUtf8String(), c.completed, c.value});
        EXPECT_DOUBLE_EQ(stored(a), c.after);
    }
}

TEST_F(AchievementTest, CollectProgressTakesStartedAchievementsAsSinglePrecisionReals)
{
    Achievement* started = make("started");
    Achievement* untouched = make("untouched");
    // A third of 100 has no exact binary form, so narrowing to single precision visibly changes
    // it, from about 33.333333333 to 33.333332062.
    Achievement::storeProgress(started->identifier, 100.0 / 3.0);
    ZDictionary* progress = Achievement::collectProgress();
    // An achievement without progress is left out of the dictionary, not entered as zero.
    EXPECT_EQ(progress->objectForKey(untouched->identifier), nullptr);
    // Gives null both for a missing entry and for one that is not a ZNumber, so the assertion
    // below covers either.
    auto* value = dynamic_cast<ZNumber*>(progress->objectForKey(started->identifier));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->kind, ZValuable::Real);
    // The comparison is exact on purpose: a value kept in double precision would differ from the
    // narrowed one and fail.
    EXPECT_EQ(value->doubleValue(), static_cast<double>(static_cast<float>(100.0 / 3.0)));
}
