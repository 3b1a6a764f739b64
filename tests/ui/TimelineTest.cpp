/*
 * Plays hand-built timelines in chosen time steps and checks the values they write, the events
 * they report and the state they end in. Added keyframes are sorted into tracks by type, and each
 * keyframe's time counts from the one before it on that track. Calling play prepares the tracks
 * and applies their first keyframes; update then moves time forward and lets the tracks write to
 * the element. An element must be attached before playing if the tracks are to change it, and
 * delegates must be set before the events they should hear.
 */
#include "nxkit/ui/Timeline.h"

#include "TimelineTestSupport.h"
#include "UiTestSupport.h"
#include "nxkit/ui/Action.h"
#include "nxkit/ui/Track.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace {

using TimelineTest = UiTest;

// Progress is elapsed / (elapsed + remaining), and the factor is the eased share of the way from
// the start value to the target.
struct EasingCase {
    const char* name = nullptr;
    uint8_t transition;
    float elapsed;
    float remaining;
    float factor;
};

// The in-out easing squares each half: 2 × 0.25² = 0.125 at a quarter and 1 - 2 × 0.25² = 0.875 at
// three quarters. In the last rows an overrun of 1.3 is cut to 1, a segment of length 0 counts as
// done instead of dividing 0 by 0, and progress of -1 / 0.5 = -2, which squares to 4, is limited
// to 1.
const EasingCase kEasingCases[] = {
    {"linear half", 0, 0.5f, 0.5f, 0.5f},
    {"immediate at start", 1, 0.0f, 1.0f, 1.0f},
    {"ease in half", 2, 0.5f, 0.5f, 0.25f},
    {"ease out half", 3, 0.5f, 0.5f, 0.75f},
    {"ease in-out quarter", 4, 0.25f, 0.75f, 0.125f},
    {"ease in-out three quarters", 4, 0.75f, 0.25f, 0.875f},
    {"ease out-in quarter", 5, 0.25f, 0.75f, 0.375f},
    {"ease out-in three quarters", 5, 0.75f, 0.25f, 0.625f},
    {"hold", 6, 0.9f, 0.1f, 0.0f},
    {"unknown is linear", 42, 0.25f, 0.75f, 0.25f},
    {"overrun counts as the end", 0, 1.3f, -0.3f, 1.0f},
    {"zero-length segment is complete", 2, 0.0f, 0.0f, 1.0f},
    {"negative progress is limited to 1", 2, -1.0f, 1.5f, 1.0f},
};

TEST_F(TimelineTest, TransitionFactorsFollowTheEasings)
{
    for (const EasingCase& c : kEasingCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Timeline::getTransitionFactor(c.transition, c.elapsed, c.remaining), c.factor);
    }
}

// The steps are the time deltas of successive updates, and x is the position after the last one. A
// stepDuration of 0 means continuous motion; otherwise time advances in whole steps, so 0.6 in
// steps of 0.25 counts as 0.5, and 0.3 + 0.5 = 0.8 counts as 0.75.
struct SegmentCase {
    const char* name = nullptr;
    uint8_t transition;
    float stepDuration;
    std::vector<float> steps;
    float x;
};

// One second from x = 0 to x = 100.
const SegmentCase kSegmentCases[] = {
    {"linear", 0, 0, {0.5f}, 50},
    {"immediate", 1, 0, {0.1f}, 100},
    {"ease in", 2, 0, {0.5f}, 25},
    {"ease out", 3, 0, {0.5f}, 75},
    {"ease in-out", 4, 0, {0.25f}, 12.5f},
    {"ease out-in", 5, 0, {0.25f}, 37.5f},
    {"hold keeps the start", 6, 0, {0.99f}, 0},
    {"hold sets the target when reached", 6, 0, {0.5f, 0.5f}, 100},
    {"steps of 0.25 s", 0, 0.25f, {0.6f}, 50},
    {"steps, two frames", 0, 0.25f, {0.3f, 0.5f}, 75},
    {"overshoot ends on the target", 3, 0, {1.7f}, 100},
};

TEST_F(TimelineTest, SegmentsInterpolateWithTheTargetsTransition)
{
    for (const SegmentCase& c : kSegmentCases) {
        SCOPED_TRACE(c.name);
        BaseElement* element = BaseElement::create();
        Timeline* timeline = makeMoveTimeline(0, 100, 1, c.transition);
        timeline->stepDuration = c.stepDuration;
        element->addTimeline(timeline);
        timeline->play();
        // The start value is written by play itself, before the first update.
        EXPECT_FLOAT_EQ(element->x, 0);
        for (float step : c.steps)
            timeline->update(step);
        EXPECT_NEAR(element->x, c.x, 1e-3);
    }
}

// A segment eases with the transition of the keyframe it runs to: forward the later one, backward the earlier.
TEST_F(TimelineTest, EachSegmentEasesWithItsTargetBothWays)
{
    struct Step {
        float delta;
        float x;
    };
    // x 0 -> 100 easing in, 100 -> 200 linear, one second each, then back
    const Step steps[] = {
        {0.5f, 25}, {1.0f, 150}, {1.0f, 200}, {0.0f, 175}, {1.0f, 50},
    };
    BaseElement* element = BaseElement::create();
    Timeline* timeline = Timeline::createWithMaxKeyFrames(3);
    timeline->addKeyFrame(KeyFrame::makePosition(0, 0, KeyFrame::FRAME_TRANSITION_LINEAR, 0));
    timeline->addKeyFrame(KeyFrame::makePosition(100, 0, KeyFrame::FRAME_TRANSITION_EASE_IN, 1));
    timeline->addKeyFrame(KeyFrame::makePosition(200, 0, KeyFrame::FRAME_TRANSITION_LINEAR, 1));
    // Ping-pong runs the same keyframes backward after the end, which is what makes the direction
    // of each segment matter.
    timeline->setTimelineLoopType(Timeline::TIMELINE_PING_PONG);
    element->addTimeline(timeline);
    timeline->play();
    // The third update reaches 2.5 on a length of 2: it writes the end value 200 and turns round
    // with time at 1.5. The zero step then shows that time: halfway back towards 100 with ease in
    // is 200 - 100 × 0.25 = 175. One second later the way to 0 is linear again, so time 0.5 gives
    // 50.
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        timeline->update(steps[i].delta);
        EXPECT_FLOAT_EQ(element->x, steps[i].x);
    }
}

