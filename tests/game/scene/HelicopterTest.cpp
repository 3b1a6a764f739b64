#include "LevelPlay.h"
#include "game/elements/Booka.h"
#include "game/elements/GeneralPolygon.h"
#include "game/elements/Gubbo.h"
#include "game/elements/Helicopter.h"
#include "game/elements/LoopingSounds.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LwRecorder.h"
#include "nxbuild_generated/RecordLw.pb.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Services.h"
#include "nxkit/ui/Image.h"

#include <algorithm>
#include <memory>

namespace {

// Walls and floor; a level adds its gadgets after them.
const char* const kHelicopterRoom = R"(<map><layer name="Objects">
  <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
  <rectangle id="left_wall" x="-5" y="240" width="10" height="480" body_type="static"/>
  <rectangle id="right_wall" x="325" y="240" width="10" height="480" body_type="static"/>)";

// A still helicopter at (320, 200) px; the candy's top touches its cabin from the start.
const char* const kHeliOverCandy = R"(<helicopter id="heli" x="160" y="100"/><candy id="candy" x="160" y="130"/>)";

// Counts every sound started, looped or not.
class CountedSounds : public SoundMgr {
public:
    void play(int64_t number, int32_t loops) override { started.push_back({number, loops}); }
    void play(int64_t number) override { started.push_back({number, 0}); }
    int32_t count(int64_t number, bool looping) const
    {
        return static_cast<int32_t>(std::count_if(started.begin(), started.end(), [&](const auto& s) {
            return s.first == number && (s.second == -1) == looping;
        }));
    }
    std::vector<std::pair<int64_t, int32_t>> started;
};

class HelicopterTest : public LevelPlayTest {
protected:
    void SetUp() override
    {
        LevelPlayTest::SetUp();
        sounds = new CountedSounds();
        sounds->init();
        NX3::Services::instance()->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
        catchesBefore = acCatch10()->getPending();
    }

    void loadRoom(const std::string& objects) { load(std::string(kHelicopterRoom) + objects + "</layer></map>"); }

    Helicopter* heli(int32_t i = 0) const
    {
        return static_cast<Helicopter*>(scene->getList(GameScene::HELICOPTERS)->objectAtIndex(i));
    }

    SingleBodyObject* byId(const char* id) const
    {
        return static_cast<SingleBodyObject*>(scene->findObjectById(ZString::createWithCString(id)));
    }

    b2Vec2 pixels(const b2Body* body) const { return kPixelsPerMetre * body->GetPosition(); }

    void tap(float x, float y)
    {
        touch(0, x, y, 0);
        touch(0, x, y, 2);
    }

    // Steps until the load hangs on the hinge, at most two seconds.
    void stepUntilCarried(Helicopter* h)
    {
        for (int32_t i = 0; i < 120 && h->getState() != Helicopter::CARRYING; ++i)
            step(1);
        ASSERT_EQ(h->getState(), Helicopter::CARRYING);
    }

    // A helicopter carrying the candy over the character, which is then put into the cabin's right end, clear
    // of the hanging candy.
    Gubbo* characterIntoTheCarryingCabin(Helicopter*& h)
    {
        std::string objects = kHeliOverCandy;
        objects += R"(<gubbo id="gubbo" x="280" y="412"/>)";
        loadRoom(objects);
        h = heli();
        stepUntilCarried(h);
        auto* character = static_cast<Gubbo*>(byId("gubbo"));
        character->body->SetTransform(h->body->GetPosition() + b2Vec2(0.5f, 0.0f), 0.0f);
        step(1);
        return character;
    }

    int32_t catchAchievements() const
    {
        return acCatch10()->getPending() - catchesBefore;
    }

    int32_t catchesBefore = 0;

    CountedSounds* sounds = nullptr;
};

} // namespace

TEST_F(HelicopterTest, ACatchBeforeTheFirstUpdateEndsCarriesAtOnceWithoutSoundOrAchievement)
{
    loadRoom(kHeliOverCandy);
    Helicopter* h = heli();
    step(1);
    EXPECT_EQ(h->getState(), Helicopter::PULLING);
    EXPECT_EQ(h->getClip(), Helicopter::CLIP_CARRYING) << "no pick-up clip";
    EXPECT_EQ(sounds->count(SND_CHARACTER_HELICOPTER_THROW_CATCH_01, false) +
                  sounds->count(SND_CHARACTER_HELICOPTER_THROW_CATCH_02, false),
              0);
    EXPECT_TRUE(candy()->isCarried);
    EXPECT_EQ(candy()->carrier, h);
    EXPECT_TRUE(h->isLoadCandy());
    stepUntilCarried(h);
    ASSERT_NE(h->getJoint(), nullptr);
    // the candy hangs under the cabin, held up by the hinge
    step(60);
    EXPECT_NEAR(pixels(candy()->body).x, 320.0f, 2.0f);
    EXPECT_GT(pixels(candy()->body).y, 230.0f);
    EXPECT_LT(pixels(candy()->body).y, 320.0f);
    EXPECT_EQ(catchAchievements(), 0);
}

