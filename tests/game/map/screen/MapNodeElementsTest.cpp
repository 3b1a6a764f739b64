/*
 * Checks how the map's level, gate, chest and cartoon elements look and behave for the progress
 * stored behind their nodes. A test writes that progress into the preferences first and then calls
 * `createForNode`, because an element takes its look from what is stored when it is made. Openings
 * run through the shared ProcessingQueue: a node's opening is queued, `start()` sets it going, and
 * the queue finishes once the element has been updated for the length of the animation. Frames are
 * therefore given by hand with `run` or `runOnClock`, and results are read from node states, child
 * elements, the sound log or drawn pixels.
 */
#include "game/map/CartoonNode.h"
#include "game/map/ChestNode.h"
#include "game/map/GatesNode.h"
#include "game/map/LevelNode.h"
#include "game/map/screen/CartoonElement.h"
#include "game/map/screen/ChestElement.h"
#include "game/map/screen/ChestElementParticles.h"
#include "game/map/screen/GatesElement.h"
#include "game/map/screen/LevelElement.h"
#include "game/shell/ExtraLevelPacks.h"
#include "game/shell/GameProgress.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameRandom.h"
#include "game/shell/PlayerSettings.h"
#include "game/widgets/BaseElementHelper.h"
#include "game/shell/PreferenceValues.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonLock.h"
#include "nxkit/core/Clock.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"
#include "tests/game/map/screen/MapScreenFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts the times the queue ran to its end. A test that finds 0 knows an animation still holds
// the queue; 1 means the element has reported its opening done. Single items are ignored.
class OpeningRecorder : public ProcessingQueueDelegate {
public:
    void onItemProcessed(ProcessingQueue*, ProcessingQueueElement*) override { }
    void onQueueFinished(ProcessingQueue*) override { ++finished; }
    int32_t finished = 0;
};

// A null parent gives null, so a lookup in a part that is itself missing ends in a failed
// expectation instead of a crash.
BaseElement* child(BaseElement* parent, const char* name)
{
    return parent ? parent->getChildWithName(ZString::createWithUtf8(name)) : nullptr;
}

// The recorder is a member, not a local of a helper, because the queue keeps pointing at it after
// `waitingGate` has returned.
class GraphElementsTest : public MapScreenTest {
protected:
    // The cast is unchecked, so the id must name a level. Ids count from 1 while packs and levels
    // count from 0: "1-4" is pack 0, level 3.
    LevelNode* level(const char* id) { return static_cast<LevelNode*>(node(id)); }

    void openLevel(LevelNode* place)
    {
        // The unlocked bit alone is not enough: a stored state of Opening would still show the
        // level locked, so Open is written with it.
        setLevelUnlocked(place->getPack(), place->getLevel(), true);
        ZString* key = ZString::createWithStdString(LevelNode::stateKey(place->getPack(), place->getLevel()));
        prefs->setIntForKey(LevelNode::Open, key, false);
    }

    /// Gate 1 behind its completed level, waiting `secondsLeft` more; its queue reports here.
    /// On a set clock, which only `runOnClock` moves.
    GatesElement* waitingGate(double secondsLeft)
    {
        // The clock is set before any time is read, so the stored start and the later advances are
        // measured from one instant.
        NX3::setSystemClock(1700000000.0);
        setLevelCompleted(0, 4, true);
        // The preference holds the moment the wait began. With 3 seconds left it is now - timeout
        // + 3, so the wait ends at start + timeout = now + 3.
        prefs->setDoubleForKey(ZNative::getCurrentTime() - GatesNode::kDefaultTimeoutSeconds + secondsLeft,
                               ZString::createWithUtf8("MAP_GATES_TIMEOUT_1"), false);
        ProcessingQueue::instance()->setDelegate(&queue);
        return GatesElement::createForNode(static_cast<GatesNode*>(node("gates_1")));
    }

    /// The wait is over by the time the countdown ends.
    void endWait()
    {
        // Moves the stored start to one second more than a whole timeout ago. An element already
        // made keeps the countdown it began with, so the gate stays closed until that runs out as
        // well.
        prefs->setDoubleForKey(ZNative::getCurrentTime() - GatesNode::kDefaultTimeoutSeconds - 1.0,
                               ZString::createWithUtf8("MAP_GATES_TIMEOUT_1"), false);
    }