// Linear segments take a shorter path than the eased ones; an unknown transition is linear through the
// eased path, so two looping timelines that differ only in it write the same values frame after frame.
TEST_F(TimelineTest, LinearSegmentsWriteWhatTheEasedPathWrites)
{
    // The position segments add up to 0.7 + 0.45 = 1.15, the length of the colour segment, so both
    // tracks cover the whole loop. Only the transition differs between the two timelines.
    auto makeLoop = [](uint8_t transition) {
        Timeline* timeline = Timeline::createWithMaxKeyFrames(3);
        timeline->addKeyFrame(KeyFrame::makePosition(-40, 7, KeyFrame::FRAME_TRANSITION_LINEAR, 0));
        timeline->addKeyFrame(KeyFrame::makePosition(260, -13, transition, 0.7f));
        timeline->addKeyFrame(KeyFrame::makePosition(3, 90, transition, 0.45f));
        timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 0, KeyFrame::FRAME_TRANSITION_LINEAR, 0));
        timeline->addKeyFrame(KeyFrame::makeColor(0.2f, 0.6f, 0.9f, 1, transition, 1.15f));
        timeline->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
        return timeline;
    };
    constexpr uint8_t kUnknownTransition = 42;
    BaseElement* fast = BaseElement::create();
    BaseElement* eased = BaseElement::create();
    fast->addTimelineAndPlay(makeLoop(KeyFrame::FRAME_TRANSITION_LINEAR));
    eased->addTimelineAndPlay(makeLoop(kUnknownTransition));
    // uneven frames over several loops, some landing past a keyframe
    for (int frame = 0; frame < 400; ++frame) {
        // Deltas run from about 0.017 to 0.041 in a cycle of seven. The 400 frames add up to about
        // 11.5 seconds, roughly ten loops, with keyframes crossed at changing offsets.
        const float delta = 1.0f / 60 + static_cast<float>(frame % 7) * 0.004f;
        fast->update(delta);
        eased->update(delta);
        // Exact equality is intended: a tolerance would hide rounding differences between the two
        // paths, which can build up over the loops.
        ASSERT_EQ(fast->x, eased->x) << "frame " << frame;
        ASSERT_EQ(fast->y, eased->y) << "frame " << frame;
        ASSERT_EQ(fast->color.g, eased->color.g) << "frame " << frame;
        ASSERT_EQ(fast->color.a, eased->color.a) << "frame " << frame;
    }
    // Rules out a run in which both timelines agree only because neither has left the start.
    EXPECT_NE(fast->x, -40);
}

// While every track of a timeline holds (a segment that starts where it ends, or actions waiting for their
// time), the timeline steps copies of them; a timeline of three tracks never does. Both write the same bits, put
// back what the game wrote, fire the same actions, tell the delegate the same keyframes, and pause, jump and stop
// alike.
struct HeldCase {
    const char* name = nullptr;
    uint8_t loopType;
    /// An action instead of the colour track.
    bool withAction;
};

const HeldCase kHeldCases[] = {
    {"replay, position and colour", Timeline::TIMELINE_REPLAY, false},
    {"ping-pong, position and colour", Timeline::TIMELINE_PING_PONG, false},
    {"ping-pong, position and an action", Timeline::TIMELINE_PING_PONG, true},
    {"replay, position and an action", Timeline::TIMELINE_REPLAY, true},
};

// Builds one loop of 1.2 in which the position holds for 0.5, moves for 0.3 and holds for 0.4.
// Asking for rotation adds a third track and changes nothing else, which gives the stepped
// timeline to compare with.
Timeline* makeHeldLoop(const HeldCase& c, RecordingElement* element, bool withRotation)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(4);
    // the first pose is the element's
    KeyFrame first = KeyFrame::makePosition(0, 0, KeyFrame::FRAME_TRANSITION_LINEAR, 0);
    // The captured start must equal the next keyframe for the first segment to count as held, so
    // the caller has to place the element at (-0.0, 5) before playing.
    first.takeCurrentValue = true;
    timeline->addKeyFrame(first);
    // Negative zero is used on purpose: it equals 0 in a float comparison but has other bits, so a
    // path that recomputes the value instead of keeping it shows up.
    timeline->addKeyFrame(KeyFrame::makePosition(-0.0f, 5, KeyFrame::FRAME_TRANSITION_EASE_IN, 0.5f));
    timeline->addKeyFrame(KeyFrame::makePosition(80, -0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.3f));
    timeline->addKeyFrame(KeyFrame::makePosition(80, -0.0f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.4f));
    if (c.withAction) {
        // inside the first held segment, so that only the action track ends the hold
        timeline->addKeyFrame(KeyFrame::makeSingleAction(element, ActionData::AC_D, 7, 0, 0.2f));
    } else {
        // Both colour keyframes are equal, so this track holds through the whole loop of 1.2.
        timeline->addKeyFrame(KeyFrame::makeColor(1, 0.5f, 0.25f, 0, KeyFrame::FRAME_TRANSITION_LINEAR, 0));
        timeline->addKeyFrame(KeyFrame::makeColor(1, 0.5f, 0.25f, 0, KeyFrame::FRAME_TRANSITION_LINEAR, 1.2f));
    }
    if (withRotation) {
        // The rotation lasts 1.0, less than the loop of 1.2, so it does not change the length.
        timeline->addKeyFrame(KeyFrame::makeRotation(0, KeyFrame::FRAME_TRANSITION_LINEAR, 0));
        timeline->addKeyFrame(KeyFrame::makeRotation(90, KeyFrame::FRAME_TRANSITION_LINEAR, 1.0f));
    }
    timeline->setTimelineLoopType(c.loopType);
    return timeline;
}

