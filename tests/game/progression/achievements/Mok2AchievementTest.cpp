/*
 * Exercises the queue between changes to an achievement and the reports made of them. A call of
 * achieve, increase or setPercent leaves a change pending and queues the achievement; a flush,
 * given the frame's time, then reports the one at the front. A recording reporter keeps what comes
 * through, so the tests can check the number of reports, their order and their percentages. The
 * queue is static and outlives a test, so the fixture drains it both before and after each one.
 */
#include "game/progression/achievements/Mok2Achievement.h"

#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/AchievementReporter.h"
#include "tests/platform/ios/AchievementTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every report the framework passes on, in order.
class RecordingReporter : public AchievementReporter {
public:
    // Copies the identifier's text, so a recorded report stays readable whatever happens to the
    // achievement that made it.
    bool reportAchievementPercent(ZString* identifier, double percent) override
    {
        reports.emplace_back(identifier->getUtf8String(), percent);
        return false;
    }
    bool notificationsSuppressed() override { return true; }

    std::vector<std::pair<std::string, double>> reports;
};

class Mok2AchievementTest : public AchievementFixture {
protected:
    void SetUp() override
    {
        AchievementFixture::SetUp();
        // an earlier test's leftovers report before this one's reporter listens
        while (Mok2Achievement::queuedCount() > 0)
            Mok2Achievement::flushPending(1.0f);
        Achievement::setReporter(&reporter);
    }

    void TearDown() override
    {
        // The queue is drained before the references below are given up, so no achievement of this
        // test is still waiting in it when it is released.
        while (Mok2Achievement::queuedCount() > 0)
            Mok2Achievement::flushPending(1.0f);
        for (Mok2Achievement* made : owned)
            made->release();
        AchievementFixture::TearDown();
    }

    // Makes an achievement under an identifier built from the name and notes it in owned. TearDown
    // releases it, so a test must not release what it gets from here.
    template <class Kind>
    Kind* make(const std::string& name, int32_t target, ResourceId icon = ResourceId(42))
    {
        auto* made = (new Kind())->initWithId(ZString::createWithStdString(uniqueId(name)), 7, target, icon);
        owned.push_back(made);
        return made;
    }

    // Reads the progress back by identifier, so the result comes from what was stored and not from
    // the wrapper object.
    static double stored(const Mok2Achievement* achievement)
    {
        return Achievement::getStoredProgress(achievement->getAchievement()->identifier);
    }

    // Handed over by address in SetUp. As a fixture member it lives until after TearDown, so the
    // flushes made there still find it.
    RecordingReporter reporter;
    std::vector<Mok2Achievement*> owned;
};

// Changes made within one frame and the percentage expected in the one report that follows.
struct ReportCase {
    const char* name = nullptr;
    int32_t target = 0;
    std::vector<int32_t> changes;
    double percent = 0.0;
};

} // namespace

// Changes made before a flush merge into one report. Increases add up and stop at the target: 3 +
// 3 on a target of 4 is reported as 100, not 150. Counts given to setPercent replace each other,
// so 72 then 36 on 72 ends at 50.
TEST_F(Mok2AchievementTest, ChangesWithinOneFrameMakeOneReport)
{
    const ReportCase counted[] = {
        {"three increases of 1 on 10", 10, {1, 1, 1}, 30.0},
        {"3 then 2 on 10", 10, {3, 2}, 50.0},
        {"past the target", 4, {3, 3}, 100.0},
    };
    for (const ReportCase& c : counted) {
        SCOPED_TRACE(c.name);
        reporter.reports.clear();
        auto* achievement = make<Mok2CountAchievement>(c.name, c.target);
        for (int32_t change : c.changes)
            achievement->increase(change);
        Mok2Achievement::flushPending(1.0f / 60.0f);
        ASSERT_EQ(reporter.reports.size(), 1u);
        EXPECT_DOUBLE_EQ(reporter.reports[0].second, c.percent);
        EXPECT_DOUBLE_EQ(stored(achievement), c.percent);
    }
    const ReportCase counts[] = {
        {"36 then 72 on 72", 72, {36, 72}, 100.0},
        {"72 then 36 on 72: the last count", 72, {72, 36}, 50.0},
    };
    for (const ReportCase& c : counts) {
        SCOPED_TRACE(c.name);
        reporter.reports.clear();
        auto* achievement = make<Mok2PercentAchievement>(c.name, c.target);
        for (int32_t change : c.changes)
            achievement->setPercent(change);
        Mok2Achievement::flushPending(1.0f / 60.0f);
        // The second flush would bring out a second report if the two changes had been queued
        // separately.
        Mok2Achievement::flushPending(1.0f / 60.0f);
        ASSERT_EQ(reporter.reports.size(), 1u);
        EXPECT_DOUBLE_EQ(reporter.reports[0].second, c.percent);
    }
    reporter.reports.clear();
    auto* once = make<Mok2OnceAchievement>("twice", 1);
    once->achieve();
    once->achieve();
    Mok2Achievement::flushPending(1.0f / 60.0f);
    Mok2Achievement::flushPending(1.0f / 60.0f);
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_DOUBLE_EQ(reporter.reports[0].second, 100.0);
    EXPECT_TRUE(once->isCompleted());
}