    /// Frames of 1/60 s, the set clock moving with them.
    static void runOnClock(BaseElement* element, float seconds)
    {
        // The clock moves before the update, so each update already sees the time of its own
        // frame. Seconds are summed as floats, so the frame count can be one off; callers leave a
        // margin around the moment they test.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            NX3::advanceSystemClock(1.0 / 60.0);
            element->update(1.0f / 60.0f);
        }
    }

    void TearDown() override
    {
        // The set clock is shared by the whole program and would stand still for later tests if it
        // were left.
        NX3::clearSystemClock();
        // Comes before the base TearDown, while the fixture's map is still there to let its
        // elements go.
        map()->releaseElements();
        MapScreenTest::TearDown();
    }

    OpeningRecorder queue;
};

} // namespace

/// The events' packs: one, whichever the test names.
struct OneEventPack : ExtraLevelPacks {
    // Reads `pack` at the call, so one installed object serves each case as the test changes the
    // field.
    std::vector<int32_t> getEventPacks() const override { return {pack}; }
    int32_t getLevelsPerEvent() const override { return 25; }
    int32_t pack = 0;
};

// The number of medals depends on the level's place and on whether its pack belongs to an event;
// the number won depends on the modes done, but is capped by the medals shown. In the last case
// modes 0 and 2 are done, yet the single medal gives a count of 1.
TEST_F(GraphElementsTest, MedalsByLevelAndTheModesDone)
{
    struct Case {
        const char* name = nullptr;
        const char* id = nullptr;
        std::vector<int32_t> modesDone;
        int32_t medals = 0;
        int32_t won = 0;
        bool eventPack = false;
    };
    const Case cases[] = {
        {"one of the first four levels: one medal", "1-3", {}, 1, 0},
        {"one of the first four levels, its mode done", "1-3", {0}, 1, 1},
        {"a later level: three medals", "1-5", {}, 3, 0},
        {"a later level with two modes done", "1-5", {0, 2}, 3, 2},
        {"a level of an extra-levels event's pack: one medal", "1-5", {0, 2}, 1, 1, true},
    };
    OneEventPack events;
    for (const Case& c : cases) {
        LevelNode* place = level(c.id);
        // Written anew for each case, since several cases share a level: "1-5" goes from no modes
        // done to two.
        setModesDone(place->getPack(), place->getLevel(), c.modesDone);
        openLevel(place);
        events.pack = place->getPack();
        // Installed just around the making of the element. The counts are read after the packs are
        // taken away again, so they must have been settled at creation, and the next case starts
        // without an event.
        installExtraLevelPacks(c.eventPack ? &events : nullptr);
        setCurrentPackAndLevel({place->getPack(), place->getLevel()});
        LevelElement* element = LevelElement::createForNode(place);
        installExtraLevelPacks(nullptr);
        EXPECT_EQ(element->getMedalCount(), c.medals) << c.name;
        EXPECT_EQ(element->getWonMedalCount(), c.won) << c.name;
        // the medals sit in the places of the level's file: the middle one alone, or all three
        auto* candy = element->getButton()->getChild(0);
        for (const char* placeName : {"_medal", "_medal2", "_medal3"}) {
            BaseElement* holder = child(candy, placeName);
            ASSERT_NE(holder, nullptr) << placeName;
            // `_medal2` is filled in each case, as the middle of three or as the lone medal; its
            // neighbours are filled for three medals and must stay empty for one.
            const bool used = c.medals == 3 || std::string(placeName) == "_medal2";
            EXPECT_EQ(holder->childrenCount(), used ? 1 : 0) << c.name << " " << placeName;
        }
    }
    // No case opens "1-6", so it is still locked here.
    EXPECT_EQ(LevelElement::createForNode(level("1-6"))->getMedalCount(), 0) << "a locked level shows no medal";
}

// Follows one element through the whole change: `second` is made locked and must turn open by
// itself, without being made again.
TEST_F(GraphElementsTest, LockedLevelBreaksOpenThroughTheQueueAndBounces)
{
    LevelElement* first = LevelElement::createForNode(level("1-1"));
    EXPECT_FALSE(first->isLocked()) << "the first level is always open";
    LevelElement* second = LevelElement::createForNode(level("1-2"));
    EXPECT_TRUE(second->isLocked());
    EXPECT_FALSE(second->getButton()->isEnabled());
    ProcessingQueue::instance()->setDelegate(&queue);
    // Completing pack 0, level 0, which is "1-1", unlocks "1-2" and queues its opening; nothing
    // plays before `start()`.
    map()->onLevelCompleted(0, 0);
    ProcessingQueue::instance()->start();
    EXPECT_EQ(level("1-2")->getState(), LevelNode::Opening) << "the opening plays first";
    EXPECT_EQ(sounds->log, std::vector<int64_t>{SND_MAP_OPEN_LEVEL});
    // The extra 0.05 s carries the frames safely past the end of the animation, where the state
    // changes and the queue is let go.
    run(second, LevelElement::kOpeningSeconds + 0.05f);
    EXPECT_EQ(level("1-2")->getState(), LevelNode::Open);
    EXPECT_FALSE(second->isLocked());
    EXPECT_TRUE(second->getButton()->isEnabled());
    EXPECT_EQ(queue.finished, 1);
}

