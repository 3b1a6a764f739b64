/*
 * Plays recorded level journals back through a scene and checks which events count, when the world
 * freezes for the player, and how a playback ends. The journals are either built by hand under a
 * real level's signature or taken from the recorder after a level has been played and won. They go
 * as serialized bytes to the recorder of a freshly loaded scene, and startReplay or the hint
 * power-up sets them going. The tests then advance the scene by frames, feed it touches, and read
 * the playback state and the tap hint in between.
 */
#include "LevelPlay.h"
#include "game/elements/Curtains.h"
#include "game/elements/Fruit.h"
#include "game/elements/Rope.h"
#include "game/elements/Star.h"
#include "game/scene/HintPlayback.h"
#include "game/scene/LwRecorder.h"
#include "game/widgets/FireflyTouchableHint.h"
#include "nxbuild_generated/RecordLw.pb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

struct Finished : GameSceneDelegate {
    // A count rather than a flag, so that a test can tell one reported end from two.
    int32_t replays = 0;
    void onReplayFinished() override { ++replays; }
};

RecordLw::Event event(int32_t frame, RecordLw::Event::Type type, float x = 0.0f, float y = 0.0f)
{
    RecordLw::Event e;
    e.set_frame(frame);
    e.set_type(type);
    e.set_x(x);
    e.set_y(y);
    return e;
}

// The default link of -100 means "leave the field unset". A link of -1 is still written, so a
// negative link and a missing link make two different events. The frame is fixed at 1; a caller
// that needs another one sets it afterwards.
RecordLw::Event objectEvent(RecordLw::Event::Type type, int32_t index, int32_t link = -100)
{
    RecordLw::Event e = event(1, type);
    e.set_objectindex(index);
    if (link != -100)
        e.set_linkindex(link);
    return e;
}

class HintPlaybackTest : public LevelPlayTest {
protected:
    void TearDown() override
    {
        // The delegate may point at this fixture's own member, so it is cleared before the base
        // teardown, and nothing done to the scene there can call back into it.
        scene->delegate = nullptr;
        LevelPlayTest::TearDown();
    }

    /// Loads the map and hands its recorder a journal of these events.
    void loadWithJournal(const std::string& map, const std::vector<RecordLw::Event>& events)
    {
        const std::string xml = readTextFile(kMaps / map);
        load(xml);
        RecordLw::Journal journal;
        // The signature is computed from the same text that was just loaded, so the journal names
        // exactly this level.
        journal.set_signature(GameScene::levelSignature(parseLevel(xml))->getUtf8String());
        journal.set_version(2);
        for (const RecordLw::Event& e : events)
            *journal.add_events() = e;
        const std::string bytes = journal.SerializeAsString();
        // ASSERT macros return from the function they stand in, which therefore has to return
        // void. That is why the loading helpers give no result of their own.
        ASSERT_TRUE(scene->getRecorder()->acceptJournal(bytes.data(), bytes.size()));
    }

    /// Records a solution played by `play` and loads the level again with its journal.
    void recordAndReload(const std::string& xml, const std::function<void()>& play)
    {
        load(xml);
        // Recording starts right after the load and before `play`, so that the recorded frames
        // count from the same start that the playback will have.
        scene->startRecording();
        play();
        // At most 3600 steps for the solution to finish. A lost level leaves the loop as well, so
        // it is the win count below that tells whether the recording is of any use.
        for (int32_t i = 0; i < 3600 && !scene->isLevelOver(); ++i)
            step(1);
        ASSERT_EQ(outcome.wins, 1) << "the recorded solution wins";
        // Serialized before the second load, so the playback gets only what survives the round
        // trip through bytes.
        const std::string bytes = scene->getRecorder()->getJournal().SerializeAsString();
        // The recording itself counted a win. Left at 1, it would end the callers' `outcome.wins
        // == 0` loops at once, and their win checks would pass without any playback.
        outcome = Outcome();
        load(xml);
        ASSERT_TRUE(scene->getRecorder()->acceptJournal(bytes.data(), bytes.size()));
    }