TEST_F(TimelineTest, HeldTracksWriteWhatSteppedTracksWrite)
{
    for (const HeldCase& c : kHeldCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heldEvents, steppedEvents;
        RecordingDelegate heldDelegate(&heldEvents), steppedDelegate(&steppedEvents);
        RecordingElement* heldElement = RecordingElement::create();
        RecordingElement* steppedElement = RecordingElement::create();
        Timeline* held = makeHeldLoop(c, heldElement, false);
        Timeline* stepped = makeHeldLoop(c, steppedElement, true);
        // The position must be set before playing, because the first keyframe captures it.
        for (BaseElement* e : {heldElement, steppedElement})
            e->setPosition(-0.0f, 5);
        held->delegate = &heldDelegate;
        stepped->delegate = &steppedDelegate;
        heldElement->addTimelineAndPlay(held);
        steppedElement->addTimelineAndPlay(stepped);
        // Applies one operation to both pairs, so that the two timelines get the same calls in the
        // same frame.
        auto both = [&](auto f) {
            f(heldElement, held);
            f(steppedElement, stepped);
        };
        // Compares bit patterns instead of floats, since 0.0 == -0.0 would hide a lost sign.
        auto bits = [](const BaseElement* e) {
            return std::vector<uint32_t>{std::bit_cast<uint32_t>(e->x), std::bit_cast<uint32_t>(e->y),
                                         std::bit_cast<uint32_t>(e->color.r), std::bit_cast<uint32_t>(e->color.a)};
        };
        int heldFrames = 0;
        for (int frame = 0; frame < 400; ++frame) {
            const float delta = 1.0f / 60 + static_cast<float>(frame % 7) * 0.004f;
            // Writes to the element from outside the timeline. The update in the same frame must
            // put back the animated values even when the track is holding.
            if (frame == 50)
                both([](BaseElement* e, Timeline*) { e->x = 999; e->color.a = 1; });
            // The timelines stay paused for frames 120 to 124 while the elements are still
            // updated, then resume.
            if (frame == 120)
                both([](BaseElement*, Timeline* t) { t->pause(); });
            if (frame == 125)
                both([](BaseElement*, Timeline* t) { t->play(); });
            if (frame == 200)
                both([](BaseElement*, Timeline* t) { t->jumpToTrackKeyFrame(KeyFrame::TRACK_POSITION, 1); });
            both([delta](BaseElement* e, Timeline*) { e->update(delta); });
            // Counts the frames that end with held tracks; the comparison gives 0 or 1.
            heldFrames += held->heldCount > 0;
            // The third track must keep this timeline out of the held path. Otherwise the test
            // would compare that path with itself.
            ASSERT_EQ(stepped->heldCount, 0);
            ASSERT_EQ(bits(heldElement), bits(steppedElement)) << "frame " << frame;
            ASSERT_EQ(held->time, stepped->time) << "frame " << frame;
            ASSERT_EQ(heldElement->actions, steppedElement->actions) << "frame " << frame;
        }
        both([](BaseElement*, Timeline* t) { t->stop(true); });
        EXPECT_EQ(bits(heldElement), bits(steppedElement));
        // Only the stepped timeline has a rotation track, which is type 2, so its keyframe events
        // are removed before the two lists are compared.
        std::erase_if(steppedEvents, [](const std::string& event) { return event.starts_with("reached 2:"); });
        EXPECT_EQ(heldEvents, steppedEvents);
        // Two empty lists would also be equal, so enough events must have been recorded.
        EXPECT_GT(heldEvents.size(), 10u);
        // the action fires again at every loop
        EXPECT_EQ(heldElement->actions.size() > 3, c.withAction);
        // most frames run on the copies
        EXPECT_GT(heldFrames, 200);
    }
}

// The tracks step in type order, whatever order their keyframes came in: a callback track sees the
// position the position track wrote in the same frame.
TEST_F(TimelineTest, TracksStepInTypeOrder)
{
    // The callback keyframes are added first and the position last, yet the callback must read the
    // x of the same frame, 25 and then 50. Stepping in the order of adding would show it the value
    // of the frame before.
    std::vector<float> seen;
    BaseElement* element = BaseElement::create();
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makeCallbacks(nullptr, nullptr, 0, 0, 0));
    timeline->addKeyFrame(
        KeyFrame::makeCallbacks([&](float) { seen.push_back(element->x); }, nullptr, 1, 0, 1));
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 1, 0, 0));
    timeline->addKeyFrame(KeyFrame::makeColor(0, 0, 0, 0, 0, 1));
    timeline->addKeyFrame(KeyFrame::makePosition(0, 0, 0, 0));
    timeline->addKeyFrame(KeyFrame::makePosition(100, 0, 0, 1));
    element->addTimeline(timeline);
    timeline->play();
    // Drops whatever was recorded during play, so that the list holds the two updates only.
    seen.clear();
    timeline->update(0.25f);
    timeline->update(0.25f);
    EXPECT_EQ(seen, std::vector<float>({25, 50}));
    EXPECT_FLOAT_EQ(element->color.a, 0.5f);
}

