/*
 * Follows a level's replay journal from recording through naming and upload to being taken back at
 * the next load. The tests on LwRecorder alone feed it counted objects or hand-built journals; the
 * ReplayTest ones play maps in a scene, with an editor fixture that collects uploads and serves
 * journals. A journal is accepted by its signature and version, so a test that wants one loaded
 * has to serve it before the map is loaded.
 */
#include "ReplayFixture.h"
#include "game/elements/Fruit.h"
#include "game/elements/Rope.h"
#include "game/elements/Star.h"
#include "game/scene/RecordableObject.h"
#include "game/scene/GameState.h"
#include "nxkit/ui/Popup.h"

#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// What the recorder keeps of a journal it is handed.
std::string journalBytes(const std::string& signature, int32_t version)
{
    RecordLw::Journal journal;
    journal.set_signature(signature);
    journal.set_version(version);
    RecordLw::Event* event = journal.add_events();
    event->set_frame(1);
    event->set_type(RecordLw::Event::touchDown);
    return journal.SerializeAsString();
}

// Computed from the map file as it stands, so editing a map needs no new constant in these tests.
std::string signatureOf(const std::string& map)
{
    return GameScene::levelSignature(parseLevel(readTextFile(kMaps / map)))->getUtf8String();
}

int32_t countEvents(const RecordLw::Journal& journal, RecordLw::Event::Type type)
{
    int32_t n = 0;
    for (const RecordLw::Event& event : journal.events())
        n += event.type() == type ? 1 : 0;
    return n;
}

// Reports a change as the test sets it and counts how often it is saved. The frame given to
// hasChangedSince is ignored, so the answer stays the same at every step.
struct Counting : RecordableObject {
    bool changed = false;
    int32_t saved = 0;
    bool isRecordable() override { return true; }
    bool hasChangedSince(int32_t) override { return changed; }
    void saveState(RecordLw::ObjectState*, int32_t) override { ++saved; }
    void loadState(const RecordLw::ObjectState&) override {}
};

} // namespace

TEST(LwRecorderFiles, NamesFollowTheGameMode)
{
    struct Case {
        int32_t mode;
        const char* path;
    };
    // The mode adds a part before .rep.lw: none for 0, .fruit_challenge for 1, .challenge for 2.
    // Mode 7 has no part of its own and gets the same name as mode 0.
    const Case cases[] = {{0, "replays/lightweight/starter.xml.rep.lw"},
                          {1, "replays/lightweight/starter.xml.fruit_challenge.rep.lw"},
                          {2, "replays/lightweight/starter.xml.challenge.rep.lw"},
                          {7, "replays/lightweight/starter.xml.rep.lw"}};
    for (const Case& c : cases)
        EXPECT_EQ(LwRecorder::replayBundlePath("starter.xml", c.mode), c.path) << c.mode;
}

TEST(LwRecorderSnapshots, SavedWhenChangedOrEveryStep)
{
    // Both policies take the same steps: true saves each object at every step, false only an
    // object that reports a change.
    for (const bool everyStep : {false, true}) {
        SCOPED_TRACE(everyStep ? "every step" : "on change");
        LwRecorder* recorder = LwRecorder::create(nullptr);
        Counting still;
        Counting moving;
        moving.changed = true;
        recorder->registerObject(&still);
        recorder->registerObject(&moving);
        recorder->startRecording(everyStep);
        for (int32_t i = 0; i < 3; ++i)
            recorder->update(GameScene::FIXED_STEP);
        EXPECT_EQ(moving.saved, 3);
        EXPECT_EQ(still.saved, everyStep ? 3 : 0);
        ASSERT_EQ(recorder->getJournal().snapshots_size(), 3);
        EXPECT_EQ(recorder->getJournal().snapshots(0).frame(), 1) << "the first step is 1";
        // Registration order gives still index 0 and moving index 1. On change the unchanged
        // object is left out of the snapshot altogether, so the first entry is moving.
        EXPECT_EQ(recorder->getJournal().snapshots(2).objects(0).index(), everyStep ? 0 : 1);
        // a full snapshot takes the still one too, once
        recorder->requestFullSnapshot();
        recorder->update(GameScene::FIXED_STEP);
        recorder->update(GameScene::FIXED_STEP);
        // Every step: 3 saves and 2 more make 5. On change: 0 and 1 for the full snapshot; the
        // second update adds none, as the request lasts one step.
        EXPECT_EQ(still.saved, everyStep ? 5 : 1);
    }
}