    /// Steps until the scene waits for a tap or the playback has ended; false past the limit.
    bool stepUntilHint(int32_t limit)
    {
        // The state is looked at before each step and not after the last one: with a limit of 20,
        // a hint raised by the 20th step still gives false. True can also mean that the playback
        // ended, so a caller that needs the hint should check for the wait itself.
        for (int32_t i = 0; i < limit; ++i) {
            if (scene->getPlayback()->isWaitingForTap() || scene->getPlayback()->getEndState() == HintPlayback::ENDED)
                return true;
            step(1);
        }
        return false;
    }

    Finished finished;
};

} // namespace

TEST(HintPlaybackOrder, TouchesAndSegmentsComeFirstInTheirStep)
{
    std::vector<RecordLw::Event> events = {event(5, RecordLw::Event::touchDown), event(5, RecordLw::Event::ropeCut),
                                           event(5, RecordLw::Event::cutSegment), event(4, RecordLw::Event::touchUp),
                                           event(5, RecordLw::Event::elementTouch)};
    // The frame outranks the type: touchUp of frame 4 moves from fourth place to first. Within
    // frame 5, cutSegment and elementTouch pass touchDown and ropeCut. The sort is stable, so
    // events that compare equal keep their order in the journal.
    std::stable_sort(events.begin(), events.end(), HintPlayback::eventLess);
    const RecordLw::Event::Type order[] = {RecordLw::Event::touchUp, RecordLw::Event::cutSegment,
                                           RecordLw::Event::elementTouch, RecordLw::Event::touchDown,
                                           RecordLw::Event::ropeCut};
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].type(), order[i]) << i;
}