TEST_F(HelicopterTest, ACatchInPlayPlaysThePickUpAndTheCarryingLoop)
{
    // the candy falls onto the helicopter from above
    loadRoom(R"(<helicopter id="heli" x="160" y="200"/><candy id="candy" x="160" y="120"/>)");
    Helicopter* h = heli();
    for (int32_t i = 0; i < 120 && h->getState() == Helicopter::FREE; ++i)
        step(1);
    ASSERT_EQ(h->getState(), Helicopter::PULLING);
    EXPECT_EQ(h->getClip(), Helicopter::CLIP_PICK_UP);
    EXPECT_EQ(sounds->count(SND_CHARACTER_HELICOPTER_THROW_CATCH_01, false) +
                  sounds->count(SND_CHARACTER_HELICOPTER_THROW_CATCH_02, false),
              1);
    stepUntilCarried(h);
}

TEST_F(HelicopterTest, ATapCloserThan93PixelsToItOr60ToItsLoadLetsGo)
{
    struct Row {
        const char* name;
        // the tap, relative to the helicopter's centre or to the load's
        bool fromLoad;
        float dx, dy;
        bool releases;
    };
    const Row rows[] = {
        {"92 px right of the helicopter", false, 92.0f, 0.0f, true},
        {"93 px right of the helicopter", false, 93.0f, 0.0f, false},
        {"59 px under the load, beyond 93 px of the helicopter", true, 0.0f, 59.0f, true},
        {"61 px under the load", true, 0.0f, 61.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loadRoom(kHeliOverCandy);
        Helicopter* h = heli();
        stepUntilCarried(h);
        const b2Vec2 from = pixels(row.fromLoad ? candy()->body : h->body);
        if (row.fromLoad) {
            ASSERT_GE(b2Distance(from + b2Vec2(row.dx, row.dy), pixels(h->body)), 93.0f);
        }
        GameState::instance()->currentChallenge().usedElements = 0;
        tap(from.x + row.dx, from.y + row.dy);
        EXPECT_EQ(h->getLoad() == nullptr, row.releases);
        EXPECT_EQ(candy()->isCarried, !row.releases);
        EXPECT_EQ((GameState::instance()->currentChallenge().usedElements & LevelChallenge::HELICOPTER) != 0,
                  row.releases);
        if (!row.releases)
            continue;
        EXPECT_EQ(h->getState(), Helicopter::FREE);
        EXPECT_EQ(h->getClip(), Helicopter::CLIP_RELEASE);
        // the hinge goes at the next update, and the candy falls
        EXPECT_EQ(candy()->body->GetJointList() != nullptr, true);
        step(1);
        EXPECT_EQ(candy()->body->GetJointList(), nullptr);
        EXPECT_FLOAT_EQ(candy()->body->GetAngularDamping(), 0.2f) << "the design's damping is back";
    }
}

TEST_F(HelicopterTest, NothingIsCaughtForHalfASecondAfterARelease)
{
    loadRoom(kHeliOverCandy);
    Helicopter* h = heli();
    stepUntilCarried(h);
    const b2Vec2 inside = h->body->GetPosition() + b2Vec2(0.0f, 0.25f);
    tap(pixels(h->body).x, pixels(h->body).y);
    // let the candy fall clear, then put it back into the cabin before the cool-down is over
    step(12);
    ASSERT_GT(h->getCatchCooldown(), 0.0f);
    candy()->body->SetTransform(inside, 0.0f);
    candy()->body->SetLinearVelocity(b2Vec2_zero);
    step(1);
    EXPECT_EQ(h->getLoad(), nullptr) << "still cooling down";
    step(18);
    ASSERT_LE(h->getCatchCooldown(), 0.0f);
    candy()->body->SetTransform(inside + b2Vec2(0.0f, 2.0f), 0.0f);
    step(1);
    candy()->body->SetTransform(inside, 0.0f);
    candy()->body->SetLinearVelocity(b2Vec2_zero);
    step(1);
    EXPECT_EQ(h->getLoad(), static_cast<HelicopterDelegate*>(candy()));
}

TEST_F(HelicopterTest, TheCharacterTakesTheCandysPlaceAndTheCandyFalls)
{
    Helicopter* h = nullptr;
    Gubbo* character = characterIntoTheCarryingCabin(h);
    EXPECT_EQ(h->getLoad(), static_cast<HelicopterDelegate*>(character));
    EXPECT_TRUE(h->keepsUpright());
    EXPECT_FALSE(h->isLoadCandy());
    EXPECT_FALSE(candy()->isCarried);
    EXPECT_FLOAT_EQ(candy()->body->GetAngularDamping(), 0.2f);
    EXPECT_TRUE(character->isCarried);
    EXPECT_EQ(h->getState(), Helicopter::PULLING);
    EXPECT_EQ(catchAchievements(), 1);
    step(1);
    EXPECT_EQ(candy()->body->GetJointList(), nullptr) << "the candy's hinge went";
}

// A helicopter is not among the elements a level names by id: a rope naming one is not built, and the candy falls.
TEST_F(HelicopterTest, ARopeNamingAHelicopterIsNotTiedToIt)
{
    loadRoom(R"(<helicopter id="heli" x="60" y="60"/><candy id="candy" x="160" y="100"/>
      <rope_instance body1_id="heli" body2_id="candy" length="60"/>)");
    EXPECT_EQ(scene->findObjectById(ZString::createWithCString("heli")), nullptr);
    EXPECT_EQ(scene->getList(GameScene::ROPES)->nonNullCount, 0);
    step(120);
    // resting on the floor, whose top is at 880 px: far below the 360 px a rope from the helicopter allows
    EXPECT_GT(pixels(candy()->body).y, 800.0f);
}

TEST_F(HelicopterTest, TwoHelicoptersStartOnePropellerLoop)
{
    ASSERT_EQ(Helicopter::getHelicopterCount(), 0);
    loadRoom(R"(<helicopter id="a" x="80" y="100"/><helicopter id="b" x="240" y="100"/>)");
    EXPECT_EQ(Helicopter::getHelicopterCount(), 2);
    EXPECT_EQ(sounds->count(SND_CHARACTER_HELICOPTER_IDLE, true), 1);
    EXPECT_TRUE(LoopingSounds::instance()->getSounds().count(SND_CHARACTER_HELICOPTER_IDLE));
}

// The hinge of a carried wheel goes with its body; nothing may reach the freed joint or body afterwards.
TEST_F(HelicopterTest, ACarriedWheelThatGoesLeavesTheHelicopterFree)
{
    const char* const wheel = R"(<helicopter id="heli" x="160" y="100"/>
        <circle id="wheel" x="160" y="130" radius="15" body_type="dynamic" density="1"/>)";
    struct Row {
        const char* name;
        bool byScene;
    };
    for (const Row& row : {Row{"removed by the scene", true}, Row{"its body destroyed", false}}) {
        SCOPED_TRACE(row.name);
        loadRoom(wheel);
        Helicopter* h = heli();
        auto* ball = static_cast<GeneralPolygon*>(byId("wheel"));
        stepUntilCarried(h);
        EXPECT_FLOAT_EQ(ball->getHelicopterOffset().y, -0.17f);
        if (row.byScene) {
            scene->scheduleRemoval(ball);
        } else {
            ball->destroyBody();
            EXPECT_EQ(h->getJoint(), nullptr);
            EXPECT_EQ(h->getLoad(), nullptr);
        }
        step(3);
        EXPECT_EQ(h->getState(), Helicopter::FREE);
        EXPECT_EQ(h->getLoad(), nullptr);
        EXPECT_EQ(h->getLoadBody(), nullptr);
        EXPECT_EQ(h->getJoint(), nullptr);
        tap(pixels(h->body).x, pixels(h->body).y);
    }
}