/// Which blink timeline of the level runs, and how far into it; {-1, 0} when none runs.
static std::pair<int32_t, float> blinkPoint(LevelElement* element)
{
    // The blink artwork hangs under the element's first child, not under the element itself.
    auto* blink = element->getChild(0)->getChildWithName(ZString::createWithUtf8("blink_anim"));
    if (!blink)
        return {-1, 0.0f};
    // Returns the first of the three that is playing. The index is part of the result, so two
    // levels on different timelines count as out of step even at equal times.
    for (int32_t index : {12, 13, 14}) {
        Timeline* timeline = blink->getTimeline(index);
        if (timeline && timeline->state == Timeline::TIMELINE_PLAYING)
            return {index, timeline->time};
    }
    return {-1, 0.0f};
}

TEST_F(GraphElementsTest, LevelsThatStartBlinkingTogetherBlinkOutOfStep)
{
    // A fixed seed makes the random draws the same on each run, so the outcome cannot change from
    // one run to the next.
    GameRandom::seed(7);
    std::vector<std::pair<int32_t, float>> points;
    for (const char* id : {"1-1", "1-2", "1-3", "1-4", "1-5", "1-6"}) {
        LevelElement* element = LevelElement::createForNode(level(id));
        element->startBlinking();
        points.push_back(blinkPoint(element));
        ASSERT_NE(points.back().first, -1) << id << " blinks";
    }
    // Sorting puts the smallest and the largest point at the ends, so equal ends would mean six
    // equal points. Some levels may share a point; the test asks just that they do not all do so.
    std::sort(points.begin(), points.end());
    EXPECT_NE(points.front(), points.back()) << "six levels, all at one point of their blink";
}

TEST_F(GraphElementsTest, TheDeveloperSeesEachLevelsOrdinalUnderItsCandy)
{
    struct Case {
        const char* name = nullptr;
        bool developerBuild = false;
        bool information = false;
        bool shown = false;
    };
    const Case cases[] = {
        {"the developer information on", true, true, true},
        {"the information off", true, false, false},
        {"a shipped build ignores the stored information flag", false, true, false},
    };
    for (const Case& c : cases) {
        // The flag is stored with debug on and the build kind is set afterwards. That gives the
        // third case its state: information stored as on, in a build where debug is off.
        setDebugEnabledForTesting(true);
        setDebugInformation(c.information);
        setDebugEnabledForTesting(c.developerBuild);
        // One level that is open from the start and one that is locked: the label does not depend
        // on the lock.
        for (const char* id : {"1-1", "1-6"}) {
            SCOPED_TRACE(std::string(c.name) + " " + id);
            LevelElement* element = LevelElement::createForNode(level(id));
            Text* label = element->getOrdinalLabel();
            ASSERT_EQ(label != nullptr, c.shown);
            // The assertion above has already matched the label against `shown`, so null here is
            // the expected absence and there is nothing more to check.
            if (!label)
                continue;
            EXPECT_EQ(label->getString()->getUtf8String(), std::to_string(level(id)->getOrdinal()));
            EXPECT_GT(level(id)->getOrdinal(), 0);
            EXPECT_FLOAT_EQ(label->scaleX, 0.6f);
            EXPECT_FLOAT_EQ(label->y, 65.0f);
            EXPECT_EQ(label->parent, element);
        }
    }
    // Debug is switched on once more to store the flag as off, then off again, the reverse of the
    // steps in the loop.
    setDebugEnabledForTesting(true);
    setDebugInformation(false);
    setDebugEnabledForTesting(false);
}