// A track that a step adds before the running one in type order waits for the next frame, and the running
// one still steps once.
TEST_F(TimelineTest, ATrackAddedByAStepLeavesTheOthersSteppedOnce)
{
    int progressCalls = 0;
    BaseElement* element = BaseElement::create();
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makeCallbacks(nullptr, nullptr, 0, 0, 0));
    // The callback adds a position track while its own track is being stepped. The new track sorts
    // before the callback track, so a loop by index over a list that shifts would step the
    // callback track twice. The check for an existing track makes it add only one.
    timeline->addKeyFrame(KeyFrame::makeCallbacks(
        [&](float) {
            ++progressCalls;
            if (!timeline->getTrack(KeyFrame::TRACK_POSITION))
                timeline->addKeyFrame(KeyFrame::makePosition(5, 0, 0, 0));
        },
        nullptr, 1, 0, 2));
    element->addTimeline(timeline);
    timeline->play();
    // Counting starts after play, so the checks below concern the updates alone.
    progressCalls = 0;
    timeline->update(0.5f);
    EXPECT_EQ(progressCalls, 1);
    ASSERT_NE(timeline->getTrack(KeyFrame::TRACK_POSITION), nullptr);
    // The lookup by type must still find the callback track after the insertion.
    EXPECT_EQ(timeline->getTrack(KeyFrame::TRACK_CALLBACKS)->type, KeyFrame::TRACK_CALLBACKS);
    timeline->update(0.5f);
    EXPECT_EQ(progressCalls, 2);
}

// All pairs are linear and last one second, so after 0.5 each property is the mean of its two
// values: scale 2 and 3, rotation 45, skew 10 and -5. No position track exists, so x and y must
// stay at 0.
TEST_F(TimelineTest, EveryValueTrackWritesItsProperty)
{
    BaseElement* element = BaseElement::create();
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makeScale(1, 1, 0, 0));
    timeline->addKeyFrame(KeyFrame::makeScale(3, 5, 0, 1));
    timeline->addKeyFrame(KeyFrame::makeRotation(0, 0, 0));
    timeline->addKeyFrame(KeyFrame::makeRotation(90, 0, 1));
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 1, 0, 0));
    timeline->addKeyFrame(KeyFrame::makeColor(0, 0.5f, 1, 0, 0, 1));
    timeline->addKeyFrame(KeyFrame::makeSkew(0, 0, 0, 0));
    timeline->addKeyFrame(KeyFrame::makeSkew(20, -10, 0, 1));
    element->addTimeline(timeline);
    timeline->play();
    timeline->update(0.5f);
    EXPECT_FLOAT_EQ(element->scaleX, 2);
    EXPECT_FLOAT_EQ(element->scaleY, 3);
    EXPECT_FLOAT_EQ(element->rotation, 45);
    EXPECT_FLOAT_EQ(element->color.r, 0.5f);
    EXPECT_FLOAT_EQ(element->color.g, 0.75f);
    EXPECT_FLOAT_EQ(element->color.b, 1);
    EXPECT_FLOAT_EQ(element->color.a, 0.5f);
    EXPECT_FLOAT_EQ(element->skewX, 10);
    EXPECT_FLOAT_EQ(element->skewY, -5);
    // Only the animated properties move.
    EXPECT_FLOAT_EQ(element->x, 0);
    EXPECT_FLOAT_EQ(element->y, 0);
}

// The track stores plain pointers and writes through them, so the floats must outlive the
// timeline's last update.
TEST_F(TimelineTest, FloatReferencesAnimateTheFloatsBehindThePointers)
{
    float a = 7;
    BaseElement* element = BaseElement::create();
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    // Each keyframe holds two pointer and value pairs. The second pointer is null here, so its
    // values 5 and 50 must be skipped.
    timeline->addKeyFrame(KeyFrame::makeFloatRefs(&a, 0, nullptr, 5, 0, 0));
    timeline->addKeyFrame(KeyFrame::makeFloatRefs(&a, 10, nullptr, 50, 0, 1));
    element->addTimeline(timeline);
    timeline->play();
    // The 7 is already overwritten by the first keyframe's value when play returns.
    EXPECT_FLOAT_EQ(a, 0);
    timeline->update(0.25f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    timeline->update(1);
    EXPECT_FLOAT_EQ(a, 10);
}

// Progress is the value interpolated between the keyframes, so halfway from 0 to 4 it is 2. The
// other callback runs when the keyframe is reached and gets the number of times that has happened.
TEST_F(TimelineTest, CallbackTrackReportsProgressAndCountsReaches)
{
    std::vector<float> progress;
    std::vector<float> reaches;
    BaseElement* element = BaseElement::create();
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makeCallbacks(nullptr, nullptr, 0, 0, 0));
    timeline->addKeyFrame(KeyFrame::makeCallbacks([&](float p) { progress.push_back(p); },
                                                  [&](float n) { reaches.push_back(n); }, 4, 0, 1));
    element->addTimeline(timeline);
    timeline->play();
    timeline->update(0.5f);
    // Calling back() on an empty vector is undefined, so the test stops here if no progress was
    // reported.
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 2);
    timeline->update(0.5f);
    EXPECT_EQ(reaches, std::vector<float>({1}));
    // The reach count lives in the stored keyframe, so it grows across plays.
    timeline->play();
    timeline->update(1);
    EXPECT_EQ(reaches, std::vector<float>({1, 2}));
}

