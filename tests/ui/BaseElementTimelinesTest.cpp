/*
 * Exercises how an element stores, plays and drops its timelines. Two lists are involved: slots in
 * which a timeline keeps an index, and the active list, which update() steps and clears of
 * timelines that have ended. The tests drive them through direct calls, through recursive calls
 * down a tree, through actions and through copies. Most timelines move x from 0 to 100 in one
 * second, so x doubles as a clock: 50 means half a second has been played.
 */
#include "nxkit/ui/BaseElement.h"

#include "TimelineTestSupport.h"
#include "UiTestSupport.h"

#include <limits>
#include <string>

namespace {

using BaseElementTimelinesTest = UiTest;

TEST_F(BaseElementTimelinesTest, AddTimelineRefillsTheFirstHole)
{
    BaseElement* element = BaseElement::create();
    Timeline* a = makeMoveTimeline(0, 1, 1);
    Timeline* b = makeMoveTimeline(0, 1, 1);
    Timeline* c = makeMoveTimeline(0, 1, 1);
    EXPECT_EQ(element->addTimeline(a), 0);
    EXPECT_EQ(element->addTimeline(b), 1);
    EXPECT_EQ(element->addTimeline(c), 2);
    // Adding a timeline also binds it to the element it will move.
    EXPECT_EQ(a->element, element);

    // Removal by index leaves a hole, so c keeps index 2 and the count stays 3. The next add fills
    // that hole.
    element->removeTimeline(1);
    EXPECT_EQ(element->getTimeline(1), nullptr);
    EXPECT_EQ(element->getTimeline(2), c);
    EXPECT_EQ(element->timelinesCount(), 3);

    Timeline* d = makeMoveTimeline(0, 1, 1);
    EXPECT_EQ(element->addTimeline(d), 1);
    EXPECT_EQ(element->getTimelineIndex(d), 1);
    EXPECT_EQ(element->timelinesCount(), 3);
}

TEST_F(BaseElementTimelinesTest, RemoveTimelineByObjectClosesTheGap)
{
    BaseElement* element = BaseElement::create();
    Timeline* a = makeMoveTimeline(0, 1, 1);
    Timeline* b = makeMoveTimeline(0, 1, 1);
    Timeline* c = makeMoveTimeline(0, 1, 1);
    element->addTimeline(a);
    element->addTimeline(b);
    element->addTimeline(c);
    // Playing b first lets the test see that removal also stops it.
    element->playTimeline(1);

    // Unlike removal by index, removal by object shifts the later timelines down and returns the
    // index it freed. Here c goes from 2 to 1 and the count from 3 to 2, so indices held for later
    // timelines are no longer valid.
    EXPECT_EQ(element->removeTimeline(b), 1);
    EXPECT_EQ(b->state, Timeline::TIMELINE_STOPPED);
    EXPECT_EQ(element->getTimeline(1), c);
    EXPECT_EQ(element->timelinesCount(), 2);
    EXPECT_EQ(element->removeTimeline(b), -1);
    // The cast selects the overload that takes an object. Null is answered like a timeline the
    // element does not hold.
    EXPECT_EQ(element->removeTimeline(static_cast<Timeline*>(nullptr)), -1);
}

TEST_F(BaseElementTimelinesTest, RemoveTimelineByIndexStopsAPlayingOne)
{
    BaseElement* element = BaseElement::create();
    Timeline* a = makeMoveTimeline(0, 100, 1);
    element->addTimelineAndPlay(a);
    // The timeline is removed while still in the active list. The update below must drop it
    // without stepping it, or x would reach 50.
    element->removeTimeline(0);
    EXPECT_EQ(a->state, Timeline::TIMELINE_STOPPED);
    element->update(0.5f);
    EXPECT_EQ(element->activeTimelinesCount(), 0);
    EXPECT_FLOAT_EQ(element->x, 0);
    // Out of range: no slot is made.
    element->removeTimeline(7);
    element->removeTimeline(-1);
    // Slot 0 is empty but still counted.
    EXPECT_EQ(element->timelinesCount(), 1);
}

TEST_F(BaseElementTimelinesTest, PlayRestartsAPlayingTimelineAndResumesAPausedOne)
{
    // timeAfterPlay and x are read straight after the second play call, with no update in between.
    struct Case {
        const char* name;
        bool pauseFirst;
        float timeAfterPlay;
        float x;
    };
    // Half a second brings x to 50. Playing again while it runs rewinds to time 0 and puts x back
    // to 0 at once; after a pause, the same call goes on from 0.5 with x still 50.
    const Case cases[] = {
        {"playing restarts from 0", false, 0, 0},
        {"paused resumes", true, 0.5f, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* element = BaseElement::create();
        Timeline* timeline = makeMoveTimeline(0, 100, 1);
        const int32_t index = element->addTimelineAndPlay(timeline);
        element->update(0.5f);
        if (c.pauseFirst)
            element->pauseTimeline(index);
        element->playTimeline(index);
        EXPECT_EQ(timeline->state, Timeline::TIMELINE_PLAYING);
        EXPECT_FLOAT_EQ(timeline->time, c.timeAfterPlay);
        EXPECT_FLOAT_EQ(element->x, c.x);
        // Playing a timeline that is already active must not list it twice, or each update would
        // step it twice.
        EXPECT_EQ(element->activeTimelinesCount(), 1);
    }
}

TEST_F(BaseElementTimelinesTest, PlayIgnoresBadIndices)
{
    BaseElement* element = BaseElement::create();
    element->addTimeline(makeMoveTimeline(0, 1, 1));
    element->addTimeline(makeMoveTimeline(0, 1, 1));
    // Slot 0 becomes a hole while slot 1 stays filled, so the indices below cover a negative one,
    // a hole, the first past the end and one far out.
    element->removeTimeline(0);
    for (int32_t index : {-1, 0, 2, 50}) {
        SCOPED_TRACE(index);
        element->playTimeline(index);
        element->playTimelineWithLoopType(index, Timeline::TIMELINE_REPLAY);
        element->pauseTimeline(index);
        element->stopTimeline(index);
        EXPECT_FALSE(element->isTimelinePlaying(index));
    }
    EXPECT_EQ(element->activeTimelinesCount(), 0);
}

TEST_F(BaseElementTimelinesTest, FinishedTimelinesLeaveTheActiveListInTheirFrame)
{
    BaseElement* element = BaseElement::create();
    // The short and long timelines alternate, so the two that end are not neighbours in the active
    // list.
    Timeline* shortA = makeMoveTimeline(0, 1, 0.5f);
    Timeline* longB = makeMoveTimeline(0, 1, 2);
    Timeline* shortC = makeMoveTimeline(0, 1, 0.5f);
    Timeline* longD = makeMoveTimeline(0, 1, 2);
    for (Timeline* timeline : {shortA, longB, shortC, longD})
        element->addTimelineAndPlay(timeline);
    EXPECT_EQ(element->activeTimelinesCount(), 4);

    // 0.6 is past the end of the short ones at 0.5, so two entries leave in one pass. The pass
    // must neither skip the neighbour of a removed entry nor change the order of those that stay.
    element->update(0.6f);
    ZArray<Timeline>* active = element->getActiveTimelines();
    ASSERT_EQ(element->activeTimelinesCount(), 2);
    EXPECT_EQ(active->items[0], longB);
    EXPECT_EQ(active->items[1], longD);
    // The active list is packed, without the holes the timeline slots may have, so its non-null
    // count equals its length.
    EXPECT_EQ(active->nonNullCount, 2);
    // The timelines themselves stay at their indices.
    EXPECT_EQ(element->getTimeline(0), shortA);
    EXPECT_EQ(element->timelinesCount(), 4);
}

TEST_F(BaseElementTimelinesTest, PauseResumeAndStopTheActiveTimelines)
{
    BaseElement* element = BaseElement::create();
    Timeline* a = makeMoveTimeline(0, 100, 1);
    Timeline* b = makeMoveTimeline(0, 100, 1);
    element->addTimelineAndPlay(a);
    element->addTimelineAndPlay(b);
    // b is paused on its own before the rest, to show what the calls for the whole element do with
    // it.
    element->pauseTimeline(1);

    element->pausePlayingTimelines();
    EXPECT_EQ(a->state, Timeline::TIMELINE_PAUSED);
    EXPECT_EQ(b->state, Timeline::TIMELINE_PAUSED);
    EXPECT_FALSE(element->isTimelinePlaying(0));

    // Resuming wakes every paused timeline. It does not remember that b was paused separately, so
    // a caller that wants b to stay paused must pause it again.
    element->resumePausedTimelines();
    EXPECT_TRUE(element->isTimelinePlaying(0));
    EXPECT_TRUE(element->isTimelinePlaying(1));

    element->stopActiveTimelines();
    EXPECT_EQ(a->state, Timeline::TIMELINE_STOPPED);
    EXPECT_EQ(b->state, Timeline::TIMELINE_STOPPED);
    // The active list is checked after an update, the step that takes stopped timelines out of it.
    element->update(0.1f);
    EXPECT_EQ(element->activeTimelinesCount(), 0);
}

TEST_F(BaseElementTimelinesTest, PlayAllAndRemoveAllTimelines)
{
    BaseElement* parent = BaseElement::create();
    BaseElement* child = BaseElement::create();
    parent->addChild(child);
    parent->addTimeline(makeMoveTimeline(0, 1, 1));
    parent->addTimeline(makeMoveTimeline(0, 1, 1));
    child->addTimeline(makeMoveTimeline(0, 1, 1));

    parent->playAllTimelines();
    EXPECT_TRUE(parent->isTimelinePlaying(0));
    // Timelines of one element run side by side: starting the second does not stop the first.
    EXPECT_TRUE(parent->isTimelinePlaying(1));
    EXPECT_EQ(parent->activeTimelinesCount(), 2);

    // With false, only the element's own timelines go, including the playing ones, and the slots
    // read as null.
    parent->removeAllTimelines(false);
    EXPECT_EQ(parent->getTimeline(0), nullptr);
    EXPECT_EQ(parent->getTimeline(1), nullptr);
    EXPECT_NE(child->getTimeline(0), nullptr);
    // The parent has none left by now, yet the call must still go down to the child.
    parent->removeAllTimelines(true);
    EXPECT_EQ(child->getTimeline(0), nullptr);
}

// A tree whose elements each hold one timeline at index 0:
// root -> dependent (-> dependentGrandchild, independentGrandchild), independent (-> dependentUnderIndependent)
struct TimelineTree {
    BaseElement* root = BaseElement::create();
    BaseElement* dependent = BaseElement::create();
    BaseElement* dependentGrandchild = BaseElement::create();
    BaseElement* independentGrandchild = BaseElement::create();
    BaseElement* independent = BaseElement::create();
    BaseElement* dependentUnderIndependent = BaseElement::create();

    // Without a timeline on the root, the tree shows whether a recursive call goes on below an
    // element that has nothing at that index.
    explicit TimelineTree(bool rootHasTimeline)
    {
        root->addChild(dependent);
        root->addChild(independent);
        dependent->addChild(dependentGrandchild);
        dependent->addChild(independentGrandchild);
        independent->addChild(dependentUnderIndependent);
        // Elements start out independent, so these three are made to follow their parent. The
        // root, independent and independentGrandchild keep the default.
        dependent->independentTimelines = false;
        dependentGrandchild->independentTimelines = false;
        dependentUnderIndependent->independentTimelines = false;
        for (BaseElement* element : all()) {
            if (element != root || rootHasTimeline)
                element->addTimeline(makeMoveTimeline(0, 100, 1));
        }
    }

    std::vector<BaseElement*> all() const
    {
        return {root, dependent, dependentGrandchild, independentGrandchild, independent, dependentUnderIndependent};
    }
    // These are linked to the root by an unbroken chain of dependent elements.
    std::vector<BaseElement*> reached() const { return {dependent, dependentGrandchild}; }
    // dependentUnderIndependent is dependent itself, but its parent is not, and the walk ends at
    // the parent.
    std::vector<BaseElement*> notReached() const
    {
        return {independentGrandchild, independent, dependentUnderIndependent};
    }
};

// The operation is a plain function pointer, so the lambdas in the table cannot capture anything
// and get the root as an argument.
struct RecursiveCase {
    const char* name;
    bool rootHasTimeline;
    // Pause and stop need running timelines, since a fresh one is already stopped and would hide a
    // call that does nothing.
    bool playFirst;
    void (*operation)(BaseElement* root);
    uint8_t reachedState;
    uint8_t reachedLoopType;
};

// The loop type row expects the stopped state, because setting the type must not start the
// timeline.
const RecursiveCase kRecursiveCases[] = {
    {"play", true, false, [](BaseElement* root) { root->playTimelineRecursive(0); }, Timeline::TIMELINE_PLAYING, 0},
    {"play below a root without the timeline", false, false, [](BaseElement* root) { root->playTimelineRecursive(0); },
     Timeline::TIMELINE_PLAYING, 0},
    {"pause", true, true, [](BaseElement* root) { root->pauseTimelineRecursive(0); }, Timeline::TIMELINE_PAUSED, 0},
    {"stop", true, true, [](BaseElement* root) { root->stopTimelineRecursive(0); }, Timeline::TIMELINE_STOPPED, 0},
    {"loop type", true, false, [](BaseElement* root) { root->setTimelineLoopTypeRecursive(0, 2); },
     Timeline::TIMELINE_STOPPED, 2},
};

TEST_F(BaseElementTimelinesTest, RecursiveOperationsReachOnlyDependentChildren)
{
    for (const RecursiveCase& c : kRecursiveCases) {
        SCOPED_TRACE(c.name);
        TimelineTree tree(c.rootHasTimeline);
        if (c.playFirst) {
            // Every element is started directly, including the independent ones, so that those the
            // recursive call misses are seen still playing.
            for (BaseElement* element : tree.all())
                element->playTimeline(0);
        }
        const uint8_t untouchedState = c.playFirst ? Timeline::TIMELINE_PLAYING : Timeline::TIMELINE_STOPPED;
        c.operation(tree.root);
        // The guard avoids following a null timeline. The root is affected although it is
        // independent: the flag decides whether a parent's call enters an element, not whether the
        // element obeys a call made on it.
        if (c.rootHasTimeline) {
            EXPECT_EQ(tree.root->getTimeline(0)->state, c.reachedState);
            EXPECT_EQ(tree.root->getTimeline(0)->loopType, c.reachedLoopType);
        }
        for (BaseElement* element : tree.reached()) {
            EXPECT_EQ(element->getTimeline(0)->state, c.reachedState);
            EXPECT_EQ(element->getTimeline(0)->loopType, c.reachedLoopType);
        }
        for (BaseElement* element : tree.notReached()) {
            EXPECT_EQ(element->getTimeline(0)->state, untouchedState);
            EXPECT_EQ(element->getTimeline(0)->loopType, 0);
        }
    }
}

TEST_F(BaseElementTimelinesTest, TimelineActionsWorkOnTheElementsTimelines)
{
    BaseElement* element = BaseElement::create();
    Timeline* moves = Timeline::createWithMaxKeyFrames(3);
    moves->addKeyFrame(KeyFrame::makePosition(0, 0, 0, 0));
    moves->addKeyFrame(KeyFrame::makePosition(100, 0, 0, 1));
    moves->addKeyFrame(KeyFrame::makePosition(200, 0, 0, 1));
    element->addTimeline(moves);

    // The values of an action are floats, so timeline and keyframe indices arrive as floats too.
    // The result tells whether the element handled the kind, not whether anything changed.
    auto act = [&](uint8_t kind, float v0, float v1, float v2) {
        ActionData* data = ActionData::create(kind, v0, v1, v2, 0);
        return element->handleAction(data);
    };
    EXPECT_TRUE(act(ActionData::AC_PLT, 0, 0, 0));
    EXPECT_TRUE(element->isTimelinePlaying(0));
    // The jump moves the element at once: x is 100, the value of keyframe 1, with no update in
    // between.
    EXPECT_TRUE(act(ActionData::AC_JTF, 0, KeyFrame::TRACK_POSITION, 1));
    EXPECT_FLOAT_EQ(element->x, 100);
    EXPECT_TRUE(act(ActionData::AC_PAT, 0, 0, 0));
    EXPECT_EQ(moves->state, Timeline::TIMELINE_PAUSED);
    EXPECT_TRUE(act(ActionData::AC_PLT, 0, 0, 0));
    // AC_STT leaves the timeline paused, just as AC_PAT does, and not in the stopped state that
    // stopActiveTimelines gives.
    EXPECT_TRUE(act(ActionData::AC_STT, 0, 0, 0));
    EXPECT_EQ(moves->state, Timeline::TIMELINE_PAUSED);

    // AC_PLT takes the timeline index from its second value. NaN and 1e20 fit no integer, and
    // converting such a float is undefined in C++, so they must be rejected before the conversion.
    // 5 names a timeline that does not exist. All of these count as handled but leave the state
    // and x alone.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(act(ActionData::AC_PLT, 0, nan, 0));
    EXPECT_TRUE(act(ActionData::AC_PLT, 0, 1e20f, 0));
    EXPECT_TRUE(act(ActionData::AC_JTF, nan, nan, nan));
    EXPECT_TRUE(act(ActionData::AC_JTF, 5, 0, 0));
    EXPECT_EQ(moves->state, Timeline::TIMELINE_PAUSED);
    EXPECT_FLOAT_EQ(element->x, 100);
}

TEST_F(BaseElementTimelinesTest, TimelineActionPlaysAnotherTimelineOfItsElement)
{
    BaseElement* element = BaseElement::create();
    Timeline* trigger = Timeline::createWithMaxKeyFrames(2);
    // The first action keyframe already runs when the timeline is prepared.
    trigger->addKeyFrame(KeyFrame::makeSingleAction(element, ActionData::AC_D, 0, 0, 0));
    // At 0.5 this keyframe plays timeline 1 of the same element, which adds to the active list
    // while update() is going through it.
    trigger->addKeyFrame(KeyFrame::makeSingleAction(element, ActionData::AC_PLT, 0, 1, 0.5f));
    Timeline* moves = makeMoveTimeline(0, 100, 1);
    element->addTimeline(trigger);
    element->addTimeline(moves);
    element->playTimeline(0);
    element->update(0.4f);
    EXPECT_FALSE(element->isTimelinePlaying(1));
    // The time is now 0.6, so the keyframe at 0.5 has run.
    element->update(0.2f);
    EXPECT_TRUE(element->isTimelinePlaying(1));
    element->update(0.25f);
    // x is 25, from this update's 0.25 alone. The timeline was not stepped in the update that
    // started it: the 0.1 left after the keyframe would have given 35, the whole step 45.
    EXPECT_NEAR(element->x, 25, 1e-3);
    // The trigger ended with its last keyframe, so just the move is left.
    EXPECT_EQ(element->activeTimelinesCount(), 1);
}

TEST_F(BaseElementTimelinesTest, CopyKeepsTimelineIndicesAndDelegates)
{
    std::vector<std::string> events;
    RecordingDelegate delegate(&events);
    BaseElement* element = BaseElement::create();
    Timeline* first = makeMoveTimeline(0, 100, 1);
    Timeline* third = makeMoveTimeline(0, 1, 1);
    // The action names the source element as its target, which matters once the timeline is
    // copied.
    third->addKeyFrame(KeyFrame::makeSingleAction(element, ActionData::AC_SV, 0, 0, 0.5f));
    first->delegate = &delegate;
    element->addTimeline(first);
    element->addTimeline(makeMoveTimeline(0, 1, 1));
    element->addTimeline(third);
    // Leaves a hole between the first and third timelines, which the copy must reproduce for index
    // 2 to stay valid.
    element->removeTimeline(1);

    BaseElement* copy = element->copy(false, true, false);
    ASSERT_EQ(copy->timelinesCount(), 3);
    EXPECT_EQ(copy->getTimeline(1), nullptr);
    Timeline* copiedFirst = copy->getTimeline(0);
    ASSERT_NE(copiedFirst, nullptr);
    EXPECT_NE(copiedFirst, first);
    EXPECT_EQ(copiedFirst->element, copy);
    // The delegate is shared and not duplicated, so it has to outlive the copy as well as the
    // source.
    EXPECT_EQ(copiedFirst->delegate, &delegate);

    // The action at 0.5 hides the copy and leaves the source visible, so copying a timeline
    // redirects actions aimed at the old element to the new one.
    copy->playTimeline(2);
    copy->update(0.6f);
    EXPECT_FALSE(copy->visible);
    EXPECT_TRUE(element->visible);
}

TEST_F(BaseElementTimelinesTest, ElementRemovedByItsOwnTimelineSurvivesTheStep)
{
    // The parent is retained so that it outlives the drain below; the child has no such reference.
    BaseElement* parent = retained(BaseElement::create());
    BaseElement* child = BaseElement::create();
    parent->addChild(child);
    Timeline* timeline = makeMoveTimeline(0, 100, 1);
    // Removing the child here drops its last reference while its own update is still running, so
    // the element and the timeline must be kept alive until that step returns.
    timeline->onFinished = [parent, child](Timeline*) { parent->removeChild(child); };
    child->addTimelineAndPlay(timeline);
    // The parent is now the child's only owner.
    ZAutoreleasePool::drain();
    // A step of 1 covers the whole timeline, so onFinished runs inside this call.
    parent->update(1);
    EXPECT_EQ(parent->getChild(0), nullptr);
    parent->release();
}

} // namespace