// Neighbouring levels differ in their locked artwork, and "1-5" is also mirrored: its scaleX of -1
// flips it left to right.
TEST_F(GraphElementsTest, LockedLooksFollowTheWrapper)
{
    struct Case {
        const char* id = nullptr;
        const char* look = nullptr;
        float scaleX = 0.0f;
    };
    for (const Case& c : {Case{"1-4", "locked_level", 1.0f}, Case{"1-5", "locked_level_2", -1.0f}}) {
        LevelElement* element = LevelElement::createForNode(level(c.id));
        ASSERT_NE(element->getLockedLook(), nullptr) << c.id;
        ASSERT_EQ(element->getLockedLook()->childrenCount(), 1) << c.id;
        // The named look is one level down, inside the single child of the locked look.
        BaseElement* look = child(element->getLockedLook()->getChild(0), c.look);
        ASSERT_NE(look, nullptr) << c.id;
        EXPECT_TRUE(look->visible) << c.id;
        EXPECT_FLOAT_EQ(element->getLockedLook()->scaleX, c.scaleX) << c.id;
    }
    EXPECT_EQ(LevelElement::createForNode(level("1-1"))->getLockedLook(), nullptr) << "open from the start";
}

// The element follows the level's progress: unlocked and not waiting for its opening shows open, whatever map
// state was stored (none, for a level unlocked by progress elsewhere); an unlocked bit that is clear shows locked.
TEST_F(GraphElementsTest, TheUnlockedBitAndTheMapStateDecideTheLook)
{
    // The cases amount to one rule: locked when the unlocked bit is clear or the state is Opening.
    // So unlocked with state Locked shows open, while a clear bit with state Open shows locked.
    struct Case {
        const char* name = nullptr;
        bool unlocked = false;
        int32_t state = 0;
        bool locked = false;
    };
    const Case cases[] = {
        {"locked, no state", false, LevelNode::Locked, true},
        {"locked bit clear, state open", false, LevelNode::Open, true},
        {"unlocked by progress, no state written", true, LevelNode::Locked, false},
        {"unlocked, opening not shown yet", true, LevelNode::Opening, true},
        {"unlocked and open", true, LevelNode::Open, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bit and state are both written for each case, so nothing carries over from the case
        // before.
        setLevelUnlocked(0, 3, c.unlocked);
        prefs->setIntForKey(c.state, ZString::createWithStdString(LevelNode::stateKey(0, 3)), false);
        LevelElement* element = LevelElement::createForNode(level("1-4"));
        EXPECT_EQ(element->isLocked(), c.locked);
        EXPECT_EQ(element->getButton()->isEnabled(), !c.locked);
        EXPECT_EQ(element->getLockedLook() != nullptr, c.locked);
    }
}

// An opening that was stored but not played to its end must not be lost: making the element is
// enough to queue it, with no call to `onLevelCompleted`.
TEST_F(GraphElementsTest, ElementMadeForAnOpeningLevelQueuesItAgain)
{
    setLevelUnlocked(0, 1, true);
    prefs->setIntForKey(LevelNode::Opening, ZString::createWithStdString(LevelNode::stateKey(0, 1)), false);
    LevelElement::createForNode(level("1-2"));
    EXPECT_EQ(ProcessingQueue::instance()->size(), 1u);
}

// The element is made before the gate is opened, because its door animation is what the queue
// waits for. The finish count goes from 0 to 1 only after that animation's time has passed.
TEST_F(GraphElementsTest, GateOpensWithItsDoorBeforeTheQueueGoesOn)
{
    auto* gate = static_cast<GatesNode*>(node("gates_1"));
    GatesElement* element = GatesElement::createForNode(gate);
    EXPECT_FALSE(element->isOpenShown());
    ProcessingQueue::instance()->setDelegate(&queue);
    gate->open(GraphNode::Money);
    ProcessingQueue::instance()->start();
    EXPECT_EQ(queue.finished, 0) << "the door is still opening";
    EXPECT_EQ(sounds->log, (std::vector<int64_t>{SND_MAP_OPEN_GATES}));
    run(element, GatesElement::kOpeningSeconds + 0.05f);
    EXPECT_TRUE(element->isOpenShown());
    EXPECT_EQ(gate->getState(), GatesNode::Open);
    EXPECT_EQ(queue.finished, 1);
}

TEST_F(GraphElementsTest, ClosedGateShowsTheMedalsItAsksFor)
{
    auto* gate = static_cast<GatesNode*>(node("gates_1"));
    GatesElement* closed = GatesElement::createForNode(gate);
    auto* label = dynamic_cast<Text*>(closed->getMedalLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString()->getUtf8String(), "3");
    EXPECT_EQ(label->parent, child(closed->getGateAnimation(), "_numbers")) << "in its place on the door";
    ASSERT_NE(child(closed->getGateAnimation(), "closed_01"), nullptr);
    EXPECT_TRUE(child(closed->getGateAnimation(), "closed_01")->visible);
    // The state is stored directly, so the second element is made open at once, with no animation
    // and nothing queued by the test.
    prefs->setIntForKey(GatesNode::Open, ZString::createWithUtf8("MAP_GATES_STATE_1"), false);
    GatesElement* open = GatesElement::createForNode(gate);
    EXPECT_EQ(open->getMedalLabel(), nullptr) << "an open gate asks for nothing";
    EXPECT_NE(child(open->getGateAnimation(), "open_01"), nullptr) << "the open part of its artwork";
    // The closed part is missing from the open artwork, not merely hidden.
    EXPECT_EQ(child(open->getGateAnimation(), "closed_01"), nullptr);
}

// The wait is 3 s. After 1 s of frames about 2 s remain and the gate is closed; 2.5 s more make
// 3.5 s, past the end, so it has left Closed.
TEST_F(GraphElementsTest, WaitingGateOpensWhenItsCountdownRunsOut)
{
    GatesElement* element = waitingGate(3.0);
    auto* gate = static_cast<GatesNode*>(node("gates_1"));
    EXPECT_EQ(gate->getState(), GatesNode::Closed);
    endWait();
    runOnClock(element, 1.0f);
    EXPECT_EQ(gate->getState(), GatesNode::Closed) << "still counting";
    runOnClock(element, 2.5f);
    EXPECT_NE(gate->getState(), GatesNode::Closed) << "opening through the queue";
    runOnClock(element, GatesElement::kOpeningSeconds + 0.1f);
    EXPECT_EQ(gate->getState(), GatesNode::Open);
    EXPECT_TRUE(element->isOpenShown());
}

// Sets clock time against frame time. In the first row 10 s of frames pass while the clock has
// moved 2 s of a 3 s wait, and the gate stays closed. In the second the clock jumps 3.5 s and a
// single frame is enough to open it.
TEST_F(GraphElementsTest, AGatesWaitEndsByTheClockWhateverTheFramesCount)
{
    struct Row {
        const char* name = nullptr;
        double clockSeconds = 0.0;
        float frameSeconds = 0.0f;
        bool opens = false;
    };
    const Row rows[] = {
        {"many frames, the clock still short of the wait: closed", 2.0, 10.0f, false},
        {"the program away past the wait, one frame on return: open", 3.5, 1.0f / 60.0f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GatesElement* element = waitingGate(3.0);
        auto* gate = static_cast<GatesNode*>(node("gates_1"));
        endWait();
        NX3::advanceSystemClock(row.clockSeconds);
        // `run` leaves the set clock alone, unlike `runOnClock`, so the jump above is the whole of
        // the clock's movement.
        run(element, row.frameSeconds);
        EXPECT_EQ(gate->getState() != GatesNode::Closed, row.opens);
        // Gate and queue outlive the row's element, so both are put back before the next row
        // builds on them.
        gate->resetState();
        ProcessingQueue::instance()->stop();
    }
}

// Drawn: the closed door while the wait runs, the open one once it has run out and the opening has played.
TEST_F(GraphElementsTest, WaitingGateIsDrawnClosedUntilItsCountdownEndsThenOpen)
{
    // Two points are read because they part when the gate opens: shut, both have the door's
    // colour; open, one shows the frame and the other the way through.
    constexpr Pixel kClosedDoor {0x5A, 0x34, 0x18, 0xFF};
    constexpr Pixel kOpenDoor {0xD8, 0xB0, 0x7A, 0xFF};
    constexpr Pixel kWayThrough {0x2A, 0x1A, 0x10, 0xFF};
    GatesElement* element = waitingGate(2.0);
    element->setPosition(kRenderSize / 2.0f, kRenderSize / 2.0f);
    root->addChild(element);
    drawFrame();
    EXPECT_PIXEL(readPixel(14, 52), kClosedDoor, 3) << "counting down";
    EXPECT_PIXEL(readPixel(32, 52), kClosedDoor, 3) << "counting down: the door shut";
    endWait();
    // A wait of 2 s is given 2.5 s, then the opening's own length, leaving half a second to spare
    // before the gate is drawn again.
    runOnClock(element, 2.5f + GatesElement::kOpeningSeconds);
    drawFrame();
    EXPECT_PIXEL(readPixel(14, 52), kOpenDoor, 3) << "open: the door's frame";
    EXPECT_PIXEL(readPixel(32, 52), kWayThrough, 3) << "open: the way through";
    EXPECT_EQ(queue.finished, 1);
}

TEST_F(GraphElementsTest, GateWhoseWaitIsOverOpensOnceTheQueueRuns)
{
    auto* gate = static_cast<GatesNode*>(node("gates_1"));
    setLevelCompleted(0, 4, true);
    prefs->setDoubleForKey(ZNative::getCurrentTime() - GatesNode::kDefaultTimeoutSeconds - 10.0,
                           ZString::createWithUtf8("MAP_GATES_TIMEOUT_1"), false);
    GatesElement::createForNode(gate);
    // Making the element moved the node to Opening. The queue has not been started, so it stays
    // there.
    EXPECT_EQ(gate->getState(), GatesNode::Opening);
    EXPECT_GE(ProcessingQueue::instance()->size(), 1u);
}

// The tap is taken by the element, which returns true, but opening is the node's decision: with no
// delegate to allow it, the chest remains Available.
TEST_F(GraphElementsTest, ChestAppearsThenOpensOnATapWhenTheMapLetsIt)
{
    auto* chest = static_cast<ChestNode*>(node("chest_1"));
    ChestElement* element = ChestElement::createForNode(chest);
    EXPECT_FALSE(element->isOpenShown());
    ProcessingQueue::instance()->setDelegate(&queue);
    chest->unlock(GraphNode::Progress);
    ProcessingQueue::instance()->start();
    run(element, ChestElement::kAppearingSeconds + 0.05f);
    EXPECT_EQ(chest->getState(), ChestNode::Available);
    EXPECT_EQ(queue.finished, 1);
    NX::Touch tap;
    // This chest is not in the drawn tree, so its draw position is worked out by hand before the
    // tap is aimed at its middle.
    element->calculateDrawPosition(false);
    tap.x = element->drawX + element->width / 2.0f;
    tap.y = element->drawY + element->height / 2.0f;
    EXPECT_TRUE(element->onTouchDown(tap));
    EXPECT_EQ(chest->getState(), ChestNode::Available) << "no screen lets it open";
}

// The burst exists as soon as the queue starts but holds no particles until an update; that one
// update must give the full count at once, from the chest's centre.
TEST_F(GraphElementsTest, AppearingChestThrowsItsStarsFromItsCentreOnce)
{
    auto* chest = static_cast<ChestNode*>(node("chest_1"));
    ChestElement* element = ChestElement::createForNode(chest);
    ProcessingQueue::instance()->setDelegate(&queue);
    chest->unlock(GraphNode::Progress);
    ProcessingQueue::instance()->start();
    ChestElementParticles* burst = element->getBurst();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->particleCount, 0) << "fired on the next update, once the chest has its place";
    EXPECT_EQ(sounds->log, (std::vector<int64_t>{SND_OPEN_CHEST}));
    element->update(1.0f / 60.0f);
    EXPECT_EQ(burst->particleCount, ChestElementParticles::kCount);
    const Vector centre = BaseElementHelper::getCenter(element);
    EXPECT_FLOAT_EQ(burst->sourcePosition.x, centre.x);
    EXPECT_FLOAT_EQ(burst->sourcePosition.y, centre.y);
    run(element, 2.5f);
    // Asked of the element again, not through `burst`, which may no longer be valid. The loop
    // below then checks the children too, since clearing the pointer alone would leave the
    // particles in the tree.
    EXPECT_EQ(element->getBurst(), nullptr) << "gone once its stars are";
    for (int32_t i = 0; i < element->childrenCount(); ++i)
        EXPECT_EQ(dynamic_cast<ChestElementParticles*>(element->getChild(i)), nullptr) << "taken off the chest";
}

TEST_F(GraphElementsTest, FriendsStandOnTheirLevelAndDrawInTheSecondPassOnly)
{
    ASSERT_NE(manager->loadResource(FL_MAP_FRIEND, true), nullptr);
    // Stands in for a friend's picture and counts its draws. The counter belongs to the test body
    // and must outlive the photos.
    struct Photo : BaseElement {
        explicit Photo(int* counter) : draws(counter)
        {
            BaseElement::init();
            width = height = 56.0f;
        }
        void draw() override { ++*draws; }
        int* draws;
    };
    int draws = 0;
    // Kept so it can be put back: the replacement holds a reference to the local `draws` and must
    // not stay installed after the test.
    const auto socialNetwork = LevelElement::friendPhotos;
    LevelElement::friendPhotos = [&draws](int32_t pack, int32_t levelIndex) {
        std::vector<BaseElement*> photos;
        // Gives two photos for pack 0, level 1, which is "1-2", and an empty list for other
        // levels.
        for (int i = 0; pack == 0 && levelIndex == 1 && i < 2; ++i) {
            auto* photo = new Photo(&draws);
            // The test keeps no ownership; the photos live on because the friends layer holds
            // them.
            photo->autorelease();
            photos.push_back(photo);
        }
        return photos;
    };
    setLevelUnlocked(0, 1, true);
    LevelElement* element = LevelElement::createForNode(level("1-2"));
    // Put back straight after creation, which is when the photos are asked for.
    LevelElement::friendPhotos = socialNetwork;
    BaseElement* friends = element->getFriendsLayer();
    ASSERT_EQ(friends->childrenCount(), 2);
    EXPECT_FLOAT_EQ(friends->getChild(0)->x, 42.0f);
    EXPECT_FLOAT_EQ(friends->getChild(1)->x, 54.0f);
    BaseElement* place = child(friends->getChild(0), "_photo");
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->childrenCount(), 1);
    // The photo is 56 wide, so its scale must be the place's width divided by 56.
    EXPECT_FLOAT_EQ(place->getChild(0)->scaleX * 56.0f, place->width) << "the photo fills its place";
    element->drawLayer(0);
    EXPECT_EQ(draws, 0) << "not under the neighbouring nodes";
    element->drawLayer(1);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(LevelElement::createForNode(level("1-3"))->getFriendsLayer()->childrenCount(), 0);
}