// Journals are outside input: an event that names no object of its own kind,
// or a link the rope does not have, is dropped.
TEST_F(HintPlaybackTest, EventsNamingTheWrongObjectAreDropped)
{
    load(readTextFile(kMaps / "starter.xml"));
    LwRecorder* recorder = scene->getRecorder();
    auto* rope = static_cast<Rope*>(scene->getList(GameScene::ROPES)->objectAtIndex(0));
    auto* star = static_cast<Star*>(scene->getList(GameScene::STARS)->objectAtIndex(0));
    auto* goneStar = static_cast<Star*>(scene->getList(GameScene::STARS)->objectAtIndex(1));
    const int32_t ropeIndex = rope->recorderIndex;
    const int32_t starIndex = star->recorderIndex;
    // The index is read while the star is still registered; unregistering then leaves an empty
    // slot behind at that index.
    const int32_t goneIndex = goneStar->recorderIndex;
    recorder->unregisterObject(goneStar);
    // A rope of n bodies has n - 1 links numbered from 0, so the last one is n - 2: 10 bodies give
    // links 0 to 8.
    const int32_t lastLink = rope->getBodyCount() - 2;
    struct Case {
        const char* name = nullptr;
        RecordLw::Event event;
        bool playable;
    };
    // Cases sit on both sides of a limit: the last link is playable and the next one is not, and
    // getObjectCount() is the first index past the list. A cut with no link is refused although
    // link 0 is accepted, so a missing link must not be read as the first one.
    const Case cases[] = {
        {"a cut of the rope", objectEvent(RecordLw::Event::ropeCut, ropeIndex, 0), true},
        {"its last link", objectEvent(RecordLw::Event::ropeCut, ropeIndex, lastLink), true},
        {"past its last link", objectEvent(RecordLw::Event::ropeCut, ropeIndex, lastLink + 1), false},
        {"a negative link", objectEvent(RecordLw::Event::ropeCut, ropeIndex, -1), false},
        {"no link", objectEvent(RecordLw::Event::ropeCut, ropeIndex), false},
        {"a cut naming a star", objectEvent(RecordLw::Event::ropeCut, starIndex, 0), false},
        {"an index past the list", objectEvent(RecordLw::Event::ropeCut, recorder->getObjectCount(), 0), false},
        {"a negative index", objectEvent(RecordLw::Event::starCollected, -1), false},
        {"a star", objectEvent(RecordLw::Event::starCollected, starIndex), true},
        {"an empty slot", objectEvent(RecordLw::Event::starCollected, goneIndex), false},
        {"a star naming the rope", objectEvent(RecordLw::Event::starCollected, ropeIndex), false},
        {"a fruit naming a star", objectEvent(RecordLw::Event::fruitCollected, starIndex), false},
        {"a touch names nothing", event(1, RecordLw::Event::touchDown), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HintPlayback::isPlayable(scene, c.event), c.playable) << c.name;

    // played, the bad ones change nothing
    loadWithJournal("starter.xml", {objectEvent(RecordLw::Event::ropeCut, ropeIndex, 1000),
                                    objectEvent(RecordLw::Event::ropeCut, 999, 0),
                                    objectEvent(RecordLw::Event::fruitCollected, ropeIndex)});
    // The three events carry frame 1, so five steps go well past the moment they would have acted.
    // The rope index comes from the first load, which relies on the same map numbering its objects
    // the same way again.
    scene->startReplay();
    step(5);
    EXPECT_EQ(scene->getRopesCut(), 0);
    EXPECT_FALSE(static_cast<Rope*>(scene->getList(GameScene::ROPES)->objectAtIndex(0))->isCut());
}

// Snapshot values the world cannot take (not finite, or far beyond any level) are dropped with
// their object state when the journal is accepted; the others are kept and played.
TEST_F(HintPlaybackTest, SnapshotStatesOutOfRangeAreDropped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name = nullptr;
        // Changes one field of an otherwise valid state, so a state that is dropped can be put
        // down to that field alone.
        std::function<void(RecordLw::PhysicalState&)> spoil;
        bool kept = false;
    };
    // Being finite is not enough: a speed of -3e7 is refused for its size. A large angle is kept,
    // because a body that goes on turning adds up its angle: 640 radians is about 102 turns.
    const Case cases[] = {
        {"as recorded", [](RecordLw::PhysicalState&) {}, true},
        {"a spin that is not a number", [nan](RecordLw::PhysicalState& p) { p.set_angularvelocity(nan); }, false},
        {"an infinite place", [infinity](RecordLw::PhysicalState& p) { p.set_x(infinity); }, false},
        {"a speed beyond any level", [](RecordLw::PhysicalState& p) { p.set_linearvelocityy(-3e7f); }, false},
        {"an angle after many turns", [](RecordLw::PhysicalState& p) { p.set_angle(640.0f); }, true},
    };
    const std::string xml = readTextFile(kMaps / "starter.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(xml);
        const int32_t candyIndex = candy()->recorderIndex;
        RecordLw::Journal journal;
        journal.set_signature(GameScene::levelSignature(parseLevel(xml))->getUtf8String());
        journal.set_version(2);
        RecordLw::Snapshot* snapshot = journal.add_snapshots();
        snapshot->set_frame(2);
        RecordLw::ObjectState* state = snapshot->add_objects();
        state->set_index(candyIndex);
        RecordLw::PhysicalState* physical = state->mutable_state();
        // The snapshot puts the candy 1.0 to the right of where it stands, with no sideways speed.
        // That is well over the 0.5 tested below, so a move of that size can only come from the
        // snapshot.
        physical->set_x(candy()->body->GetPosition().x + 1.0f);
        physical->set_y(candy()->body->GetPosition().y);
        physical->set_angle(0.0f);
        physical->set_linearvelocityx(0.0f);
        physical->set_linearvelocityy(0.0f);
        physical->set_angularvelocity(0.5f);
        // Runs after the fields have been filled in, so that the spoilt value is the one that
        // stays.
        c.spoil(*physical);
        *journal.add_events() = event(200, RecordLw::Event::touchDown);
        const std::string bytes = journal.SerializeAsString();
        ASSERT_TRUE(scene->getRecorder()->acceptJournal(bytes.data(), bytes.size()));
        // Only the object state goes. The snapshot itself must remain in the journal even when it
        // is left with no objects, as it is read by its index here.
        EXPECT_EQ(scene->getRecorder()->getJournal().snapshots(0).objects_size(), c.kept ? 1 : 0);
        const float before = candy()->body->GetPosition().x;
        // The event at frame 200 is still to come during the five steps below, which keeps the
        // playback from ending for want of events before the snapshot of frame 2 is due.
        scene->startReplay();
        step(5);
        const b2Vec2 at = candy()->body->GetPosition();
        // Checked for the dropped states too: a single value that is not finite would spread
        // through the physics from step to step.
        EXPECT_TRUE(at.IsValid() && std::isfinite(candy()->body->GetAngle()));
        EXPECT_EQ(std::fabs(at.x - before) > 0.5f, c.kept) << "the snapshot moved the candy";
    }
}