TEST(LwRecorderJournals, OnlyThisLevelsVersionTwoIsAccepted)
{
    ZString* signature = ZString::createWithUtf8("0123456789abcdef0123456789abcdef");
    struct Case {
        const char* name;
        std::string bytes;
        bool loaded;
        const char* line;
    };
    const std::string good = journalBytes("0123456789abcdef0123456789abcdef", 2);
    const char* const otherVersion = "The hint journal was recorded for another version of the level; no hints";
    // The size in the message is the size handed in: the garbage is two escaped bytes, a space and
    // seven letters, so 10. The cut short case leaves the size out, as it depends on the
    // serialized form.
    const Case cases[] = {
        {"this level, version 2", good, true, nullptr},
        {"version 1", journalBytes("0123456789abcdef0123456789abcdef", 1), false, otherVersion},
        {"another level", journalBytes("fedcba9876543210fedcba9876543210", 2), false, otherVersion},
        {"not a journal", "\x0a\xff garbage", false, "The hint journal of 10 bytes is damaged, cut short or larger than 4194304 bytes; no hints"},
        {"cut short", good.substr(0, good.size() - 2), false, "is damaged, cut short or larger than 4194304 bytes; no hints"},
        {"empty", "", false, "The hint journal of 0 bytes is damaged, cut short or larger than 4194304 bytes; no hints"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LwRecorder* recorder = LwRecorder::create(nullptr, signature);
        RecordingLogObserver log;
        EXPECT_EQ(recorder->acceptJournal(c.bytes.data(), c.bytes.size()), c.loaded);
        EXPECT_EQ(recorder->isReplayLoaded(), c.loaded);
        EXPECT_EQ(recorder->isReplayRefused(), !c.loaded);
        // For the accepted journal the search falls back to "hint journal", and the comparison
        // then demands that no such text was logged.
        EXPECT_EQ(c.line != nullptr, log.contains(c.line ? c.line : "hint journal"));
        EXPECT_EQ(recorder->copyEvents().size(), c.loaded ? 1u : 0u) << "a refused journal leaves nothing";
    }
}

// States the world cannot take leave their snapshot with one line; the others stay, in their order.
TEST(LwRecorderJournals, UnusableStatesAreDroppedAndTheRestKeepTheirOrder)
{
    // Finite, so it is refused for its size alone. NaN needs its own case because every ordered
    // comparison with it is false.
    const float huge = 1e7f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RecordLw::Journal journal;
    journal.set_signature("");
    journal.set_version(LwRecorder::JOURNAL_VERSION);
    RecordLw::Snapshot* snapshot = journal.add_snapshots();
    snapshot->set_frame(1);
    // Each bad state has one bad value: x too large in 1, too far negative in 4, and a part's y in
    // 2, whose own x is fine. Three go; 0, 3 and 5 stay.
    const struct {
        int32_t index;
        float x;
        float part;
    } states[] = {{0, 1.0f, 0.0f}, {1, huge, 0.0f}, {2, 2.0f, nan}, {3, 3.0f, 4.0f}, {4, -huge, 0.0f}, {5, 5.0f, 0.0f}};
    for (const auto& state : states) {
        RecordLw::ObjectState* object = snapshot->add_objects();
        object->set_index(state.index);
        object->mutable_state()->set_x(state.x);
        object->add_parts()->set_y(state.part);
    }
    const std::string bytes = journal.SerializeAsString();
    LwRecorder* recorder = LwRecorder::create(nullptr);
    RecordingLogObserver log;
    ASSERT_TRUE(recorder->acceptJournal(bytes.data(), bytes.size()));
    std::vector<int32_t> kept;
    for (const RecordLw::ObjectState& object : recorder->getJournal().snapshots(0).objects())
        kept.push_back(object.index());
    EXPECT_EQ(kept, (std::vector<int32_t>{0, 3, 5}));
    EXPECT_TRUE(log.contains("3 object states of the journal dropped: values out of range"));
}

// The pump level's solution, a puff and a cut, recorded with the developer
// switch on: the won level's journal goes to the editor, and the level loaded
// again takes it by its signature.
TEST_F(ReplayTest, ARecordedSolutionIsUploadedAndAcceptedByItsLevel)
{
    loadMap("gadget_pump.xml");
    EXPECT_FALSE(scene->isReplayLoaded());
    EXPECT_EQ(scene->getReplayAvailability(), (std::map<int32_t, bool>{{0, false}, {1, false}, {2, false}}));
    scene->startRecording();
    step(30);
    // The last argument is the phase: 0 puts the finger down, 1 moves it, 2 lifts it. The first
    // pair taps the pump; the run from x 240 to 150 is the swipe that cuts.
    touch(0, 120.0f, 400.0f, 0);
    touch(0, 120.0f, 400.0f, 2);
    step(7);
    touch(0, 240.0f, 330.0f, 0);
    touch(0, 200.0f, 330.0f, 1);
    touch(0, 160.0f, 330.0f, 1);
    touch(0, 150.0f, 330.0f, 2);
    playUntilOver(600);
    ASSERT_EQ(outcome.wins, 1);

    const std::vector<std::string> uploads = editor.uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_NE(uploads[0].find("name=\"replay\";filename=\"gadget_pump.xml.rep.lw\""), std::string::npos);
    RecordLw::Journal journal;
    const std::string bytes = EditorFixture::uploadedBytes(uploads[0]);
    ASSERT_TRUE(journal.ParseFromString(bytes));
    EXPECT_EQ(journal.signature(), signatureOf("gadget_pump.xml"));
    EXPECT_EQ(journal.version(), 2);
    // the puff on the pump, and the downs of the puff and the swipe
    EXPECT_EQ(countEvents(journal, RecordLw::Event::elementTouch), 1);
    EXPECT_EQ(countEvents(journal, RecordLw::Event::touchDown), 2);
    EXPECT_GT(journal.snapshots_size(), 0);

    // The uploaded bytes go back unchanged, and before the load, because the scene asks for its
    // journal while loading.
    editor.serveJournal("gadget_pump.xml.rep.lw", bytes);
    loadMap("gadget_pump.xml");
    EXPECT_TRUE(scene->isReplayLoaded());
    // another level does not take it, though it asks for a file of its own name
    editor.serveJournal("starter.xml.rep.lw", bytes);
    loadMap("starter.xml");
    EXPECT_FALSE(scene->isReplayLoaded());
    EXPECT_EQ(scene->getRecorder()->getJournal().events_size(), 0);
}

TEST_F(ReplayTest, ALossUploadsNothingAndSignsNothing)
{
    loadMap("miss.xml");
    scene->startRecording();
    step(30);
    swipe(0, 100.0f, 600.0f, 200.0f);
    playUntilOver(900);
    ASSERT_EQ(outcome.losses, 1);
    EXPECT_TRUE(editor.uploads().empty());
    // Acceptance rests on the signature and the version, so a journal left without them cannot
    // pass for a solution of the level.
    EXPECT_FALSE(scene->getRecorder()->getJournal().has_signature());
    EXPECT_FALSE(scene->getRecorder()->getJournal().has_version());
}

// A swipe's segment is written before the cut it caused; a cut nothing wrote
// yet (the very end of a level) still reaches the journal when it finishes.
TEST_F(ReplayTest, RopeCutsFollowTheirSegmentAndTheLastOneIsKept)
{
    loadMap("starter.xml");
    LwRecorder* recorder = scene->getRecorder();
    auto* rope = static_cast<Rope*>(scene->getList(GameScene::ROPES)->objectAtIndex(0));
    scene->startRecording();
    step(10);
    swipe(0, 360.0f, 620.0f, 200.0f);
    // A reference to the recorder's own journal, so the later counts include events added after
    // this line.
    const RecordLw::Journal& journal = recorder->getJournal();
    ASSERT_EQ(countEvents(journal, RecordLw::Event::ropeCut), 1);
    for (int32_t i = 0; i < journal.events_size(); ++i) {
        if (journal.events(i).type() != RecordLw::Event::ropeCut)
            continue;
        ASSERT_GT(i, 0);
        EXPECT_EQ(journal.events(i - 1).type(), RecordLw::Event::cutSegment);
        EXPECT_EQ(journal.events(i).objectindex(), rope->recorderIndex);
    }

    // Called directly, with no swipe around it, so no segment or touch comes along to write the
    // cut. finishRecording writes it, taking the count from 1 to 2 with link index 2 last.
    recorder->recordRopeCut(rope, 2, 10.0f, 20.0f);
    EXPECT_EQ(countEvents(journal, RecordLw::Event::ropeCut), 1) << "it waits for a segment or touch";
    recorder->finishRecording(false);
    ASSERT_EQ(countEvents(journal, RecordLw::Event::ropeCut), 2);
    EXPECT_EQ(journal.events(journal.events_size() - 1).linkindex(), 2);
}

TEST_F(ReplayTest, AStarCollectedAfterItWasUnregisteredMakesNoEvent)
{
    loadMap("starter.xml");
    LwRecorder* recorder = scene->getRecorder();
    scene->startRecording();
    auto* star = static_cast<Star*>(scene->getList(GameScene::STARS)->objectAtIndex(0));
    ASSERT_NE(star, nullptr);
    // Only the recorder forgets the star; the scene's list keeps it, so the next star is still at
    // 1. That one does make an event, which ties the missing event to the unregistering.
    recorder->unregisterObject(star);
    recorder->recordStarCollected(star);
    EXPECT_EQ(countEvents(recorder->getJournal(), RecordLw::Event::starCollected), 0);
    auto* other = static_cast<Star*>(scene->getList(GameScene::STARS)->objectAtIndex(1));
    recorder->recordStarCollected(other);
    EXPECT_EQ(countEvents(recorder->getJournal(), RecordLw::Event::starCollected), 1);
}

// The fruit of a fruit challenge are recorded after the level's other objects, so that a replay can collect the
// one its event names.
TEST_F(ReplayTest, AFruitCollectedInTheFruitChallengeIsRecordedUnderItsOwnIndex)
{
    struct FruitMode {
        // The game mode is shared state: the destructor puts it back to 0 even when an ASSERT
        // leaves the test early. It must be set before loadMap for the level to get its fruit.
        FruitMode() { GameState::instance()->setGameMode(1); }
        ~FruitMode() { GameState::instance()->setGameMode(0); }
    } mode;
    loadMap("fruit_challenge.xml");
    LwRecorder* recorder = scene->getRecorder();
    scene->startRecording();
    ZArray<BaseElement>* fruits = scene->getList(GameScene::FRUITS);
    ASSERT_GT(fruits->nonNullCount, 0);
    auto* fruit = static_cast<Fruit*>(fruits->objectAtIndex(fruits->lastIndex));
    ASSERT_NE(fruit, nullptr);
    recorder->recordFruitCollected(fruit);
    const RecordLw::Journal& journal = recorder->getJournal();
    ASSERT_EQ(countEvents(journal, RecordLw::Event::fruitCollected), 1);
    const int32_t index = journal.events(journal.events_size() - 1).objectindex();
    // The index in the event has to lead back to this very fruit. The cast compares it as the
    // RecordableObject the recorder knows.
    EXPECT_EQ(recorder->objectAtIndex(index), static_cast<RecordableObject*>(fruit));
    auto* star = static_cast<Star*>(scene->getList(GameScene::STARS)->objectAtIndex(0));
    ASSERT_NE(star, nullptr);
    EXPECT_LT(star->recorderIndex, index) << "the stars keep their places before the fruit";
}

// A level with a journal already asks before it overwrites it; yes uploads.
TEST_F(ReplayTest, AnExistingReplayIsOverwrittenOnlyOnYes)
{
    // Signed for this map, so the load accepts it; a loaded journal is what makes finishRecording
    // ask first.
    editor.serveJournal("starter.xml.rep.lw", journalBytes(signatureOf("starter.xml"), 2));
    loadMap("starter.xml");
    ASSERT_TRUE(scene->isReplayLoaded());
    LwRecorder* recorder = scene->getRecorder();
    scene->startRecording();
    recorder->finishRecording(true);
    ASSERT_NE(recorder->getOpenQuestion(), nullptr);
    EXPECT_TRUE(editor.uploads().empty());
    // Button 2 is the no, and nothing is uploaded. A second recording brings up a new question,
    // and button 1, the yes, gives the single upload.
    recorder->popupCustomButtonPressed(recorder->getOpenQuestion(), 2);
    EXPECT_TRUE(editor.uploads().empty());
    scene->startRecording();
    recorder->finishRecording(true);
    recorder->popupCustomButtonPressed(recorder->getOpenQuestion(), 1);
    EXPECT_EQ(editor.uploads().size(), 1u);
}

// A download still running, or the question still open, when the scene goes
// never reaches the recorder.
TEST_F(ReplayTest, TheSceneGoesWithADownloadPendingOrTheQuestionOpen)
{
    editor.server.route("/editor/mok2/replays/lightweight/starter.xml.rep.lw",
                        {TestHttpServer::response(200, journalBytes(signatureOf("starter.xml"), 2))});
    // The journal is requested under this name, so it is set before load. The answers must still
    // be outstanding when the scene is released.
    scene->mapName = "starter.xml";
    load(readTextFile(kMaps / "starter.xml"));
    ASSERT_GT(scene->getRecorder()->getPendingDownloads(), 0);
    scene->release();
    scene = nullptr;
    // Objects may still wait in the pool after the release; draining it lets them go before the
    // answers arrive.
    ZAutoreleasePool::drain();
    // the three answers (one a journal) arrive with no recorder to take them
    for (int32_t i = 0; i < 3; ++i)
        editor.threads->runOneTask(true);

    scene = GameScene::create();
    scene->retain();
    loadMap("starter.xml");
    ASSERT_TRUE(scene->isReplayLoaded());
    scene->startRecording();
    scene->getRecorder()->finishRecording(true);
    Popup* question = scene->getRecorder()->getOpenQuestion();
    ASSERT_NE(question, nullptr);
    // Keeps the popup alive after its scene, so that its delegate can still be read; the last line
    // balances this.
    question->retain();
    scene->release();
    scene = GameScene::create();
    scene->retain();
    ZAutoreleasePool::drain();
    // With no delegate, a late button press has no destroyed recorder to call.
    EXPECT_EQ(question->delegate, nullptr);
    question->release();
}