TEST_F(HelicopterTest, OnAClosedStartOnContactPathItHoversUntilItsFirstCatch)
{
    loadRoom(R"(<helicopter id="heli" x="160" y="100" path="60,0,60,60,0,60" cyclePath="true" startOnContact="true"
                 speed="1"/><candy id="candy" x="160" y="20"/>)");
    Helicopter* h = heli();
    const b2Vec2 start = pixels(h->body);
    EXPECT_EQ(h->motion, MovableBodyObject::STILL);
    EXPECT_EQ(h->pendingMotion, MovableBodyObject::LOOP);
    EXPECT_GT(h->pathDots->count(), 0);
    for (int32_t i = 0; i < 120 && h->getState() != Helicopter::PULLING; ++i) {
        step(1);
        EXPECT_LT(b2Distance(pixels(h->body), start), 0.01f) << "hovers before the catch";
    }
    ASSERT_EQ(h->getState(), Helicopter::PULLING);
    step(60);
    EXPECT_EQ(h->motion, MovableBodyObject::LOOP);
    EXPECT_GT(b2Distance(pixels(h->body), start), 20.0f) << "circles its path with the candy";
}

// The path drives it: a replay keeps only its place, never an angle or velocities, even in a full snapshot.
TEST_F(HelicopterTest, ItsSnapshotsHoldOnlyItsPlace)
{
    loadRoom(R"(<helicopter id="heli" x="160" y="100" path="100,0" speed="1"/>)");
    step(30);
    Helicopter* h = heli();
    h->body->SetTransform(h->body->GetPosition(), 0.5f);
    scene->getRecorder()->requestFullSnapshot();
    RecordLw::ObjectState message;
    h->saveState(&message, 30);
    ASSERT_TRUE(message.has_state());
    EXPECT_FLOAT_EQ(message.state().x(), h->body->GetPosition().x);
    EXPECT_FLOAT_EQ(message.state().y(), h->body->GetPosition().y);
    EXPECT_FALSE(message.state().has_angle());
    EXPECT_FALSE(message.state().has_linearvelocityx());
    EXPECT_EQ(h->lastSavedFrame, 30);
    EXPECT_FLOAT_EQ(h->savedAngle, 0.0f);
}

