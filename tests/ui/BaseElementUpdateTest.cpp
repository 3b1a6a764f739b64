/*
 * Drives BaseElement::update over small trees that change while the walk is under way, and checks
 * what was stepped, moved, removed or freed. Two subclasses count or log their update and dealloc
 * calls and then pass on to the base, so a test can compare numbers and order. The changes come
 * from scheduled callbacks, from a child's own update or from the test between two frames.
 * Elements start out autoreleased; a test that needs the parent to hold the only count retains the
 * parent and drains the pool before the update.
 */
#include "nxkit/ui/BaseElement.h"

#include "TimelineTestSupport.h"
#include "UiTestSupport.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {


/// Counts its own deallocation and its updates.
class CountedElement : public BaseElement {
public:
    // The int behind deaths must outlive the element, because dealloc writes through the pointer.
    // The result is autoreleased, so it survives a drain only if a parent has taken it in.
    static CountedElement* create(int* deaths)
    {
        CountedElement* e = new CountedElement();
        e->init();
        e->deaths = deaths;
        e->autorelease();
        return e;
    }
    void update(float delta) override
    {
        // Counted before the base call, so an update during which the element is removed still
        // shows up.
        ++updates;
        BaseElement::update(delta);
    }
    void dealloc() override
    {
        // Counted first, as the members must not be read once the base dealloc has run.
        ++*deaths;
        BaseElement::dealloc();
    }

    int* deaths = nullptr;
    int updates = 0;
};

/// The count lives in the fixture: the pool drains in TearDown, after a test's own locals are gone.
class BaseElementUpdateTest : public UiTest {
protected:
    int deaths = 0;
};

TEST_F(BaseElementUpdateTest, RepeatingCallbacksDoNotCatchUpAndOneShotsGoAway)
{
    BaseElement* e = BaseElement::create();
    int repeats = 0;
    int once = 0;
    e->scheduleCallback([&repeats] { ++repeats; }, 0.1f, true);
    e->scheduleCallback([&once] { ++once; }, 0.2f, false);

    // 0.25 covers two periods of 0.1, yet the repeating callback runs once. The one-shot due at
    // 0.2 runs too and leaves the list, so one entry remains.
    e->update(0.25f);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(e->scheduledCallbacks.size(), 1u);
    // The 0.15 by which the last step overshot is not carried over: 0.06 is short of the period,
    // and only the next 0.06 brings the sum to 0.12 and a second run.
    e->update(0.06f);
    EXPECT_EQ(repeats, 1);
    e->update(0.06f);
    EXPECT_EQ(repeats, 2);
    e->update(1.0f);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(once, 1);
}

TEST_F(BaseElementUpdateTest, SchedulingFromACallbackIsDropped)
{
    BaseElement* e = BaseElement::create();
    int inner = 0;
    // The outer one-shot has no delay and runs in the first update. What it schedules is dropped
    // because callbacks are running at that moment, so the second update has nothing left to run.
    e->scheduleCallback([e, &inner] { e->scheduleCallback([&inner] { ++inner; }, 0.0f, false); }, 0.0f, false);
    e->update(0.1f);
    e->update(0.1f);
    EXPECT_EQ(inner, 0);
    EXPECT_TRUE(e->scheduledCallbacks.empty());
    EXPECT_FALSE(e->runningScheduledCallbacks);
}

TEST_F(BaseElementUpdateTest, MarkedChildrenGoInThisPassOrTheNext)
{
    BaseElement* parent = BaseElement::create();
    CountedElement* lower = CountedElement::create(&deaths);
    CountedElement* marker = CountedElement::create(&deaths);
    CountedElement* higher = CountedElement::create(&deaths);
    parent->addChild(lower);
    parent->addChild(marker);
    parent->addChild(higher);
    // The marker sits between the two others, so the marks are set after the walk has passed lower
    // and before it reaches higher.
    marker->scheduleCallback(
        [lower, higher] {
            lower->markedForRemoval = true;
            higher->markedForRemoval = true;
        },
        0.0f, false);

    parent->update(0.1f);
    // lower had been stepped when it was marked and keeps its place until the next update. higher
    // is reached with the mark already set, so it goes without being stepped.
    EXPECT_EQ(parent->getChild(0), lower);
    EXPECT_EQ(parent->getChild(2), nullptr);
    EXPECT_EQ(lower->updates, 1);
    EXPECT_EQ(higher->updates, 0);
    // Now lower goes before its turn to be stepped: its count stays at 1 while the marker's rises
    // to 2.
    parent->update(0.1f);
    EXPECT_EQ(parent->getChild(0), nullptr);
    EXPECT_EQ(lower->updates, 1);
    EXPECT_EQ(marker->updates, 2);
}

