/*
 * Tests a countdown element that keeps all live timers in a static registry and moves them
 * together. updateAll feeds frame time to the registered timers, while refreshAll catches them up
 * from a clock, which the fixture replaces with a number the tests can move. Finished timers
 * report to a recorder, whose hook lets a test act in the middle of a walk. The tests own their
 * timers, so each one must be released before the fixture checks that the registry is empty.
 */
#include "game/widgets/TimerElement.h"

#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "tests/text/TextElementSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

struct TimerElementRecorder : TimerElementDelegate {
    void timerFinished(TimerElement* timer) override
    {
        // The pointer is stored before the hook runs, because the hook may free the timer.
        finished.push_back(timer);
        if (also)
            also(timer);
    }
    std::vector<TimerElement*> finished;
    std::function<void(TimerElement*)> also;
};

class TimerElementTest : public TextTest::TextElementTest {
protected:
    void SetUp() override
    {
        TextElementTest::SetUp();
        // The lambda reads the field at call time, so a test passes time simply by adding to
        // clockSeconds.
        TimerElement::clock = [this] { return clockSeconds; };
    }
    void TearDown() override
    {
        // Timers go while the recorder they point to still exists, and before the registry is
        // checked below.
        for (TimerElement* timer : owned)
            timer->release();
        EXPECT_TRUE(TimerElement::activeTimers().empty()) << "every freed timer left the registry";
        // The clock lambda captures this fixture, so it must not outlive it.
        TimerElement::clock = nullptr;
        TextElementTest::TearDown();
    }

    /// A registered timer of `seconds`, told to the recorder; released by the fixture.
    TimerElement* makeTimer(int32_t seconds)
    {
        TimerElement* timer = TimerElement::alloc()->initWithDuration(&recorder, kBoxFont, seconds);
        owned.push_back(timer);
        return timer;
    }

    static std::string shown(TimerElement* timer)
    {
        // A distinct text separates a label that was never built from one that shows nothing.
        if (!timer->label)
            return "(no label)";
        return NX::formattedTextToString(timer->label->text.runs)->getUtf8String();
    }

    int64_t clockSeconds = 1'700'000'000;
    TimerElementRecorder recorder;
    std::vector<TimerElement*> owned;
};

TEST_F(TimerElementTest, FormatsHoursMinutesAndSeconds)
{
    TimerElement* timer = makeTimer(0);
    // 3661 is 1 × 3600 + 1 × 60 + 1. A negative count shows as zero, and 360000 / 3600 = 100 shows
    // that the hours grow past two digits instead of wrapping at a day.
    const std::pair<int32_t, const char*> kCases[] = {
        {3661, "01:01:01"}, {59, "00:00:59"}, {0, "00:00:00"}, {-1, "00:00:00"}, {360000, "100:00:00"},
    };
    for (const auto& [count, text] : kCases) {
        SCOPED_TRACE(count);
        timer->secondsLeft = count;
        EXPECT_EQ(timer->formatTime()->getUtf8String(), text);
    }
}

TEST_F(TimerElementTest, FirstFrameBuildsTheLabelAndTemplatesApplyFromTheNextBuild)
{
    TimerElement* timer = makeTimer(59);
    EXPECT_EQ(shown(timer), "(no label)") << "initialisation builds nothing";
    // The short frame builds the label without ending a second, so 59 is still shown.
    TimerElement::updateAll(0.1f);
    EXPECT_EQ(shown(timer), "00:00:59");
    timer->setFormat(ZString::createWithCString("Ends in %1"));
    EXPECT_EQ(shown(timer), "00:00:59");
    RichText* before = timer->label;
    // With the earlier 0.1 this makes 1.1 seconds: one step to 58, which also rebuilds the label
    // with the new template.
    TimerElement::updateAll(1.0f);
    EXPECT_EQ(shown(timer), "Ends in 00:00:58");
    EXPECT_TRUE(before->markedForRemoval) << "the old label leaves at the next update";
}

TEST_F(TimerElementTest, LongFrameStepsWholeSecondsAndKeepsTheRest)
{
    TimerElement* timer = makeTimer(10);
    // 2.5 seconds hold two whole steps, 10 to 8, and the remaining 0.5 is carried into the next
    // frame.
    TimerElement::updateAll(2.5f);
    EXPECT_EQ(timer->secondsLeft, 8);
    EXPECT_FLOAT_EQ(timer->fraction, 0.5f);
    // 0.5 + 0.4 is short of a second, so nothing is stepped yet.
    TimerElement::updateAll(0.4f);
    EXPECT_EQ(timer->secondsLeft, 8);
    TimerElement::updateAll(0.1f);
    EXPECT_EQ(timer->secondsLeft, 7);
}

TEST_F(TimerElementTest, FinishedTimerReportsEverySecondButNotOnRefresh)
{
    TimerElement* timer = makeTimer(1);
    TimerElement::updateAll(1.0f);
    EXPECT_EQ(timer->secondsLeft, 1) << "a step needs the second to be over";
    // The total is now 1.25, past the second, so the timer steps to 0 and reports in the same
    // call.
    TimerElement::updateAll(0.25f);
    EXPECT_EQ(timer->secondsLeft, 0);
    EXPECT_EQ(recorder.finished.size(), 1u) << "at once";
    // The carried 0.25 grows to 0.75 here, which is too little for a report; the next 0.5 makes
    // 1.25 and brings the second one.
    TimerElement::updateAll(0.5f);
    EXPECT_EQ(recorder.finished.size(), 1u);
    TimerElement::updateAll(0.5f);
    EXPECT_EQ(recorder.finished.size(), 2u) << "again at the next whole second";
    RichText* label = timer->label;
    // The clock has not moved, so there is nothing to catch up. Comparing label pointers would
    // reveal a rebuild even if the text stayed the same.
    TimerElement::refreshAll();
    EXPECT_EQ(recorder.finished.size(), 2u);
    EXPECT_EQ(timer->label, label) << "no label built";
}