// Two updates reach 0.8 and must report nothing; the third passes the length of 1 and ends on
// exactly 100. The order of the events is fixed: the keyframe, then the delegate's finish, then
// onFinished.
TEST_F(TimelineTest, PlayOnceFinishesOnTheUpdateThatReachesTheEnd)
{
    std::vector<std::string> events;
    RecordingDelegate delegate(&events);
    BaseElement* element = BaseElement::create();
    Timeline* timeline = makeMoveTimeline(0, 100, 1);
    element->addTimeline(timeline);
    timeline->delegate = &delegate;
    timeline->onFinished = [&](Timeline* t) {
        EXPECT_EQ(t, timeline);
        events.push_back("onFinished");
    };
    timeline->play();
    timeline->update(0.4f);
    timeline->update(0.4f);
    EXPECT_EQ(timeline->state, Timeline::TIMELINE_PLAYING);
    EXPECT_TRUE(events.empty());
    timeline->update(0.4f);
    EXPECT_EQ(timeline->state, Timeline::TIMELINE_STOPPED);
    EXPECT_FLOAT_EQ(element->x, 100);
    EXPECT_EQ(events, std::vector<std::string>({"reached 0:1", "finished", "onFinished"}));
    // A stopped timeline ignores updates, so no event is reported twice.
    timeline->update(0.4f);
    EXPECT_EQ(events.size(), 3u);
}

// With no tracks the length is 0, so there is no update to wait for. The delegate must be set
// before play to hear the finish at all.
TEST_F(TimelineTest, TimelineWithoutTracksFinishesInsidePlay)
{
    std::vector<std::string> events;
    RecordingDelegate delegate(&events);
    Timeline* timeline = Timeline::createWithMaxKeyFrames(0);
    timeline->delegate = &delegate;
    timeline->play();
    EXPECT_EQ(timeline->state, Timeline::TIMELINE_STOPPED);
    EXPECT_FLOAT_EQ(timeline->length, 0);
    EXPECT_EQ(events, std::vector<std::string>({"finished"}));
}

// The delegate may give up the last reference in the middle of the finishing update. The timeline
// must stay alive until that update is done, because onFinished runs after the delegate.
TEST_F(TimelineTest, DelegateMayReleaseTheFinishedTimeline)
{
    struct ReleasingDelegate : TimelineDelegate {
        void timelineFinished(Timeline* timeline) override { timeline->release(); }
    } delegate;
    int calls = 0;
    // The test takes its own counts on both objects, or draining the pool below would destroy
    // them.
    BaseElement* element = retained(BaseElement::create());
    Timeline* timeline = retained(makeMoveTimeline(0, 1, 1));
    // Sets the element directly instead of calling addTimeline, as the test's count has to be the
    // only one left.
    timeline->element = element;
    timeline->delegate = &delegate;
    timeline->onFinished = [&](Timeline* t) {
        // Replacing itself is allowed too.
        t->onFinished = nullptr;
        ++calls;
    };
    // The test's count is now the only one, and the delegate gives it up.
    ZAutoreleasePool::drain();
    timeline->play();
    timeline->update(1);
    EXPECT_EQ(calls, 1);
    // Only the element is released here; the timeline's count was given up by the delegate.
    element->release();
}

// An update of 1.3 on a length of 1 leaves 0.3 for the next round. That frame still shows the
// first keyframe, and the next update of 0.1 reaches 0.4, so x is 40.
TEST_F(TimelineTest, RepeatRestartsWithTheRestOfTheFrame)
{
    BaseElement* element = BaseElement::create();
    Timeline* timeline = makeMoveTimeline(0, 100, 1);
    timeline->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    element->addTimeline(timeline);
    timeline->play();
    timeline->update(1.3f);
    EXPECT_EQ(timeline->state, Timeline::TIMELINE_PLAYING);
    EXPECT_NEAR(timeline->time, 0.3f, 1e-5);
    // Re-prepared: the first keyframe is applied again.
    EXPECT_FLOAT_EQ(element->x, 0);
    timeline->update(0.1f);
    EXPECT_NEAR(element->x, 40, 1e-3);
}

// The update of 2.5 runs 1.5 past the end, but what is carried into the next round is limited to
// the length of 1, so a long frame does not skip whole rounds.
TEST_F(TimelineTest, RepeatCarriesAtMostOneLength)
{
    BaseElement* element = BaseElement::create();
    Timeline* timeline = makeMoveTimeline(0, 100, 1);
    timeline->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    element->addTimeline(timeline);
    timeline->play();
    timeline->update(2.5f);
    EXPECT_FLOAT_EQ(timeline->time, 1);
}

// Time is reflected at the ends. From 0.9 an update of 0.3 passes the end by 0.2 and turns back at
// 0.8; from 0.7 an update of 0.8 passes the start by 0.1 and turns forward at 0.1. The turning
// frame shows the end's own value, and the reflected time shows in the value from the next update
// on.
TEST_F(TimelineTest, PingPongTurnsAtTheEndsAndNeverFinishes)
{
    std::vector<std::string> events;
    RecordingDelegate delegate(&events);
    BaseElement* element = BaseElement::create();
    Timeline* timeline = makeMoveTimeline(0, 100, 1);
    timeline->setTimelineLoopType(Timeline::TIMELINE_PING_PONG);
    element->addTimeline(timeline);
    timeline->delegate = &delegate;
    timeline->play();
    timeline->update(0.9f);
    EXPECT_NEAR(element->x, 90, 1e-3);
    timeline->update(0.3f);
    EXPECT_TRUE(timeline->reversed);
    EXPECT_NEAR(timeline->time, 0.8f, 1e-5);
    timeline->update(0.1f);
    EXPECT_NEAR(element->x, 70, 1e-3);
    timeline->update(0.8f);
    EXPECT_FALSE(timeline->reversed);
    EXPECT_NEAR(timeline->time, 0.1f, 1e-5);
    EXPECT_FLOAT_EQ(element->x, 0);
    timeline->update(0.1f);
    EXPECT_NEAR(element->x, 20, 1e-3);
    EXPECT_EQ(timeline->state, Timeline::TIMELINE_PLAYING);
    EXPECT_EQ(std::count(events.begin(), events.end(), "finished"), 0);
}