TEST_F(BaseElementUpdateTest, RemoveAllChildrenLaterDisablesNowAndRemovesOnUpdate)
{
    BaseElement* parent = BaseElement::create();
    BaseElement* child = BaseElement::create();
    parent->addChild(child);
    parent->removeAllChildrenLater();
    EXPECT_FALSE(child->isEnabled());
    EXPECT_EQ(parent->getChild(0), child);
    // A step of 0 seconds is enough to carry out the removal.
    parent->update(0.0f);
    EXPECT_EQ(parent->getChild(0), nullptr);
    // The child can still be read after its removal because the autorelease pool holds a count on
    // it.
    EXPECT_EQ(child->parent, nullptr);
}

TEST_F(BaseElementUpdateTest, FrozenChildrenAreNotUpdated)
{
    BaseElement* parent = BaseElement::create();
    CountedElement* child = CountedElement::create(&deaths);
    parent->addChild(child);
    child->updateable = false;
    parent->update(0.1f);
    EXPECT_EQ(child->updates, 0);
}

struct SelfRemovalCase {
    const char* name;
    bool repeat;
    bool removeAll;
};

TEST_F(BaseElementUpdateTest, ElementRemovingItselfInsideItsCallback)
{
    const SelfRemovalCase cases[] = {
        {"one-shot removeChild", false, false},
        {"repeating removeChild", true, false},
        {"parent's removeAllChildren", false, true},
    };
    for (const SelfRemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's count so that each case starts at 0. A local is enough here: after
        // the drain below, the parent's release at the end of the loop body frees whatever is left
        // while the count still exists.
        int deaths = 0;
        BaseElement* parent = retained(BaseElement::create());
        CountedElement* doomed = CountedElement::create(&deaths);
        CountedElement* sibling = CountedElement::create(&deaths);
        CountedElement* grandchild = CountedElement::create(&deaths);
        doomed->addChild(grandchild);
        parent->addChild(doomed);
        parent->addChild(sibling);
        int runs = 0;
        doomed->scheduleCallback(
            [parent, doomed, &runs, removeAll = c.removeAll] {
                ++runs;
                if (removeAll)
                    parent->removeAllChildren();
                else
                    parent->removeChild(doomed);
            },
            0.05f, c.repeat);
        // Without this drain the pool would keep doomed alive past its removal, and the deaths
        // below would read 0.
        ZAutoreleasePool::drain();

        // the parent holds the only counts: the element goes away during its own update
        parent->update(0.1f);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(parent->getChild(0), nullptr);
        // Removing doomed alone frees it and its grandchild, which makes 2; clearing the parent
        // takes the sibling along, which makes 3.
        EXPECT_EQ(deaths, c.removeAll ? 3 : 2);
        // A cleared parent has freed the sibling, so its counter may be read only in the other
        // cases. There the walk must go on past the element that vanished.
        if (!c.removeAll) {
            EXPECT_EQ(sibling->updates, 1);
        }
        // A repeating callback would be due again after 0.1, so a count still at 1 shows that it
        // went away with its element.
        parent->update(0.1f);
        EXPECT_EQ(runs, 1);
        parent->release();
    }
}

// An element found idle costs the walk no read of its lists; whatever gives it work again must get it stepped
// on the next frame.
struct GainCase {
    const char* name;
    // Gives the idle element its work; a case uses just the arguments it needs. The int behind ran
    // must live until the next update, when the callback writes to it.
    std::function<void(BaseElement* parent, BaseElement* idle, CountedElement* newcomer, int* ran)> gain;
    /// What the next frame shows: the newcomer stepped once, the idle element moved, or the callback run.
    enum { NEWCOMER_STEPPED, MOVED, CALLBACK_RAN } shows;
};

