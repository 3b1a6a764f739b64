/*
 * Plays small levels frame by frame: a test loads a map, steps until the bodies have settled,
 * swipes or touches, then steps on and reads the scene's lists and the win and loss counts in
 * outcome. Three scales meet here: map coordinates are level units of two pixels, touches and
 * element positions are pixels, and body positions are metres of 200 pixels. A step is a sixtieth
 * of a second. The two RopeBuilding tests need no scene and check the rope arithmetic alone.
 */
#include "game/scene/GameScene.h"

#include "LevelPlay.h"
#include "SceneTestSupport.h"
#include "game/effects/Candy.h"
#include "game/elements/Gubbo.h"
#include "game/elements/Rope.h"
#include "game/elements/Star.h"
#include "game/scene/GameState.h"
#include "game/scene/GameStateDelegate.h"
#include "game/shell/MasterGameDesign.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Services.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/game/progression/missions/MissionTally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

class FirstLevelTest : public LevelPlayTest {};

} // namespace

// The starter level: the candy hangs until one swipe cuts its rope, then falls
// through the three stars into the character's open mouth and the level is won.
TEST_F(FirstLevelTest, OneSwipeCutsTheRopeAndTheCandyIsEaten)
{
    load(readTextFile(kMaps / "starter.xml"));
    ASSERT_EQ(scene->getList(GameScene::ROPES)->nonNullCount, 1);
    ASSERT_EQ(scene->getList(GameScene::STARS)->nonNullCount, 3);
    auto* gubbo = static_cast<Gubbo*>(scene->getList(GameScene::GUBBOS)->objectAtIndex(0));
    ASSERT_NE(gubbo, nullptr);
    // The rope needs time to stop swinging and stretching; a height taken at once would not be the
    // resting one the next check compares with.
    step(60);
    const float hanging = candy()->y;
    step(30);
    // falling freely it would have dropped some 250 px by now
    EXPECT_NEAR(candy()->y, hanging, 6.0f) << "the rope holds the candy";
    EXPECT_FALSE(gubbo->isMouthOpen());

    swipe(0, 360.0f, 620.0f, 200.0f);
    EXPECT_EQ(scene->getRopesCut(), 1);
    auto* rope = static_cast<Rope*>(scene->getList(GameScene::ROPES)->objectAtIndex(0));
    EXPECT_TRUE(rope->isCut());

    bool mouthOpenedNear = false;
    int32_t frames = 0;
    // The limit of 168 frames is 2.8 seconds at 60 frames a second; it also ends the loop when the
    // level is never won.
    while (outcome.wins == 0 && frames < 168) {
        step(1);
        ++frames;
        Candy* falling = candy();
        // The flag is written again on each frame with the mouth open and the candy uneaten, so it
        // ends up telling about the last such frame. The candy may already have left the scene,
        // hence the null check.
        if (falling && !falling->isEaten() && gubbo->isMouthOpen())
            mouthOpenedNear = b2Distance(b2Vec2(falling->x, falling->y), b2Vec2(gubbo->x, gubbo->y)) < 150.0f;
    }
    EXPECT_EQ(outcome.wins, 1) << "won within 2.8 s of the swipe";
    EXPECT_TRUE(mouthOpenedNear);
    EXPECT_EQ(scene->getStarsCollected(), 3);
    EXPECT_EQ(outcome.losses, 0);
    step(30);
    EXPECT_EQ(scene->getList(GameScene::CANDIES)->nonNullCount, 0) << "the eaten candy leaves the scene";
    // Half a second after the win the count must still be one: a level may not report its win
    // again on later frames.
    EXPECT_EQ(outcome.wins, 1);
}

// A candy that misses the character falls out of play: one loss, no win.
TEST_F(FirstLevelTest, ACandyThatMissesLosesOnce)
{
    // The candy hangs at x 250, which is 500 px, while the floor ends at 240 px and the character
    // sits at 80 px, so nothing is below the candy to stop it.
    load(R"(<map><layer name="Objects">
      <rectangle id="floor" x="60" y="455" width="120" height="30" body_type="static"/>
      <circle id="anchor" x="250" y="50" radius="6" body_type="static"/>
      <candy id="candy" x="250" y="120"/>
      <rope_instance body1_id="candy" body2_id="anchor" length="35"/>
      <gubbo id="gubbo" x="40" y="412"/>
    </layer></map>)");
    step(10);
    // At 180 px the swipe passes between the anchor at 100 px and the candy at about 240 px, and
    // so meets the rope.
    swipe(0, 400.0f, 600.0f, 180.0f);
    step(240);
    EXPECT_EQ(outcome.losses, 1);
    EXPECT_EQ(outcome.wins, 0);
}