// The index is the type's number less one: "type_1" gives 0 and "type_7" gives 6. Names must match
// exactly, so "type_01" is no match for "type_1" and gives -1.
TEST_F(GraphElementsTest, CartoonPictureFollowsItsType)
{
    struct Case {
        const char* type;
        int32_t picture;
    };
    // only the seven listed types have a picture
    for (const Case& c : {Case{"type_1", 0}, Case{"type_7", 6}, Case{"type_8", -1}, Case{"type_01", -1},
                          Case{"type", -1}, Case{"", -1}})
        EXPECT_EQ(CartoonElement::pictureOf(c.type), c.picture) << c.type;
}

namespace {

/// Lets every touch through and notes what the cartoon asked for.
class CartoonRecorder : public CartoonNodeDelegate {
public:
    void onCartoonQuestionShown(CartoonNode*) override { events.push_back("question"); }
    void onCartoonWatchRequested(CartoonNode*) override { }
    void onCartoonQuestionClosed(CartoonNode*) override { }
    void onCartoonRewardGranted(CartoonNode*) override { }
    void onCartoonRewardClosed(CartoonNode*) override { }
    void onCartoonReplayRequested(CartoonNode*) override { events.push_back("replay"); }
    bool canInteract(CartoonNode*) override { return true; }
    // Grows over the whole test, so a later check expects the earlier entries too.
    std::vector<std::string> events;
};

/// The cartoons of the sample art: its frame, its dark screen and two episodes' pictures, all opaque.
constexpr Pixel kCartoonFrame {0x40, 0x48, 0x78, 0xFF};
constexpr Pixel kCartoonScreen {0x1C, 0x20, 0x30, 0xFF};
constexpr Pixel kHelicopterPicture {0xE8, 0x96, 0x2C, 0xFF};
constexpr Pixel kFirePicture {0xF0, 0x6A, 0x24, 0xFF};

class CartoonElementTest : public GraphElementsTest {
protected:
    void SetUp() override
    {
        GraphElementsTest::SetUp();
        // The lock is shared by the whole program, so it is set to a known state whatever ran
        // before.
        ButtonLock::instance().locked = false;
        // Replaces the fixture's map with one that covers the picture cases: cartoon 1 has the
        // first listed type, cartoon 2 the last and cartoon 3 an unlisted one.
        loadMapDocument(mapDocument("<level id=\"1-1\" x=\"2\" y=\"20\" children=\"cartoon_1\"/>"
                                    "<cartoon id=\"cartoon_1\" x=\"20\" y=\"10\" type=\"type_1\" children=\"cartoon_2\"/>"
                                    "<cartoon id=\"cartoon_2\" x=\"22\" y=\"10\" type=\"type_7\" children=\"cartoon_3\"/>"
                                    "<cartoon id=\"cartoon_3\" x=\"24\" y=\"10\" type=\"type_9\"/>"));
        // Fixes the answer about the network, so the tests do not depend on the machine they run
        // on; `TearDown` lifts it.
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    }