// The action times add up to 0.1, 0.2 and 0.3, so a single update of 0.5 passes all three. None
// may be dropped or swapped.
TEST_F(TimelineTest, ActionsWithinOneFrameFireInOrder)
{
    std::vector<std::string> events;
    RecordingDelegate delegate(&events);
    RecordingElement* element = RecordingElement::create();
    Timeline* timeline = makeMoveTimeline(0, 100, 1);
    for (int i = 1; i <= 3; ++i)
        timeline->addKeyFrame(KeyFrame::makeSingleAction(element, ActionData::AC_D, static_cast<float>(i), 0, 0.1f));
    element->addTimeline(timeline);
    timeline->delegate = &delegate;
    timeline->play();
    // Leaves only the actions fired by the update below.
    element->actions.clear();
    timeline->update(0.5f);
    EXPECT_EQ(element->actions, std::vector<std::string>({"9:1", "9:2", "9:3"}));
    // The delegate is told of the keyframes with index 1 and 2; the track's first keyframe is not
    // reported.
    EXPECT_EQ(events, std::vector<std::string>({"reached 6:1", "reached 6:2"}));
    // The rest of the timeline does not fire them again.
    element->actions.clear();
    timeline->update(0.2f);
    EXPECT_TRUE(element->actions.empty());
}

// The second value of the action is the visibility. The keyframe at time 0 hides the element
// during play, and the one at 0.5 shows it again at 0.6, not yet at 0.4.
TEST_F(TimelineTest, ActionsFireWhenTheirTimeIsReached)
{
    RecordingElement* element = RecordingElement::create();
    Timeline* timeline = makeMoveTimeline(0, 100, 1);
    timeline->addKeyFrame(KeyFrame::makeSingleAction(element, ActionData::AC_SV, 0, 0, 0));
    timeline->addKeyFrame(KeyFrame::makeSingleAction(element, ActionData::AC_SV, 0, 1, 0.5f));
    element->addTimeline(timeline);
    element->visible = true;
    timeline->play();
    EXPECT_FALSE(element->visible);
    timeline->update(0.4f);
    EXPECT_FALSE(element->visible);
    timeline->update(0.2f);
    EXPECT_TRUE(element->visible);
}

// A null target must be passed over without being touched. The only keyframe is at time 0, so the
// timeline also finishes inside play.
TEST_F(TimelineTest, ActionWithoutTargetIsSkipped)
{
    BaseElement* element = BaseElement::create();
    Timeline* timeline = Timeline::createWithMaxKeyFrames(1);
    timeline->addKeyFrame(KeyFrame::makeSingleAction(nullptr, ActionData::AC_SV, 0, 0, 0));
    element->addTimeline(timeline);
    timeline->play();
    EXPECT_TRUE(element->visible);
    EXPECT_EQ(timeline->state, Timeline::TIMELINE_STOPPED);
}

// The first keyframe takes x = 30 at the start, so halfway to 100 is 65. The captured value
// replaces the stored one and the flag is cleared, so a second play starts from 30 again and not
// from the current -500.
TEST_F(TimelineTest, TakeCurrentValueCapturesOnceAndKeepsIt)
{
    BaseElement* element = BaseElement::create();
    Timeline* timeline = makeMoveTimeline(0, 100, 1);
    // The flag is set on the stored keyframe, since the factory used by the helper made it with a
    // fixed value.
    timeline->getTrack(KeyFrame::TRACK_POSITION)->keyFrames[0].takeCurrentValue = true;
    element->addTimeline(timeline);
    element->x = 30;
    timeline->play();
    timeline->update(0.5f);
    EXPECT_NEAR(element->x, 65, 1e-3);
    const KeyFrame& first = timeline->getTrack(KeyFrame::TRACK_POSITION)->keyFrames[0];
    EXPECT_FALSE(first.takeCurrentValue);
    EXPECT_FLOAT_EQ(first.value.f[0], 30);
    element->x = -500;
    // Stopping first makes the next play start from the beginning; a paused timeline would resume
    // instead.
    timeline->stop(false);
    timeline->play();
    EXPECT_FLOAT_EQ(element->x, 30);
}

// Asking for the length has a side effect: the tracks are prepared, so the first action runs and
// hides the element at once. The result is 0.5 + 3 = 3.5 from the action track, longer than the
// move of 2, while the length field stays 0 until the timeline is played.
TEST_F(TimelineTest, GetLengthRunsTheFirstActionsAndKeepsLength)
{
    BaseElement* element = BaseElement::create();
    Timeline* timeline = makeMoveTimeline(0, 100, 2);
    timeline->addKeyFrame(KeyFrame::makeSingleAction(element, ActionData::AC_SV, 0, 0, 0.5f));
    timeline->addKeyFrame(KeyFrame::makeSingleAction(element, ActionData::AC_SV, 0, 1, 3));
    element->addTimeline(timeline);
    EXPECT_FLOAT_EQ(timeline->getLength(), 3.5f);
    EXPECT_FALSE(element->visible);
    EXPECT_FLOAT_EQ(timeline->length, 0);
}

// Updates are ignored while paused, and play then continues at 0.5 without applying the first
// keyframe again, which would put x back to 0.
TEST_F(TimelineTest, PlayOnAPausedTimelineResumes)
{
    BaseElement* element = BaseElement::create();
    Timeline* timeline = makeMoveTimeline(0, 100, 1);
    element->addTimeline(timeline);
    timeline->play();
    timeline->update(0.5f);
    timeline->pause();
    timeline->update(0.3f);
    EXPECT_FLOAT_EQ(element->x, 50);
    timeline->play();
    EXPECT_FLOAT_EQ(timeline->time, 0.5f);
    EXPECT_FLOAT_EQ(element->x, 50);
    timeline->update(0.1f);
    EXPECT_NEAR(element->x, 60, 1e-3);
}