// With two candies the level is won when the second one is eaten.
TEST_F(FirstLevelTest, TwoCandiesWinWithTheSecond)
{
    // Neither candy has a rope, so both fall from the first frame. The one at y 300 starts much
    // nearer to the character and arrives first.
    load(R"(<map><layer name="Objects">
      <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
      <candy id="a" x="250" y="300"/>
      <candy id="b" x="250" y="100"/>
      <gubbo id="gubbo" x="250" y="412"/>
    </layer></map>)");
    int32_t framesToFirst = 0;
    while (!candy(0) || !candy(0)->isEaten()) {
        step(1);
        // A candy that is never eaten would keep the loop running for ever; this fails the test
        // after two seconds instead.
        ASSERT_LT(++framesToFirst, 120);
    }
    EXPECT_EQ(outcome.wins, 0);
    step(120);
    EXPECT_EQ(outcome.wins, 1);
}

// The mouth opens under 150 px and shuts only beyond 170 px.
TEST_F(FirstLevelTest, MouthHysteresis)
{
    load(R"(<map><layer name="Objects">
      <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
      <gubbo id="gubbo" x="100" y="412"/>
      <candy id="candy" x="250" y="100"/>
    </layer></map>)");
    auto* gubbo = static_cast<Gubbo*>(scene->getList(GameScene::GUBBOS)->objectAtIndex(0));
    step(1);
    struct Row {
        const char* name;
        float distance;
        bool open;
    };
    // The order of the rows matters, because each starts with the mouth as the row before left it.
    // 160 px comes after a shut mouth and stays shut, while 165 px comes after an open one and
    // stays open.
    const Row rows[] = {
        {"far", 300.0f, false},        {"between, still shut", 160.0f, false}, {"near opens", 140.0f, true},
        {"between, still open", 165.0f, true}, {"beyond 170 shuts", 175.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        b2Body* body = candy()->body;
        // Box2D works in metres, so the pixel position is divided by 200. With the character at
        // 200 px, a distance of 140 puts the candy at 60 px, or 0.3 m.
        const b2Vec2 at = (1.0f / 200.0f) * b2Vec2(gubbo->x - row.distance, gubbo->y);
        body->SetTransform(at, 0.0f);
        // Without speed or gravity the candy is still at the row's distance when the step decides
        // about the mouth.
        body->SetLinearVelocity(b2Vec2_zero);
        body->SetGravityScale(0.0f);
        step(1);
        EXPECT_EQ(gubbo->isMouthOpen(), row.open);
    }
}

// Fingers 0-9 each swipe on their own; id 10 is ignored. One swipe across
// three ropes is mission event 22 on touch up; two ropes are not.
TEST_F(FirstLevelTest, SwipesPerFingerAndTheThreeRopeEvent)
{
    const char* level = R"(<map><layer name="Objects">
      <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
      <circle id="a1" x="60" y="20" radius="6" body_type="static"/>
      <circle id="a2" x="160" y="20" radius="6" body_type="static"/>
      <circle id="a3" x="260" y="20" radius="6" body_type="static"/>
      <candy id="candy" x="160" y="120"/>
      <rope_instance body1_id="candy" body2_id="a1" length="70"/>
      <rope_instance body1_id="candy" body2_id="a2" length="50"/>
      <rope_instance body1_id="candy" body2_id="a3" length="70"/>
    </layer></map>)";
    struct Row {
        const char* name;
        int32_t finger;
        float x0, x1;
        int32_t cuts;
        bool event22;
    };
    // The anchors are at 120, 320 and 520 px, so a swipe that ends at 620 crosses all three ropes
    // and one that ends at 420 stops short of the third.
    const Row rows[] = {
        {"three ropes in one swipe", 0, 20.0f, 620.0f, 3, true},
        {"two ropes", 3, 20.0f, 420.0f, 2, false},
        {"finger 9 counts", 9, 20.0f, 620.0f, 3, true},
        {"finger 10 is ignored", 10, 20.0f, 620.0f, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Loading again for each row brings back whole ropes and a cut count of zero.
        load(level);
        MissionTally tally({"cut_3_ropes"});
        step(20);
        // just below the anchors, where the three ropes are far apart
        touch(row.finger, row.x0, 80.0f, 0);
        // The last argument is the phase of the touch: 0 down, 1 moved, 2 up. This one long move
        // does all the cutting; the mission event has to wait for the finger to lift.
        touch(row.finger, row.x1, 80.0f, 1);
        EXPECT_EQ(tally.count(0), 0) << "not before touch up";
        touch(row.finger, row.x1, 80.0f, 2);
        EXPECT_EQ(scene->getRopesCut(), row.cuts);
        EXPECT_EQ(tally.count(0), row.event22 ? 1 : 0);
    }
}

// Two fingers down at once keep their own last points.
TEST_F(FirstLevelTest, TwoFingersCutTheirOwnRopes)
{
    load(R"(<map><layer name="Objects">
      <circle id="a1" x="60" y="20" radius="6" body_type="static"/>
      <circle id="a2" x="260" y="20" radius="6" body_type="static"/>
      <candy id="candy" x="160" y="120"/>
      <rope_instance body1_id="candy" body2_id="a1" length="70"/>
      <rope_instance body1_id="candy" body2_id="a2" length="70"/>
    </layer></map>)");
    step(20);
    // Drawn straight, the ropes cross this height near 160 and 480 px. If the fingers shared one
    // last point, the first move would run from 600 to 200 and the second from 200 to 440, which
    // together meet just the right-hand rope. Two cuts show that the points are kept apart.
    touch(0, 20.0f, 80.0f, 0);
    touch(1, 600.0f, 80.0f, 0);
    touch(0, 200.0f, 80.0f, 1);
    touch(1, 440.0f, 80.0f, 1);
    EXPECT_EQ(scene->getRopesCut(), 2);
    touch(0, 200.0f, 80.0f, 2);
    touch(1, 440.0f, 80.0f, 2);
}

TEST(RopeBuilding, WholeBonesThenTheRest)
{
    struct Row {
        const char* name;
        float length, bone;
        int32_t links;
        float last;
    };
    // A length of 1.05 with bones of 0.1 gives ten whole links and an eleventh of 0.05. An exact
    // multiple adds no empty link at the end, and a length of zero or less still gives one full
    // bone, so a rope always has a link to join its bodies.
    const Row rows[] = {
        {"exact multiple of the bone", 1.0f, 0.1f, 10, 0.1f},
        {"a rest after whole bones", 1.05f, 0.1f, 11, 0.05f},
        {"shorter than one bone", 0.03f, 0.1f, 1, 0.03f},
        {"length 0 still one link of a bone", 0.0f, 0.1f, 1, 0.1f},
        {"negative length", -0.4f, 0.1f, 1, 0.1f},
        {"no bone: one link of the default bone", 1.0f, 0.0f, 1, 0.1f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Rope::Links links = Rope::links(row.length, row.bone);
        EXPECT_EQ(links.count, row.links);
        EXPECT_NEAR(links.last, row.last, 1e-5f);
    }
}

TEST(RopeBuilding, ChainDampingFollowsTheEndsSpeed)
{
    struct Row {
        const char* name;
        float speed;
        float damping;
    };
    // The damping falls from 5 at rest to 5 times e to the power -1.5, about 1.12, at a speed of
    // 0.5, then drops to zero at once. The limit itself belongs to the damped side.
    const Row rows[] = {
        {"at rest", 0.0f, 5.0f},
        {"exactly 0.5 is still damped", 0.5f, 5.0f * std::exp(-1.5f)},
        {"just over 0.5 swings free", 0.5001f, 0.0f},
        {"fast", 3.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(Rope::chainDamping(row.speed), row.damping, 1e-5f);
    }
}

// Ropes a level cannot build are skipped with a log line; the level still plays.
TEST_F(FirstLevelTest, RopesWithoutTwoBodiesAreRefused)
{
    struct Row {
        const char* name;
        const char* rope;
    };
    const Row rows[] = {
        {"both ends one body", R"(<rope_instance body1_id="candy" body2_id="candy" length="25"/>)"},
        {"unknown id", R"(<rope_instance body1_id="candy" body2_id="nowhere" length="25"/>)"},
        {"missing id", R"(<rope_instance body1_id="candy" length="25"/>)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        load(std::string(R"(<map><layer name="Objects"><candy id="candy" x="160" y="120"/>)") + row.rope +
             "</layer></map>");
        EXPECT_EQ(scene->getList(GameScene::ROPES)->count(), 0);
        // The candy now has no rope; a few frames show that the scene runs on without one.
        step(10);
    }
}

// A rope of length 0 still joins its two bodies through one link.
TEST_F(FirstLevelTest, ARopeOfLengthZeroHasOneLink)
{
    load(R"(<map><layer name="Objects">
      <circle id="anchor" x="160" y="20" radius="6" body_type="static"/>
      <candy id="candy" x="160" y="120"/>
      <rope_instance body1_id="candy" body2_id="anchor" length="0"/>
    </layer></map>)");
    auto* rope = static_cast<Rope*>(scene->getList(GameScene::ROPES)->objectAtIndex(0));
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->getLinkCount(), 1);
    step(60);
    // This counts pieces, not points: a rope that has not been cut is a single piece, however few
    // links it has.
    EXPECT_EQ(rope->getPiecePoints().size(), 1u);
}

// A cut splits the chain at the crossing with a new point on each side; both
// pieces fade and the rope leaves the scene two seconds after the cut.
TEST_F(FirstLevelTest, PiecePointsAfterTheCut)
{
    load(readTextFile(kMaps / "starter.xml"));
    step(30);
    auto* rope = static_cast<Rope*>(scene->getList(GameScene::ROPES)->objectAtIndex(0));
    // The scene lets go of the rope before the last checks read it, so the test holds its own
    // reference until the release at the end.
    rope->retain();
    const auto whole = rope->getPiecePoints();
    ASSERT_EQ(whole.size(), 1u);
    // Points are the ends of links, so a chain of n links has n + 1 of them.
    EXPECT_EQ(static_cast<int32_t>(whole[0].size()), rope->getLinkCount() + 1);
    // Kept just to be compared later. The candy has been eaten by then and its body may be gone,
    // so this pointer must not be followed.
    b2Body* candyBody = candy()->body;
    swipe(0, 360.0f, 620.0f, 200.0f);
    const auto cut = rope->getPiecePoints();
    ASSERT_EQ(cut.size(), 2u);
    // Nothing is lost in the split: each piece keeps its old points and gains one at the cut, so n
    // + 1 points become n + 3.
    EXPECT_EQ(cut[0].size() + cut[1].size(), whole[0].size() + 2);
    // the two new points start together on the swipe's line
    EXPECT_NEAR(cut[0].back().y, 200.0f, 10.0f);
    EXPECT_NEAR(b2Distance(cut[0].back(), cut[1].front()), 0.0f, 1.0f);
    // 90 frames are 1.5 seconds, inside the two seconds of fading; the 40 that follow bring it to
    // about 2.2 seconds, past the end.
    step(90);
    // The checks on the rope's ends mean something only once the candy has been eaten, so the test
    // stops here if it has not.
    ASSERT_EQ(outcome.wins, 1);
    EXPECT_EQ(scene->getList(GameScene::ROPES)->nonNullCount, 1) << "still fading";
    EXPECT_NE(rope->getFirstBody(), candyBody) << "the candy's end left with the candy";
    EXPECT_NE(rope->getSecondBody(), candyBody) << "the candy's end left with the candy";
    step(40);
    EXPECT_EQ(scene->getList(GameScene::ROPES)->nonNullCount, 0) << "gone two seconds after the cut";
    EXPECT_EQ(rope->parent, nullptr) << "and its parent";
    rope->release();
}

// The three stars of the starter level play the three catch sounds in order.
TEST_F(FirstLevelTest, StarsPlayTheCatchSoundsInOrder)
{
    auto* sounds = new PlayedSounds();
    sounds->init();
    // The recorder is reference counted, so the shared pointer gives up its reference with release
    // instead of deleting the object. It has to be in place before the level plays its first
    // sound.
    NX3::Services::instance()->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
    load(readTextFile(kMaps / "starter.xml"));
    step(30);
    swipe(0, 360.0f, 620.0f, 200.0f);
    step(150);
    const std::vector<int64_t> catches = {SND_GAMEOBJECT_STAR_CATCH_01, SND_GAMEOBJECT_STAR_CATCH_02,
                                          SND_GAMEOBJECT_STAR_CATCH_03};
    std::vector<int64_t> starSounds;
    for (int64_t sound : sounds->played) {
        if (std::find(catches.begin(), catches.end(), sound) != catches.end())
            starSounds.push_back(sound);
    }
    // Comparing the whole list checks the order and also that no catch sound is missing or played
    // twice; other sounds were filtered out above.
    EXPECT_EQ(starSounds, catches);
    // The scene goes while the recorder is still the sound service. Clearing the service then
    // drops the recorder, so sounds must not be used after that, and later tests do not inherit
    // it.
    scene->unload();
    NX3::Services::instance()->set<SoundMgr>(nullptr);
}