    void TearDown() override
    {
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        GraphElementsTest::TearDown();
    }

    static CartoonNode* cartoon(int32_t number) { return map()->getCartoonNode(number); }

    /// The cartoon's element in the middle of the drawing area, drawn once.
    CartoonElement* drawnInTheMiddle(CartoonNode* node)
    {
        CartoonElement* element = CartoonElement::createForNode(node);
        element->setPosition(kRenderSize / 2.0f, kRenderSize / 2.0f);
        root->addChild(element);
        drawFrame();
        return element;
    }

    // A timeline the artwork lacks counts as not playing.
    static bool playing(FlashAnimation* artwork, int32_t index)
    {
        Timeline* timeline = artwork->getTimeline(index);
        return timeline && timeline->state == Timeline::TIMELINE_PLAYING;
    }
};

} // namespace

// The television around the dark screen, and in it the picture of the node's episode: an unlisted type leaves the
// screen empty.
TEST_F(CartoonElementTest, TheScreenShowsTheEpisodesPicture)
{
    struct Case {
        int32_t number = 0;
        Pixel middle;
    };
    for (const Case& c : {Case{1, kHelicopterPicture}, Case{2, kFirePicture}, Case{3, kCartoonScreen}}) {
        SCOPED_TRACE(c.number);
        // Each cartoon is drawn at the same spot, so the previous one must go first; its picture
        // could otherwise show in the third case, which expects a bare screen.
        root->removeAllChildren();
        CartoonElement* element = drawnInTheMiddle(cartoon(c.number));
        EXPECT_EQ(element->getPicture() != nullptr, c.number != 3);
        EXPECT_PIXEL(readPixel(32, 32), c.middle, 3);
        EXPECT_PIXEL(readPixel(32, 17), kCartoonScreen, 3) << "the screen above the picture";
        EXPECT_PIXEL(readPixel(9, 32), kCartoonScreen, 3) << "the screen beside the picture";
        EXPECT_PIXEL(readPixel(32, 51), kCartoonFrame, 3) << "the television below the screen";
        EXPECT_PIXEL(readPixel(6, 32), kCartoonFrame, 3) << "the television beside the screen";
        EXPECT_PIXEL(readPixel(1, 1), (Pixel {0, 0, 0, 0}), 0) << "nothing beyond the frame";
        EXPECT_FLOAT_EQ(element->width, 60.0f) << "as large as the idle screen's picture";
        EXPECT_FLOAT_EQ(element->height, 48.0f);
    }
}