// A level won by one puff: the candy on a shelf, the pump behind it, the character below the shelf's far end.
const char* const kOnePuffLevel = R"(<map><layer name="Objects">
  <rectangle id="stump" x="250" y="460" width="56" height="40" body_type="static" friction="0.8"/>
  <rectangle id="shelf" x="80" y="265" width="160" height="10" body_type="static" friction="0.3"/>
  <candy id="candy" x="90" y="245"/>
  <pump id="pump_1" x="25" y="245" angle="90"/>
  <gubbo id="gubbo" x="250" y="412"/>
</layer></map>)";

// A level won by a puff played back: the curtains close, the scene freezes at the
// recorded tap with a firefly on the pump, the player's tap there resumes it,
// and the level is won; the candy eaten, the final hint shows.
TEST_F(HintPlaybackTest, APlaybackFollowedTapByTapWinsTheLevel)
{
    // Map coordinates are doubled for touches: the pump at 25, 245 is tapped at 50, 490. The 30
    // steps before the tap put it at a later frame, so the playback has to run for a while before
    // it freezes.
    recordAndReload(kOnePuffLevel, [this] {
        step(30);
        touch(0, 50.0f, 490.0f, 0);
        touch(0, 50.0f, 490.0f, 2);
    });
    scene->delegate = &finished;
    scene->startReplay();
    EXPECT_TRUE(scene->isReplayPlaying());
    EXPECT_TRUE(scene->getCurtains()->isActive());
    ASSERT_TRUE(stepUntilHint(100));
    ASSERT_TRUE(scene->getPlayback()->isWaitingForTap());
    auto* hint = dynamic_cast<FireflyTouchableHint*>(scene->getTapHint());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->action, TouchableHint::Tap);
    // The hint need only lie near the pump, within 30 pixels, not on the exact recorded point.
    EXPECT_NEAR(hint->x, 50.0f, 30.0f);
    // frozen: neither the world nor the frame moves
    const int32_t frame = scene->getFrame();
    step(20);
    EXPECT_EQ(scene->getFrame(), frame);

    // The tap is 10 pixels off the recorded point in both directions and still counts. A touch
    // down is enough to resume; no touch up is sent.
    touch(0, 60.0f, 480.0f, 0);
    EXPECT_FALSE(scene->getPlayback()->isWaitingForTap());
    EXPECT_EQ(scene->getTapHint(), nullptr);
    for (int32_t i = 0; i < 600 && outcome.wins == 0; ++i)
        step(1);
    EXPECT_EQ(outcome.wins, 1);
    // The win is reported from within a step, so the playback gets two more to notice it and put
    // up the final hint.
    step(2);
    EXPECT_EQ(scene->getPlayback()->getEndState(), HintPlayback::ENDED);
    // The closing hint is of the same class as the others, but its action asks the player for
    // nothing.
    auto* last = dynamic_cast<FireflyTouchableHint*>(scene->getTapHint());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->action, TouchableHint::Nothing);

    scene->stopReplay();
    // The count covers the whole run: the win, the ENDED state and stopReplay together report one
    // finish.
    EXPECT_EQ(finished.replays, 1);
    EXPECT_FALSE(scene->isReplayPlaying());
}