TEST_F(TimerElementTest, BackgroundTimeIsCaughtUpFromTheClock)
{
    TimerElement* timer = makeTimer(20);
    TimerElement* longer = makeTimer(100);
    TimerElement::updateAll(0.1f);
    clockSeconds += 30;
    TimerElement::refreshAll();
    // 20 - 30 would be -10, but the overrun is stored as -1, whatever its size.
    EXPECT_EQ(timer->secondsLeft, -1);
    EXPECT_EQ(shown(timer), "00:00:00");
    EXPECT_EQ(recorder.finished, std::vector<TimerElement*>{timer}) << "reported at once";
    EXPECT_EQ(longer->secondsLeft, 70);
    // Together with the 0.1 from the first frame this ends a second: the step from -1 lands on 0
    // and reports again.
    TimerElement::updateAll(1.0f);
    EXPECT_EQ(timer->secondsLeft, 0);
    EXPECT_EQ(recorder.finished, (std::vector<TimerElement*>{timer, timer}));
}

TEST_F(TimerElementTest, TimeWindows)
{
    const int64_t now = clockSeconds;
    EXPECT_FALSE(isNowBetween(now - 10, now)) << "the very last second is outside";
    EXPECT_TRUE(isNowBetween(now - 10, now + 1));
    EXPECT_FALSE(isNowBetween(now + 1, now + 10));
    // -1 stands for a window that is not open, here because it has not started; an open window
    // gives the seconds to its end.
    EXPECT_EQ(TimerElement::getSecondsLeft(now + 5, now + 60), -1);
    EXPECT_EQ(TimerElement::getSecondsLeft(now - 5, now + 60), 60);
    EXPECT_EQ(TimerElement::getSecondsLeft(now + 60, now - 5), -1) << "an end before the start";
}

// A "no end" date is further away than 32 bits of seconds: it must not wrap
// into the past (or to an early end) and stop a running sale.
TEST_F(TimerElementTest, FarEndDateKeepsTheWindowOpen)
{
    const int64_t year9999 = 253'402'300'799;
    const int64_t now = clockSeconds;
    EXPECT_TRUE(isNowBetween(now - 10, year9999));
    // The distance is about 251.7 billion seconds, so the result is capped at the largest 32-bit
    // value.
    EXPECT_EQ(TimerElement::getSecondsLeft(now - 10, year9999), std::numeric_limits<int32_t>::max());
    // The full 64-bit range makes any check by subtraction overflow; comparing the dates with the
    // clock does not.
    EXPECT_TRUE(isNowBetween(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()));
    TimerElement* sale = TimerElement::alloc()->initWith(&recorder, kBoxFont, now - 10, year9999);
    // Made without makeTimer, so it has to be handed to the fixture for release.
    owned.push_back(sale);
    TimerElement::updateAll(3.0f);
    TimerElement::refreshAll();
    EXPECT_GT(sale->secondsLeft, 0);
    EXPECT_TRUE(recorder.finished.empty());
}

TEST_F(TimerElementTest, ExtendedTimerRunsItsCallbackOnce)
{
    TimerElementEx* timer = TimerElementEx::alloc();
    // The timer is passed as its own delegate, which is how its finish reaches onFinished.
    timer->initWithDuration(timer, kBoxFont, 1);
    owned.push_back(timer);
    int32_t runs = 0;
    timer->onFinished = [&] { ++runs; };
    // Three seconds on a one-second timer are enough for a repeated finish, yet the callback runs
    // once because it is cleared.
    TimerElement::updateAll(1.0f);
    TimerElement::updateAll(1.0f);
    TimerElement::updateAll(1.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(timer->onFinished);
    EXPECT_STREQ(timer->className(), "TimerElementEx");
}

TEST_F(TimerElementTest, TimerFreedByItsOwnCallbackLeavesTheWalkSafely)
{
    // Kept out of the owned list, since the callback releases it and TearDown would release it a
    // second time.
    TimerElement* first = TimerElement::alloc()->initWithDuration(&recorder, kBoxFont, 1);
    TimerElement* second = makeTimer(5);
    TimerElement* replacement = nullptr;
    recorder.also = [&](TimerElement* finished) {
        if (finished != first)
            return;
        finished->release();
        // a new timer may well take the freed one's place in memory
        replacement = TimerElement::alloc()->initWithDuration(&recorder, kBoxFont, 5);
    };
    // One step for both timers: first goes from 1 to 0 and is freed inside the walk, second goes
    // from 5 to 4.
    TimerElement::updateAll(1.5f);
    // The freed timer's pointer is only compared here, never followed.
    EXPECT_EQ(recorder.finished, std::vector<TimerElement*>{first});
    EXPECT_EQ(second->secondsLeft, 4) << "the walk went on";
    ASSERT_NE(replacement, nullptr);
    owned.push_back(replacement);
    EXPECT_EQ(replacement->secondsLeft, 5) << "a timer made during the walk waits for the next one";
    // Registration order is kept, with the newcomer at the end.
    EXPECT_EQ(TimerElement::activeTimers(), (std::vector<TimerElement*>{second, replacement}));
}

} // namespace