// The screen idles in a loop; a press plays the pressed clip, the release its own and then the idle loop again,
// and the press is the node's: a cartoon not yet rewarded asks its question.
TEST_F(CartoonElementTest, TheScreenIdlesInALoopAndAPressIsTheNodes)
{
    CartoonRecorder recorder;
    // The node outlives this local recorder, so the delegate is cleared at the end of the test.
    cartoon(1)->setDelegate(&recorder);
    CartoonElement* element = drawnInTheMiddle(cartoon(1));
    FlashAnimation* artwork = element->getArtwork();
    ASSERT_NE(artwork, nullptr);
    ASSERT_NE(artwork->getChildWithName(ZString::createWithUtf8("cartoon_frame")), nullptr);
    EXPECT_EQ(artwork->getChildWithName(ZString::createWithUtf8("_sponsor_character")), nullptr) << "part 1 only";
    // After 2.5 s a one-second clip would have stopped unless it loops.
    run(element, 2.5f);
    EXPECT_TRUE(playing(artwork, CartoonElement::kIdleTimeline)) << "a one-second clip still playing";
    EXPECT_EQ(recorder.events, std::vector<std::string>{}) << "idling asks nothing";

    NX::Touch touch;
    touch.x = 32.0f;
    touch.y = 32.0f;
    ASSERT_TRUE(element->onTouchDown(touch));
    EXPECT_TRUE(playing(artwork, CartoonElement::kPressedTimeline));
    element->update(0.05f);
    element->onTouchUp(touch);
    // Half a second lets the release clip end and the idle loop take over again before the check.
    run(element, 0.5f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"question"});
    EXPECT_TRUE(playing(artwork, CartoonElement::kIdleTimeline)) << "idling again after the release";

    // Written while the same element stays on screen: the node must look at the flag at the press,
    // so the next touch asks for a replay instead of the question.
    writePrefsBool(ZString::createWithStdString(CartoonNode::rewardedKey(1)), true);
    element->onTouchDown(touch);
    element->update(0.05f);
    element->onTouchUp(touch);
    run(element, 0.5f);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"question", "replay"})) << "rewarded: a replay";
    writePrefsBool(ZString::createWithStdString(CartoonNode::rewardedKey(1)), false);
    cartoon(1)->setDelegate(nullptr);
}