// A carried candy that leaves play lets go of the helicopter as it is marked lost, before the scene removes it.
TEST_F(HelicopterTest, ACarriedCandyLostOffScreenLeavesTheHelicopterFree)
{
    loadRoom(kHeliOverCandy);
    Helicopter* h = heli();
    stepUntilCarried(h);
    candy()->body->SetTransform(b2Vec2(1.6f, -3.0f), 0.0f);
    candy()->update(0.0f);
    EXPECT_TRUE(candy()->isLost());
    EXPECT_EQ(h->getLoad(), nullptr);
    EXPECT_FALSE(candy()->isCarried);
    EXPECT_EQ(h->getState(), Helicopter::FREE);
}

// A carried character teleported away drops off the helicopter first, so its hinge never holds it back.
TEST_F(HelicopterTest, ACarriedCharacterLetsGoOfTheHelicopterBeforeItTeleports)
{
    Helicopter* h = nullptr;
    Gubbo* character = characterIntoTheCarryingCabin(h);
    ASSERT_EQ(h->getLoad(), static_cast<HelicopterDelegate*>(character));

    // the dropped candy lies far away: a candy touched on the way would be eaten, which ends the teleport
    candy()->body->SetTransform(b2Vec2(0.3f, 4.2f), 0.0f);
    const b2Vec2 target(2.6f, 1.5f);
    character->teleportTo(target);
    EXPECT_EQ(h->getLoad(), nullptr);
    EXPECT_FALSE(character->isCarried);
    EXPECT_EQ(character->getState(), Gubbo::TELEPORTING);
    // the shrinking lasts 0.25 s; the move happens at its end
    step(16);
    EXPECT_EQ(character->body->GetJointList(), nullptr) << "the hinge went";
    EXPECT_NEAR(character->body->GetPosition().x, target.x, 0.01f);
}

// A booka scared while it hangs under a helicopter leaves play when its fright is over; its hinge goes with it, and
// nothing reaches the freed hinge or body afterwards.
TEST_F(HelicopterTest, ACarriedBookaScaredAwayLeavesTheHelicopterFree)
{
    loadRoom(R"(<helicopter id="heli" x="160" y="100"/><booka id="booka" x="160" y="130"/>)");
    Helicopter* h = heli();
    auto* booka = static_cast<Booka*>(byId("booka"));
    stepUntilCarried(h);
    ASSERT_EQ(h->getLoad(), static_cast<HelicopterDelegate*>(booka));
    EXPECT_TRUE(h->keepsUpright());

    booka->scare();
    EXPECT_NE(booka->getState(), Booka::IDLE);
    EXPECT_EQ(h->getState(), Helicopter::CARRYING) << "it still hangs while frightened";
    // the scene forgets its id when it removes it, and frees it with the frame's pool
    for (int32_t frames = 0; frames < 600 && byId("booka"); ++frames)
        step(1);
    ASSERT_EQ(byId("booka"), nullptr);
    step(2);
    EXPECT_EQ(h->getState(), Helicopter::FREE);
    EXPECT_EQ(h->getLoad(), nullptr);
    EXPECT_EQ(h->getLoadBody(), nullptr);
    EXPECT_EQ(h->getJoint(), nullptr);
    EXPECT_EQ(h->body->GetJointList(), nullptr);
    tap(pixels(h->body).x, pixels(h->body).y);
    step(40);
    EXPECT_EQ(h->getLoad(), nullptr);
}