// Stopping either leaves the value reached, 25 after a quarter of the way, or completes the
// current segment and writes its target. In both cases the track must no longer be marked as
// running.
TEST_F(TimelineTest, StopCanFinishTheRunningSegments)
{
    struct Case {
        const char* name = nullptr;
        bool finishSegments;
        float x;
    };
    const Case cases[] = {{"left where it is", false, 25}, {"jumps to the keyframe", true, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* element = BaseElement::create();
        Timeline* timeline = makeMoveTimeline(0, 100, 1);
        element->addTimeline(timeline);
        timeline->play();
        timeline->update(0.25f);
        timeline->stop(c.finishSegments);
        EXPECT_EQ(timeline->state, Timeline::TIMELINE_STOPPED);
        EXPECT_FALSE(timeline->getTrack(KeyFrame::TRACK_POSITION)->running);
        EXPECT_FLOAT_EQ(element->x, c.x);
    }
}

// The jump applies the keyframe's value at once, with no update in between. An index of -1 takes
// the timeline back to time 0.
TEST_F(TimelineTest, JumpMovesAPlayingTimelineToAKeyFrame)
{
    BaseElement* element = BaseElement::create();
    Timeline* timeline = Timeline::createWithMaxKeyFrames(3);
    timeline->addKeyFrame(KeyFrame::makePosition(0, 0, 0, 0));
    timeline->addKeyFrame(KeyFrame::makePosition(100, 0, 0, 1));
    timeline->addKeyFrame(KeyFrame::makePosition(200, 0, 0, 1));
    element->addTimeline(timeline);
    timeline->play();
    timeline->jumpToTrackKeyFrame(KeyFrame::TRACK_POSITION, 1);
    EXPECT_FLOAT_EQ(timeline->time, 1);
    EXPECT_FLOAT_EQ(element->x, 100);
    timeline->jumpToTrackKeyFrame(KeyFrame::TRACK_POSITION, -1);
    EXPECT_FLOAT_EQ(timeline->time, 0);
}

// A timeline that is not playing ends up paused after a jump, with its time at 0 rather than at
// the keyframe's 1.
TEST_F(TimelineTest, JumpOnAStoppedTimelinePausesIt)
{
    BaseElement* element = BaseElement::create();
    Timeline* timeline = makeMoveTimeline(0, 100, 1);
    element->addTimeline(timeline);
    timeline->jumpToTrackKeyFrame(KeyFrame::TRACK_POSITION, 1);
    EXPECT_EQ(timeline->state, Timeline::TIMELINE_PAUSED);
    EXPECT_FLOAT_EQ(timeline->time, 0);
    // An unknown track is a jump to the start, not a fault.
    timeline->jumpToTrackKeyFrame(99, 3);
    EXPECT_EQ(timeline->state, Timeline::TIMELINE_PAUSED);
}

TEST_F(TimelineTest, KeyFrameOfUnknownTrackTypeIsIgnored)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(1);
    KeyFrame keyFrame = KeyFrame::makePosition(1, 2, 0, 1);
    // The factory sets a valid type, so the bad one is written afterwards.
    keyFrame.trackType = 8;
    timeline->addKeyFrame(keyFrame);
    for (int32_t type = 0; type < KeyFrame::TRACK_TYPES_COUNT; ++type)
        EXPECT_EQ(timeline->getTrack(type), nullptr);
    // Types below and above the valid range must give null instead of indexing outside the tracks.
    EXPECT_EQ(timeline->getTrack(-1), nullptr);
    EXPECT_EQ(timeline->getTrack(8), nullptr);
}

// The number given at creation is a starting size, not a limit: five keyframes fit into a track
// made for one. At 2.5 the element is halfway between 20 and 30.
TEST_F(TimelineTest, TracksGrowBeyondMaxKeyFrames)
{
    BaseElement* element = BaseElement::create();
    Timeline* timeline = Timeline::createWithMaxKeyFrames(1);
    for (int i = 0; i <= 4; ++i)
        timeline->addKeyFrame(KeyFrame::makePosition(static_cast<float>(i * 10), 0, 0, i == 0 ? 0.0f : 1.0f));
    Track* track = timeline->getTrack(KeyFrame::TRACK_POSITION);
    EXPECT_EQ(track->keyFrameCount, 5);
    element->addTimeline(timeline);
    timeline->play();
    timeline->update(2.5f);
    EXPECT_NEAR(element->x, 25, 1e-3);
}