const GainCase kGainCases[] = {
    {"addChild", [](BaseElement*, BaseElement* idle, CountedElement* c, int*) { idle->addChild(c); },
     GainCase::NEWCOMER_STEPPED},
    {"addChildAtEnd", [](BaseElement*, BaseElement* idle, CountedElement* c, int*) { idle->addChildAtEnd(c); },
     GainCase::NEWCOMER_STEPPED},
    {"addChildWithIndex past the slots",
     [](BaseElement*, BaseElement* idle, CountedElement* c, int*) { idle->addChildWithIndex(c, 3); },
     GainCase::NEWCOMER_STEPPED},
    {"addChildren", [](BaseElement*, BaseElement* idle, CountedElement* c, int*) { idle->addChildren({c}); },
     GainCase::NEWCOMER_STEPPED},
    {"a store straight into the list",
     [](BaseElement*, BaseElement* idle, CountedElement* c, int*) { idle->getChildren()->setObjectAtIndex(c, 0); },
     GainCase::NEWCOMER_STEPPED},
    {"addChild after removeAllChildren",
     [](BaseElement*, BaseElement* idle, CountedElement* c, int*) {
         idle->removeAllChildren();
         idle->addChild(c);
     },
     GainCase::NEWCOMER_STEPPED},
    {"a list of its own handed over",
     [](BaseElement*, BaseElement* idle, CountedElement* c, int*) {
         // The list already holds the newcomer when it is handed over, so none of the element's
         // own add methods is called.
         auto* list = (new ZArray<BaseElement>())->initWithCapacity(4);
         list->addObject(c);
         idle->setChildrenArray(list);
     },
     GainCase::NEWCOMER_STEPPED},
    {"a store into a handed-over list",
     [](BaseElement*, BaseElement* idle, CountedElement* c, int*) {
         // The list is still empty when handed over and is filled afterwards, so the later store
         // has to be noticed even though it bypasses the element.
         idle->setChildrenArray((new ZArray<BaseElement>())->initWithCapacity(4));
         idle->getChildren()->addObject(c);
     },
     GainCase::NEWCOMER_STEPPED},
    {"addTimelineAndPlay",
     [](BaseElement*, BaseElement* idle, CountedElement*, int*) { idle->addTimelineAndPlay(makeMoveTimeline(0, 10, 1)); },
     GainCase::MOVED},
    {"playTimeline of a stored one",
     [](BaseElement*, BaseElement* idle, CountedElement*, int*) {
         idle->addTimeline(makeMoveTimeline(0, 10, 1));
         idle->playTimeline(0);
     },
     GainCase::MOVED},
    {"the parent's playTimelineRecursive",
     [](BaseElement* parent, BaseElement* idle, CountedElement*, int*) {
         // Cleared so that the recursive play started at the parent reaches this element.
         idle->independentTimelines = false;
         idle->addTimeline(makeMoveTimeline(0, 10, 1));
         parent->playTimelineRecursive(0);
     },
     GainCase::MOVED},
    {"scheduleCallback",
     [](BaseElement*, BaseElement* idle, CountedElement*, int* ran) {
         idle->scheduleCallback([ran] { ++*ran; }, 0.0f, false);
     },
     GainCase::CALLBACK_RAN},
};

TEST_F(BaseElementUpdateTest, AnIdleElementThatGainsWorkIsSteppedOnTheNextFrame)
{
    for (const GainCase& c : kGainCases) {
        SCOPED_TRACE(c.name);
        BaseElement* parent = retained(BaseElement::create());
        BaseElement* idle = BaseElement::create();
        parent->addChild(idle);
        // found idle: its lists are not read again until something lands in them
        parent->update(0.1f);
        parent->update(0.1f);
        CountedElement* newcomer = CountedElement::create(&deaths);
        int ran = 0;
        c.gain(parent, idle, newcomer, &ran);

        // Half a second is half of the one-second move from 0 to 10, hence the x of 5 below. The
        // callback without delay is due in this step as well.
        parent->update(0.5f);
        switch (c.shows) {
        case GainCase::NEWCOMER_STEPPED:
            EXPECT_EQ(newcomer->updates, 1);
            break;
        case GainCase::MOVED:
            EXPECT_FLOAT_EQ(idle->x, 5.0f);
            break;
        case GainCase::CALLBACK_RAN:
            EXPECT_EQ(ran, 1);
            break;
        }
        parent->release();
    }
}