TEST_F(HintPlaybackTest, AWrongTapStopsThePlayback)
{
    // The first event makes the scene wait at frame 5. The one at frame 200 is never reached; it
    // keeps events pending, so that the end seen here comes from the tap and not from an empty
    // journal.
    loadWithJournal("starter.xml", {event(5, RecordLw::Event::elementTouch, 300.0f, 300.0f),
                                    event(200, RecordLw::Event::touchDown, 10.0f, 10.0f)});
    scene->delegate = &finished;
    scene->startReplay();
    ASSERT_TRUE(stepUntilHint(20));
    // This point is 300 pixels across and 600 down from the hint at 300, 300, far outside it. The
    // verdict falls on the touch up, not on the touch down.
    touch(0, 600.0f, 900.0f, 0);
    EXPECT_TRUE(scene->isReplayPlaying()) << "a down outside decides nothing";
    touch(0, 600.0f, 900.0f, 2);
    EXPECT_FALSE(scene->isReplayPlaying());
    EXPECT_EQ(finished.replays, 1);
    EXPECT_EQ(scene->getTapHint(), nullptr);
    // The scene was frozen for the hint, so stopping has to bring back the normal step as well;
    // otherwise the level would stand still for the player.
    EXPECT_EQ(scene->getStep(), GameScene::FIXED_STEP);
    // the curtains slide out, then rest
    step(120);
    EXPECT_FALSE(scene->getCurtains()->isActive());
}

TEST_F(HintPlaybackTest, TheHintPowerUpModeStartsThePlaybackAndItsEndLeavesTheMode)
{
    loadWithJournal("starter.xml", {event(5, RecordLw::Event::elementTouch, 300.0f, 300.0f),
                                    event(200, RecordLw::Event::touchDown, 10.0f, 10.0f)});
    scene->delegate = &finished;
    // No startReplay here: choosing the mode starts the playback by itself, and the mode stays set
    // for as long as it plays.
    scene->setPowerUpMode(GameScene::POWER_UP_HINT, false);
    EXPECT_TRUE(scene->isReplayPlaying());
    EXPECT_TRUE(scene->isPowerUpMode(GameScene::POWER_UP_HINT));
    ASSERT_TRUE(stepUntilHint(20));
    // a wrong tap stops the playback: the scene is back to no power-up
    touch(0, 600.0f, 900.0f, 0);
    touch(0, 600.0f, 900.0f, 2);
    EXPECT_FALSE(scene->isReplayPlaying());
    EXPECT_EQ(finished.replays, 1);
    EXPECT_TRUE(scene->isPowerUpMode(GameScene::POWER_UP_NONE));
}