// The achievement queued earliest is reported first. Achieving it again while it waits neither
// adds it twice nor moves it behind the second one, so three changes leave two entries.
TEST_F(Mok2AchievementTest, OneAchievementReportsAFrameInQueueOrder)
{
    auto* first = make<Mok2OnceAchievement>("first", 1);
    auto* second = make<Mok2CountAchievement>("second", 10);
    first->achieve();
    second->increase(2);
    first->achieve(); // keeps its place
    ASSERT_EQ(Mok2Achievement::queuedCount(), 2u);
    Mok2Achievement::flushPending(0.016f);
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].first, first->getAchievement()->identifier->getUtf8String());
    Mok2Achievement::flushPending(0.016f);
    ASSERT_EQ(reporter.reports.size(), 2u);
    EXPECT_EQ(reporter.reports[1].first, second->getAchievement()->identifier->getUtf8String());
    // a change after the report queues it again at the end
    second->increase(1);
    EXPECT_EQ(Mok2Achievement::queuedCount(), 1u);
}

// A flush with a time of 0 keeps the entry in place instead of dropping it, and the next frame
// with a positive time reports it.
TEST_F(Mok2AchievementTest, AFrameWithoutTimeReportsNothing)
{
    auto* achievement = make<Mok2CountAchievement>("resumed", 10);
    achievement->increase(1);
    Mok2Achievement::flushPending(0.0f);
    EXPECT_TRUE(reporter.reports.empty());
    EXPECT_EQ(Mok2Achievement::queuedCount(), 1u);
    Mok2Achievement::flushPending(0.016f);
    EXPECT_EQ(reporter.reports.size(), 1u);
}

// Calling report directly, after the change has already gone out, must send nothing and leave the
// stored 4 / 10 = 40 percent alone.
TEST_F(Mok2AchievementTest, AReportWithNothingPendingChangesNothing)
{
    auto* achievement = make<Mok2CountAchievement>("idle", 10);
    achievement->increase(4);
    Mok2Achievement::flushPending(0.016f);
    reporter.reports.clear();
    achievement->report();
    Mok2Achievement::flushPending(0.016f);
    EXPECT_TRUE(reporter.reports.empty());
    EXPECT_DOUBLE_EQ(stored(achievement), 40.0);
}

// Completion is asked for after relaunch(), so the answer must come from what was stored. The kind
// follows from the class that was made and is not passed in.
TEST_F(Mok2AchievementTest, CompletionSurvivesARelaunchAndTheIconIsTheOneGiven)
{
    auto* achievement = make<Mok2OnceAchievement>("done", 1, ResourceId(90, 6));
    achievement->achieve();
    Mok2Achievement::flushPending(0.016f);
    relaunch();
    EXPECT_TRUE(achievement->isCompleted());
    EXPECT_EQ(achievement->getIcon(), ResourceId(90, 6));
    EXPECT_EQ(achievement->getAchievement()->kind, Achievement::ReachedOnce);
    EXPECT_EQ(make<Mok2PercentAchievement>("percent", 72)->getAchievement()->kind, Achievement::Percent);
    EXPECT_EQ(make<Mok2CountAchievement>("count", 7)->getAchievement()->kind, Achievement::Counted);
}

// An object that was created but never initialised has no achievement behind it. Changes to it are
// ignored, and its getters give defaults. It does not come from make, so the test releases it
// itself.
TEST_F(Mok2AchievementTest, WithoutAnAchievementNothingIsDone)
{
    auto* empty = new Mok2CountAchievement();
    empty->increase(3);
    Mok2Achievement::flushPending(0.016f);
    EXPECT_FALSE(empty->isCompleted());
    EXPECT_EQ(empty->getIcon(), ResourceId());
    EXPECT_TRUE(reporter.reports.empty());
    empty->release();
}