TEST_F(BaseElementUpdateTest, AnEmptyElementWithItsOwnUpdateIsCalledEveryFrame)
{
    BaseElement* parent = BaseElement::create();
    CountedElement* child = CountedElement::create(&deaths);
    parent->addChild(child);
    // The child has no children, timelines or callbacks, but its override does work of its own, so
    // the shortcut for idle elements must not skip it.
    for (int frame = 0; frame < 3; ++frame)
        parent->update(0.1f);
    EXPECT_EQ(child->updates, 3);
}

/// Writes what happens to it into a shared log; `onUpdate` runs at the start of each update.
class LoggedElement : public BaseElement {
public:
    static LoggedElement* create(std::vector<std::string>* log, const char* name)
    {
        LoggedElement* e = new LoggedElement();
        e->init();
        e->log = log;
        e->label = name;
        e->autorelease();
        return e;
    }
    void update(float delta) override
    {
        log->push_back(label + " steps");
        // std::exchange empties the member before the call, so the function runs in the first
        // update only. The call works on the returned temporary and does not depend on the member
        // while it runs.
        if (onUpdate)
            std::exchange(onUpdate, nullptr)();
        BaseElement::update(delta);
    }
    void dealloc() override
    {
        // Logged before the base dealloc lets the children go, which is why a parent's line comes
        // ahead of its child's.
        log->push_back(label + " dies");
        BaseElement::dealloc();
    }

    std::vector<std::string>* log = nullptr;
    std::string label;
    std::function<void()> onUpdate;
};

struct LetGoCase {
    const char* name;
    /// The child lets the element go in its own update instead of the element's callback.
    bool byChild;
    /// Another parent takes the element in after the first let it go.
    bool takenBack;
    std::vector<std::string> log;
};

// The element's update steps its lists after a callback or a child dropped the last count; it dies only when
// its update returns, and not at all when someone took it back meanwhile.
TEST_F(BaseElementUpdateTest, AnElementLetGoDuringItsUpdateDiesWhenTheUpdateReturns)
{
    // In the first case "let go" stands before "child steps": callbacks run ahead of the children
    // within one update, and the children are stepped although the parent has already let the
    // element go.
    const LetGoCase cases[] = {
        {"by its callback", false, false, {"doomed steps", "let go", "child steps", "doomed dies", "child dies"}},
        {"by its child", true, false, {"doomed steps", "child steps", "let go", "doomed dies", "child dies"}},
        {"by its callback, then taken back", false, true, {"doomed steps", "let go", "child steps"}},
    };
    for (const LetGoCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        BaseElement* parent = retained(BaseElement::create());
        BaseElement* shelter = retained(BaseElement::create());
        LoggedElement* doomed = LoggedElement::create(&log, "doomed");
        LoggedElement* child = LoggedElement::create(&log, "child");
        doomed->addChild(child);
        doomed->addTimelineAndPlay(makeMoveTimeline(0, 10, 1));
        parent->addChild(doomed);
        auto letGo = [&log, parent, shelter, doomed, takenBack = c.takenBack] {
            log.push_back("let go");
            // This gives up the last owner's count, yet doomed is handed to the shelter right
            // afterwards. That works only because the running update keeps it alive.
            parent->removeChild(doomed);
            if (takenBack)
                shelter->addChild(doomed);
        };
        if (c.byChild)
            child->onUpdate = letGo;
        else
            doomed->scheduleCallback(letGo, 0.0f, false);
        ZAutoreleasePool::drain();

        parent->update(0.5f);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(parent->getChild(0), nullptr);
        // In the other cases doomed is freed by now, so its fields are read here only. A count of
        // 1, the shelter's, shows that the hold kept during the update was given back.
        if (c.takenBack) {
            EXPECT_EQ(shelter->getChild(0), doomed);
            EXPECT_EQ(doomed->retainCount.load(), 1);
            EXPECT_FLOAT_EQ(doomed->x, 5.0f) << "its timeline stepped";
        }
        // Frees a doomed that was taken back, which still writes to the log; the comparison is
        // done by then and the log outlives the release.
        shelter->release();
        parent->release();
    }
}

} // namespace