// Another power-up chosen while the solution plays ends the playback: the
// player's own swipe cuts again. Choosing the hint again keeps it playing.
TEST_F(HintPlaybackTest, AnotherPowerUpChosenDuringThePlaybackStopsIt)
{
    struct Case {
        const char* name;
        int32_t mode;
        bool stops;
    };
    const Case cases[] = {
        {"bomb", GameScene::POWER_UP_BOMB, true},         {"balloons", GameScene::POWER_UP_BALLOONS, true},
        {"teleport", GameScene::POWER_UP_TELEPORT, true}, {"candy rain", GameScene::POWER_UP_CANDY_RAIN, true},
        {"none", GameScene::POWER_UP_NONE, true},         {"the hint again", GameScene::POWER_UP_HINT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the count is reset for each of them. The delegate is set
        // again after each load because every case starts from a newly loaded level.
        finished = Finished();
        loadWithJournal("starter.xml", {event(5, RecordLw::Event::elementTouch, 300.0f, 300.0f),
                                        event(200, RecordLw::Event::touchDown, 10.0f, 10.0f)});
        scene->delegate = &finished;
        scene->setPowerUpMode(GameScene::POWER_UP_HINT, false);
        ASSERT_TRUE(stepUntilHint(20));
        // The mode changes while the scene waits for a tap, so stopping must also undo the freeze,
        // which the checks on the hint and the step confirm.
        scene->setPowerUpMode(c.mode, false);
        EXPECT_EQ(scene->isReplayPlaying(), !c.stops);
        EXPECT_EQ(finished.replays, c.stops ? 1 : 0);
        EXPECT_TRUE(scene->isPowerUpMode(c.mode));
        if (!c.stops) {
            // Choosing the hint again left the playback running, so it is ended by hand before the
            // next case loads its level.
            scene->stopReplay();
            continue;
        }
        EXPECT_EQ(scene->getTapHint(), nullptr);
        EXPECT_EQ(scene->getStep(), GameScene::FIXED_STEP);
        step(2);
        // From x 360 to 620 at height 200, straight across the rope. The cut would not count if
        // the scene still took the touch as an answer to the playback.
        swipe(0, 360.0f, 620.0f, 200.0f);
        EXPECT_EQ(scene->getRopesCut(), 1) << "the player's swipe counts again";
    }
}

// The starter's swipe played back: a swipe hint along the recorded segment,
// followed by a swipe through it; the recorded cut does the cutting.
TEST_F(HintPlaybackTest, ACutSegmentWaitsForASwipeThroughIt)
{
    recordAndReload(readTextFile(kMaps / "starter.xml"), [this] {
        step(10);
        swipe(0, 360.0f, 620.0f, 200.0f);
    });
    scene->startReplay();
    ASSERT_TRUE(stepUntilHint(60));
    auto* hint = dynamic_cast<FireflyTouchableHint*>(scene->getTapHint());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->action, TouchableHint::Swipe);
    // The scene freezes at the segment, before the recorded cut that follows from it has been
    // played.
    EXPECT_FALSE(static_cast<Rope*>(scene->getList(GameScene::ROPES)->objectAtIndex(0))->isCut());
    // A level stroke of 300 pixels centred on the hint. It lets the playback go on; the rope is
    // cut by the recorded event.
    swipe(0, hint->x - 150.0f, hint->x + 150.0f, hint->y);
    EXPECT_FALSE(scene->getPlayback()->isWaitingForTap());
    for (int32_t i = 0; i < 400 && outcome.wins == 0; ++i) {
        step(1);
        // each later segment of the same swipe asks again
        if (scene->getPlayback()->isWaitingForTap() && scene->getTapHint()) {
            // The hint is fetched anew for each wait, since the next segment of the swipe lies
            // elsewhere.
            TouchableHint* next = scene->getTapHint();
            swipe(0, next->x - 150.0f, next->x + 150.0f, next->y);
        }
    }
    EXPECT_EQ(outcome.wins, 1);
    // Several strokes may have gone through the rope by now, yet one cut is counted: the recorded
    // one.
    EXPECT_EQ(scene->getRopesCut(), 1);
}

TEST_F(HintPlaybackTest, ARepeatedTapNearTheLastHintShowsNoNewHint)
{
    struct Case {
        // Frames between two taps at the same place. With 30 they fall at frames 10 and 40 and
        // share one hint; with 60 they fall at 10 and 70 and the second gets its own.
        int32_t gap;
        int32_t hints;
    };
    for (const Case c : {Case{30, 1}, Case{60, 2}}) {
        SCOPED_TRACE(c.gap);
        loadWithJournal("starter.xml", {event(10, RecordLw::Event::elementTouch, 300.0f, 300.0f),
                                        event(10 + c.gap, RecordLw::Event::elementTouch, 300.0f, 300.0f),
                                        event(200, RecordLw::Event::touchDown, 10.0f, 10.0f)});
        scene->startReplay();
        int32_t hints = 0;
        // 150 steps go past the later tap, at frame 70 at most, and stop short of the last event
        // at frame 200, so the playback does not run out of events during the count.
        for (int32_t i = 0; i < 150; ++i) {
            step(1);
            if (scene->getPlayback()->isWaitingForTap()) {
                ++hints;
                // Answered in the same turn of the loop, so that one wait is not counted again on
                // the next step.
                touch(0, 300.0f, 300.0f, 0);
            }
        }
        EXPECT_EQ(hints, c.hints);
        scene->stopReplay();
    }
}