// A copy takes over the keyframes, step duration and loop type, but not the delegate or
// onFinished, which belong to whoever listens to the original.
TEST_F(TimelineTest, CopyWithTargetRetargetsActions)
{
    struct Case {
        const char* name = nullptr;
        bool shareActionData;
    };
    const Case cases[] = {{"own data", false}, {"shared data", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> events;
        RecordingDelegate delegate(&events);
        BaseElement* source = BaseElement::create();
        BaseElement* target = BaseElement::create();
        Timeline* timeline = makeMoveTimeline(0, 100, 1);
        timeline->addKeyFrame(KeyFrame::makeSingleAction(source, ActionData::AC_SV, 0, 0, 0.5f));
        timeline->stepDuration = 0.25f;
        timeline->setTimelineLoopType(Timeline::TIMELINE_PING_PONG);
        timeline->delegate = &delegate;
        timeline->onFinished = [](Timeline*) {};

        Timeline* copy = Timeline::copyWithTarget(timeline, target, c.shareActionData);
        EXPECT_NE(copy, timeline);
        EXPECT_FLOAT_EQ(copy->stepDuration, 0.25f);
        EXPECT_EQ(copy->loopType, Timeline::TIMELINE_PING_PONG);
        EXPECT_EQ(copy->delegate, nullptr);
        EXPECT_FALSE(copy->onFinished);
        EXPECT_EQ(copy->getTrack(KeyFrame::TRACK_POSITION)->keyFrameCount, 2);
        const ZArray<Action>* original = timeline->getTrack(KeyFrame::TRACK_ACTIONS)->keyFrames[0].value.actions;
        const ZArray<Action>* copied = copy->getTrack(KeyFrame::TRACK_ACTIONS)->keyFrames[0].value.actions;
        ASSERT_NE(copied, nullptr);
        // The array and its actions are always new, because the target is stored in the action.
        // With sharing on, only the data behind the action is common to both.
        EXPECT_NE(copied, original);
        EXPECT_EQ(copied->items[0]->target, target);
        EXPECT_EQ(copied->items[0]->data == original->items[0]->data, c.shareActionData);
        EXPECT_EQ(copied->items[0]->data->kind, ActionData::AC_SV);

        target->addTimeline(copy);
        copy->play();
        // The update passes the action at 0.5. Only the copy's target may be hidden, which shows
        // that the action no longer points at the source.
        copy->update(0.6f);
        EXPECT_FALSE(target->visible);
        EXPECT_TRUE(source->visible);
    }
}

// Levels copy an element's animations for each of their elements (a star's figure for every star): a copy
// must not keep the spare room a new track makes, 20 keyframes of 48 bytes each.
TEST_F(TimelineTest, CopiesHoldOnlyTheKeyFramesTheyGot)
{
    BaseElement* source = BaseElement::create();
    // Asks for room for 20 keyframes while no track gets more than two, so spare room kept by a
    // copy would show in its capacity.
    Timeline* timeline = Timeline::createWithMaxKeyFrames(20);
    timeline->addKeyFrame(KeyFrame::makePosition(0, 0, KeyFrame::FRAME_TRANSITION_LINEAR, 0));
    timeline->addKeyFrame(KeyFrame::makePosition(100, 40, KeyFrame::FRAME_TRANSITION_LINEAR, 1));
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 1, KeyFrame::FRAME_TRANSITION_LINEAR, 0));
    timeline->addKeyFrame(KeyFrame::makeColor(1, 0, 0, 0.5f, KeyFrame::FRAME_TRANSITION_EASE_IN, 1));
    timeline->addKeyFrame(KeyFrame::makeSingleAction(source, ActionData::AC_SV, 0, 0, 0.5f));
    BaseElement* target = BaseElement::create();
    Timeline* copy = Timeline::copyWithTarget(timeline, target, true);
    for (uint8_t type : {KeyFrame::TRACK_POSITION, KeyFrame::TRACK_COLOR, KeyFrame::TRACK_ACTIONS}) {
        SCOPED_TRACE(static_cast<int>(type));
        const Track* track = copy->getTrack(type);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->keyFrames.capacity(), static_cast<size_t>(track->keyFrameCount));
    }
    source->addTimeline(timeline);
    target->addTimeline(copy);
    timeline->play();
    copy->play();
    // Both play for the same time and must write the same values, so the tighter storage loses
    // nothing.
    timeline->update(0.7f);
    copy->update(0.7f);
    EXPECT_FLOAT_EQ(target->x, source->x);
    EXPECT_FLOAT_EQ(target->color.a, source->color.a);
    EXPECT_FALSE(target->visible);
    // a copy still takes keyframes added later
    copy->addKeyFrame(KeyFrame::makePosition(0, 0, KeyFrame::FRAME_TRANSITION_LINEAR, 1));
    EXPECT_EQ(copy->getTrack(KeyFrame::TRACK_POSITION)->keyFrameCount, 3);
}

// A callback keyframe holds pointers to function objects, so copying must duplicate the objects.
// With copied pointers, the copy would point at freed memory once the original is deleted. A null
// callback stays null.
TEST_F(TimelineTest, CallbackKeyFramesCopyTheirFunctions)
{
    int calls = 0;
    // Allocated on the heap so that it can be destroyed while its copies are still in use.
    KeyFrame* original = new KeyFrame(KeyFrame::makeCallbacks(nullptr, [&](float) { ++calls; }, 0, 0, 1));
    KeyFrame copy = *original;
    EXPECT_NE(copy.value.callbacks.onReached, original->value.callbacks.onReached);
    EXPECT_EQ(copy.value.callbacks.onProgress, nullptr);
    delete original;
    (*copy.value.callbacks.onReached)(1);
    // Assignment into an existing keyframe goes through another function than construction and has
    // to duplicate the callbacks as well. One call through each copy makes the count 2.
    KeyFrame assigned;
    assigned = copy;
    (*assigned.value.callbacks.onReached)(1);
    EXPECT_EQ(calls, 2);
}

// An action carries its values as floats, so the id is split into its resource and part numbers.
// Both go up to 65535, which a float holds exactly, while a full 32-bit id might be rounded. A
// default id gives 65535 for both.
TEST_F(TimelineTest, ResourceActionSplitsTheId)
{
    struct Case {
        const char* name = nullptr;
        ResourceId id;
        float value0 = 0.0f;
        float value1 = 0.0f;
    };
    const Case cases[] = {
        {"resource and part", ResourceId(3, 2), 3, 2},
        {"high part", ResourceId(7, 0xFFFF), 7, 65535},
        {"no asset", ResourceId(), 65535, 65535},
    };
    BaseElement* element = BaseElement::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Action* action = Action::createResourceAction(element, c.id);
        EXPECT_EQ(action->target, element);
        EXPECT_EQ(action->data->kind, ActionData::AC_SDQ);
        EXPECT_FLOAT_EQ(action->data->value0, c.value0);
        EXPECT_FLOAT_EQ(action->data->value1, c.value1);
        EXPECT_STREQ(action->className(), "Action");
        EXPECT_STREQ(action->data->className(), "ActionData");
    }
}

} // namespace