TEST_F(HintPlaybackTest, ALateStarIsDroppedAndAStarInTimeIsCollected)
{
    // This first load serves only to learn the star's index, which the events below must name.
    load(readTextFile(kMaps / "starter.xml"));
    const int32_t starIndex = static_cast<Star*>(scene->getList(GameScene::STARS)->objectAtIndex(0))->recorderIndex;
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "late" : "in time");
        RecordLw::Event star = objectEvent(RecordLw::Event::starCollected, starIndex);
        // objectEvent fixes the frame at 1, so the star's frame is set here. Started at once, the
        // playback reaches frame 20 within its 30 steps. After 25 steps without it, that frame has
        // already gone by and the star must not be given late.
        star.set_frame(20);
        loadWithJournal("starter.xml", {star, event(300, RecordLw::Event::touchDown, 10.0f, 10.0f)});
        if (late)
            step(25);
        scene->startReplay();
        step(30);
        EXPECT_EQ(scene->getStarsCollected(), late ? 0 : 1);
        scene->stopReplay();
    }
}

// While a solution plays, the candy falling through the fruit grid takes no fruit by its touch.
TEST_F(HintPlaybackTest, ThePlayedCandyTakesNoFruitByItsTouch)
{
    // The game mode lives in a shared instance that outlasts this test, so it is put back to 0 at
    // the end.
    GameState::instance()->setGameMode(1);
    const std::string xml = R"(<map><layer name="Objects"><fruit_challenge minFruits="1"/>
        <candy id="candy" x="160" y="20"/></layer></map>)";
    // The run without a playback comes first as the control: it proves that the candy does reach
    // fruit within 30 steps, without which taking none would prove nothing.
    for (const bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "playing" : "played by no one");
        load(xml);
        if (playing) {
            RecordLw::Journal journal;
            journal.set_signature(GameScene::levelSignature(parseLevel(xml))->getUtf8String());
            journal.set_version(2);
            *journal.add_events() = event(600, RecordLw::Event::touchDown, 10.0f, 10.0f);
            const std::string bytes = journal.SerializeAsString();
            ASSERT_TRUE(scene->getRecorder()->acceptJournal(bytes.data(), bytes.size()));
            scene->startReplay();
            ASSERT_TRUE(scene->isReplayPlaying());
        }
        // a fruit taken leaves the list once its burst is over
        ZArray<BaseElement>* fruits = scene->getList(GameScene::FRUITS);
        const int32_t before = fruits->nonNullCount;
        step(30);
        // Fruit already gone from the list, plus fruit collected but still bursting in it. If 40
        // were there before, 38 remain and one of those is collected, 3 were taken.
        int32_t taken = before - fruits->nonNullCount;
        for (int32_t i = 0; i < fruits->count(); ++i) {
            // The list can hold empty slots, which is why it is walked by count() and null entries
            // are passed over.
            if (auto* fruit = static_cast<Fruit*>(fruits->objectAtIndex(i)))
                taken += fruit->isCollected() ? 1 : 0;
        }
        if (playing) {
            EXPECT_EQ(taken, 0);
            scene->stopReplay();
        } else {
            EXPECT_GT(taken, 0);
        }
    }
    GameState::instance()->setGameMode(0);
}

TEST_F(HintPlaybackTest, EatingTheCandyDropsTheTouchesLeft)
{
    // The touchDown at frame 5 is played without a wait, so ten steps leave the playback running.
    // The elementTouch and the touchUp are still pending, and they are what has to be dropped.
    loadWithJournal("starter.xml", {event(5, RecordLw::Event::touchDown, 10.0f, 10.0f),
                                    event(500, RecordLw::Event::elementTouch, 300.0f, 300.0f),
                                    event(600, RecordLw::Event::touchUp, 10.0f, 10.0f)});
    scene->startReplay();
    step(10);
    EXPECT_EQ(scene->getPlayback()->getEndState(), HintPlayback::PLAYING);
    scene->dropReplayTouches();
    // The end is noticed in a step, so one is needed after the touches have gone.
    step(1);
    EXPECT_EQ(scene->getPlayback()->getEndState(), HintPlayback::ENDED);
    EXPECT_EQ(scene->getPlayback()->getPendingEventCount(), 0u);
    // a journal without events ends at once
    loadWithJournal("starter.xml", {});
    scene->startReplay();
    step(1);
    EXPECT_EQ(scene->getPlayback()->getEndState(), HintPlayback::ENDED);
}
