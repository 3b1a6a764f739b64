#include "game/elements/Gubbo.h"
#include "game/shell/GameRandom.h"

#include "game/elements/Booka.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Services.h"
#include "tests/game/progression/missions/MissionTally.h"
#include "tests/game/scene/LevelPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace {

/// Sounds played while a test runs, through the sound service.
class SoundRecording {
public:
    SoundRecording()
    {
        sounds = new PlayedSounds();
        sounds->init();
        NX3::Services::instance()->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
    }
    ~SoundRecording() { NX3::Services::instance()->set<SoundMgr>(nullptr); }
    int32_t count(int64_t sound) const
    {
        return static_cast<int32_t>(std::count(sounds->played.begin(), sounds->played.end(), sound));
    }
    PlayedSounds* sounds = nullptr;
};

class GubboTest : public LevelPlayTest {
protected:
    // idle variations and sound choices draw random numbers: every run plays the same way
    void SetUp() override
    {
        LevelPlayTest::SetUp();
        GameRandom::seed(1);
    }

    Gubbo* gubbo(int32_t i = 0) const
    {
        return static_cast<Gubbo*>(scene->getList(GameScene::GUBBOS)->objectAtIndex(i));
    }

    /// A floor and a character at level x (standing, or higher up), with whatever else is given; no greeting.
    void loadWith(int32_t x, const std::string& more = "", int32_t y = 412)
    {
        scene->characterEntranceEnabled = false;
        load("<map><layer name=\"Objects\">"
             "<rectangle id=\"floor\" x=\"160\" y=\"455\" width=\"320\" height=\"30\" body_type=\"static\"/>"
             "<gubbo id=\"gubbo\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>" + more +
             "</layer></map>");
    }
};

/// The character dropped onto something on a ledge, or standing under it as it falls; how often it counts.
struct InTheAirRow {
    const char* name = nullptr;
    int32_t gubboY;
    const char* more;
    int32_t expected;
};

} // namespace

// Made left of the middle the figure is mirrored to look right; a near candy turns it.
TEST_F(GubboTest, Facing)
{
    loadWith(60);
    EXPECT_TRUE(gubbo()->isFacingRight());
    EXPECT_LT(gubbo()->getFigure()->scaleX, 0.0f);
    loadWith(260);
    EXPECT_FALSE(gubbo()->isFacingRight());
    EXPECT_GT(gubbo()->getFigure()->scaleX, 0.0f);
    step(5);
    EXPECT_EQ(gubbo()->getState(), Gubbo::IDLE) << "standing on the floor is no impact";
    // a candy dropping close on its right turns it that way as the mouth opens
    load(R"(<map><layer name="Objects">
      <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
      <gubbo id="gubbo" x="260" y="412"/>
      <rectangle id="shelf" x="300" y="380" width="30" height="6" body_type="static"/>
      <candy id="candy" x="300" y="360"/>
    </layer></map>)");
    step(30);
    EXPECT_TRUE(gubbo()->isMouthOpen());
    EXPECT_EQ(gubbo()->getState(), Gubbo::MOUTH_OPEN);
    EXPECT_EQ(gubbo()->getClip(), Gubbo::CLIP_MOUTH_OPENS);
    EXPECT_TRUE(gubbo()->isFacingRight());
    EXPECT_LT(gubbo()->getFigure()->scaleX, 0.0f);
}

// The body comes from the design "gubbo" with the level's own attributes over it.
TEST_F(GubboTest, TheLevelsAttributesTuneTheDesignedBody)
{
    loadWith(100, "", 300);
    const b2Body* designed = gubbo()->body;
    ASSERT_NE(designed, nullptr);
    EXPECT_FLOAT_EQ(designed->GetFixtureList()->GetFriction(), 0.9f) << "the design's";
    EXPECT_NEAR(designed->GetPosition().x, 1.0f, 1e-4f) << "level x 100 is 200 px";
    EXPECT_NEAR(designed->GetAngle(), 0.0f, 1e-6f);

    scene->characterEntranceEnabled = false;
    load(R"(<map><layer name="Objects">
      <gubbo id="gubbo" x="100.5" y="300" angle="90" friction="0.25" body_type="static"/>
    </layer></map>)");
    const b2Body* tuned = gubbo()->body;
    ASSERT_NE(tuned, nullptr);
    EXPECT_FLOAT_EQ(tuned->GetFixtureList()->GetFriction(), 0.25f);
    EXPECT_FLOAT_EQ(tuned->GetFixtureList()->GetDensity(), 0.2f) << "what the level leaves is the design's";
    EXPECT_EQ(tuned->GetType(), b2_staticBody);
    EXPECT_NEAR(tuned->GetPosition().x, 1.005f, 1e-4f);
    EXPECT_NEAR(tuned->GetAngle(), 3.14159265f / 2.0f, 1e-4f);
}

TEST(GubboGlance, ClipsByAngle)
{
    struct Row {
        float angle;
        int32_t clip;
    };
    const Row rows[] = {{0.0f, Gubbo::CLIP_GLANCE_UP},     {29.9f, Gubbo::CLIP_GLANCE_UP},
                        {45.0f, -1},                       {90.0f, Gubbo::CLIP_GLANCE_RIGHT},
                        {120.0f, -1},                      {180.0f, Gubbo::CLIP_GLANCE_DOWN},
                        {270.0f, Gubbo::CLIP_GLANCE_LEFT}, {330.5f, Gubbo::CLIP_GLANCE_UP}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.angle);
        EXPECT_EQ(Gubbo::glanceClip(row.angle), row.clip);
    }
}

// A released touch draws a glance four times in ten; a mirrored figure glances the other way.
TEST_F(GubboTest, GlancesAtReleasedTouches)
{
    loadWith(260);
    step(5);
    Gubbo* g = gubbo();
    ASSERT_FALSE(g->isFacingRight());
    const b2Vec2 right(g->x + 100.0f, g->y);
    EXPECT_EQ(g->lookAt(right, 0.41f), -1) << "the draw missed";
    EXPECT_EQ(g->getClip(), Gubbo::CLIP_IDLE);
    EXPECT_EQ(g->lookAt(right, 0.4f), Gubbo::CLIP_GLANCE_RIGHT);
    EXPECT_EQ(g->lookAt(right, 0.0f), -1) << "only from the idle clip";
    g->playAnimation(Gubbo::CLIP_IDLE);
    EXPECT_EQ(g->lookAt(b2Vec2(g->x, g->y - 100.0f), 0.1f), Gubbo::CLIP_GLANCE_UP);

    loadWith(60);
    step(5);
    ASSERT_TRUE(gubbo()->isFacingRight());
    EXPECT_EQ(gubbo()->lookAt(b2Vec2(gubbo()->x + 100.0f, gubbo()->y), 0.1f), Gubbo::CLIP_GLANCE_LEFT);
}

TEST(GubboImpact, SquashValues)
{
    struct Row {
        const char* name = nullptr;
        int32_t direction = 0;
        float impulse = 0.0f;
        Gubbo::Squash squash;
    };
    const Row rows[] = {
        {"down", 3, 0.2f, {3, 1.15f, 0.85f, 0.0f, 12.0f}},
        {"up", 2, 0.2f, {2, 1.15f, 0.85f, 0.0f, -12.0f}},
        {"right", 1, 0.4f, {1, 0.7f, 1.3f, 24.0f, 0.0f}},
        {"left", 0, 0.4f, {0, 0.7f, 1.3f, -24.0f, 0.0f}},
        {"no such direction", 4, 0.4f, {-1, 1.0f, 1.0f, 0.0f, 0.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Gubbo::Squash s = Gubbo::impactSquash(row.direction, row.impulse);
        EXPECT_EQ(s.direction, row.squash.direction);
        EXPECT_NEAR(s.scaleX, row.squash.scaleX, 1e-5f);
        EXPECT_NEAR(s.scaleY, row.squash.scaleY, 1e-5f);
        EXPECT_NEAR(s.offsetX, row.squash.offsetX, 1e-4f);
        EXPECT_NEAR(s.offsetY, row.squash.offsetY, 1e-4f);
    }
}

// Airborne and dropped hard on the floor, the figure squashes down and is back at rest after it.
TEST_F(GubboTest, LandingHardSquashesDown)
{
    loadWith(160);
    step(5);
    Gubbo* g = gubbo();
    g->setState(Gubbo::AIRBORNE);
    g->body->SetTransform(g->body->GetPosition() - b2Vec2(0.0f, 1.0f), 0.0f);
    // hard for a body as light as a candy: each corner's impulse above 0.2
    g->body->SetLinearVelocity(b2Vec2(0.0f, 8.0f));
    bool squashed = false;
    float lowest = 1.0f;
    for (int32_t i = 0; i < 60 && g->getState() != Gubbo::IDLE; ++i) {
        step(1);
        if (g->getState() == Gubbo::BUMPED) {
            squashed = true;
            EXPECT_EQ(g->getSquash().direction, 3);
            lowest = std::min(lowest, g->getFigure()->scaleY);
        }
    }
    EXPECT_TRUE(squashed);
    EXPECT_LT(lowest, 0.95f) << "the squash showed";
    EXPECT_EQ(g->getState(), Gubbo::IDLE);
    EXPECT_FLOAT_EQ(g->getFigure()->scaleY, 1.0f);
}

// A loose shape that hits the resting character from above knocks its head; one as hard into its side does not.
TEST_F(GubboTest, OnlyAShapeFromAboveHitsTheHead)
{
    struct Row {
        const char* name;
        const char* box;
        b2Vec2 velocity;
        bool hitOnHead;
    };
    const Row rows[] = {
        {"from above", R"(<rectangle id="box" x="160" y="340" width="20" height="20" body_type="dynamic"/>)",
         b2Vec2(0.0f, 6.0f), true},
        {"from the side", R"(<rectangle id="box" x="90" y="428" width="20" height="20" body_type="dynamic"/>)",
         b2Vec2(6.0f, 0.0f), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loadWith(160, row.box);
        step(5);
        ASSERT_EQ(gubbo()->getState(), Gubbo::IDLE);
        auto* box = dynamic_cast<SingleBodyObject*>(scene->findObjectById(ZString::createWithCString("box")));
        ASSERT_TRUE(box && box->body);
        box->body->SetLinearVelocity(row.velocity);
        bool hit = false;
        for (int32_t i = 0; i < 30 && !hit; ++i) {
            step(1);
            hit = gubbo()->getState() == Gubbo::HIT_ON_HEAD;
        }
        EXPECT_EQ(hit, row.hitOnHead);
    }
}

// What a thrower and a helicopter do to the character, by the state it is in.
TEST_F(GubboTest, ThrowerAndHelicopterHooks)
{
    loadWith(160);
    Gubbo* g = gubbo();
    struct Row {
        const char* name = nullptr;
        int32_t before;
        int32_t caughtState, caughtClip;
        int32_t releasedState, releasedClip;
    };
    const Row thrower[] = {
        {"idle", Gubbo::IDLE, Gubbo::THROWN, Gubbo::CLIP_THROWN, Gubbo::AIRBORNE, Gubbo::CLIP_FLY},
        {"eating keeps its clip", Gubbo::EATEN, Gubbo::EATEN, -1, Gubbo::EATEN_AIRBORNE, Gubbo::CLIP_EATEN_FLYING},
        {"sad", Gubbo::SAD, Gubbo::SAD, -1, Gubbo::SAD, -1},
    };
    for (const Row& row : thrower) {
        SCOPED_TRACE(row.name);
        g->setState(row.before);
        g->playAnimation(-1);
        g->setThrower(reinterpret_cast<Thrower*>(this));
        EXPECT_EQ(g->thrower, reinterpret_cast<Thrower*>(this));
        EXPECT_EQ(g->getState(), row.caughtState);
        EXPECT_EQ(g->getClip(), row.caughtClip);
        g->playAnimation(-1);
        g->releaseThrower();
        EXPECT_EQ(g->thrower, nullptr);
        EXPECT_EQ(g->getState(), row.releasedState);
        EXPECT_EQ(g->getClip(), row.releasedClip);
        EXPECT_FALSE(g->isGrounded());
    }
    const Row helicopter[] = {
        {"idle", Gubbo::IDLE, Gubbo::CARRIED, Gubbo::CLIP_CARRIED, Gubbo::AIRBORNE, Gubbo::CLIP_FLY},
        // carried while eating holds no candy of the kind a release keeps: it flies off
        {"eating", Gubbo::EATEN, Gubbo::EATEN_CARRIED, Gubbo::CLIP_CARRIED_EATEN, Gubbo::AIRBORNE, Gubbo::CLIP_FLY},
        {"sad", Gubbo::SAD, Gubbo::SAD, Gubbo::CLIP_CARRIED_SAD, Gubbo::SAD, Gubbo::CLIP_SAD},
    };
    auto* carrier = reinterpret_cast<Helicopter*>(this);
    for (const Row& row : helicopter) {
        SCOPED_TRACE(row.name);
        g->setState(row.before);
        g->attachToHelicopter(carrier);
        EXPECT_TRUE(g->isCarried);
        EXPECT_EQ(g->carrier, carrier);
        EXPECT_EQ(g->getState(), row.caughtState);
        EXPECT_EQ(g->getClip(), row.caughtClip);
        g->detachFromHelicopter();
        EXPECT_FALSE(g->isCarried);
        EXPECT_EQ(g->carrier, nullptr);
        EXPECT_EQ(g->getState(), row.releasedState);
        EXPECT_EQ(g->getClip(), row.releasedClip);
    }
    const b2Vec2 offset = g->getHelicopterOffset();
    EXPECT_FLOAT_EQ(offset.x, 0.0f);
    EXPECT_FLOAT_EQ(offset.y, -0.32f);
}

// Sixty water samples are kept, newest first; the first dive sends its mission event once.
TEST_F(GubboTest, WaterHistory)
{
    loadWith(160);
    Gubbo* g = gubbo();
    MissionTally tally({"water_gubbo"});
    for (int32_t i = 0; i < 3; ++i)
        g->enterWater();
    EXPECT_TRUE(g->isInWater());
    g->leaveWater();
    EXPECT_FALSE(g->isInWater());
    EXPECT_EQ(g->getWaterHistory().front(), 0);
    EXPECT_EQ(g->countInWater(5), 3);
    EXPECT_EQ(g->countInWater(1), 0);
    EXPECT_EQ(tally.count(0), 1) << "the dive mission counts once";
    for (int32_t i = 0; i < 56; ++i)
        g->leaveWater();
    EXPECT_EQ(g->getWaterHistory().size(), 60u);
    EXPECT_EQ(g->countInWater(60), 3) << "all kept at 60";
    g->leaveWater();
    EXPECT_EQ(g->getWaterHistory().size(), 60u);
    EXPECT_EQ(g->countInWater(60), 2) << "the 61st push drops the oldest";
}

// A candy falling out of play makes the character sad, once.
TEST_F(GubboTest, SadWhenTheCandyIsLost)
{
    loadWith(60, R"(<candy id="candy" x="400" y="100"/>)");
    int32_t frames = 0;
    while (outcome.losses == 0 && frames++ < 300)
        step(1);
    EXPECT_EQ(outcome.losses, 1);
    EXPECT_EQ(gubbo()->getState(), Gubbo::SAD);
    EXPECT_EQ(gubbo()->getClip(), Gubbo::CLIP_SAD);
    gubbo()->onCandyLost();
    EXPECT_EQ(gubbo()->getClip(), Gubbo::CLIP_SAD);
}

// What follows the end of a clip, by the clip and the state it ends in.
TEST_F(GubboTest, ClipEnds)
{
    loadWith(60);
    Gubbo* g = gubbo();
    struct Row {
        const char* name = nullptr;
        int32_t state, clip;
        int32_t nextState, nextClip;
    };
    const Row rows[] = {
        {"mouth closed on nothing", Gubbo::IDLE, Gubbo::CLIP_MOUTH_CLOSES, Gubbo::DISAPPOINTED,
         Gubbo::CLIP_AFTER_MOUTH_CLOSED},
        {"mouth closed on the candy", Gubbo::EATEN, Gubbo::CLIP_MOUTH_CLOSES, Gubbo::EATEN, -1},
        // the idle clip comes back with the end of the landing squash
        {"disappointment over", Gubbo::DISAPPOINTED, Gubbo::CLIP_AFTER_MOUTH_CLOSED, Gubbo::IDLE, -1},
        {"carried, candy went away", Gubbo::CARRIED, Gubbo::CLIP_CARRIED_MOUTH_CLOSES, Gubbo::CARRIED_CANDY_AWAY, 31},
        {"carried, eating", Gubbo::EATEN_CARRIED, Gubbo::CLIP_CARRIED_MOUTH_CLOSES, Gubbo::EATEN_CARRIED,
         Gubbo::CLIP_CARRIED_EATEN},
        {"swimming, eating", Gubbo::EATEN_SWIMMING, Gubbo::CLIP_SWIM_MOUTH_CLOSES, Gubbo::EATEN_SWIMMING, 41},
        {"swimming, candy went away", Gubbo::SWIMMING_CANDY_AWAY, Gubbo::CLIP_SWIM_MOUTH_CLOSES, Gubbo::SWIMMING,
         Gubbo::CLIP_SWIM},
        {"flying, eating", Gubbo::EATEN_AIRBORNE, Gubbo::CLIP_AIR_MOUTH_CLOSES, Gubbo::EATEN_AIRBORNE,
         Gubbo::CLIP_EATEN_FLYING},
        {"picked up", Gubbo::CARRIED, Gubbo::CLIP_CARRIED, Gubbo::CARRIED, Gubbo::CLIP_CARRIED_IDLE},
        {"turned right", Gubbo::TURNING_RIGHT, Gubbo::CLIP_TURN, Gubbo::IDLE, Gubbo::CLIP_IDLE},
        {"glance over", Gubbo::IDLE, Gubbo::CLIP_GLANCE_DOWN, Gubbo::IDLE, Gubbo::CLIP_IDLE},
        {"hit on the head over", Gubbo::HIT_ON_HEAD, 21, Gubbo::IDLE, -1},
        {"dived in", Gubbo::DIVING, 37, Gubbo::SWIMMING, Gubbo::CLIP_SWIM},
        {"sad stays sad", Gubbo::SAD, Gubbo::CLIP_SAD, Gubbo::SAD, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g->setState(row.state);
        g->playAnimation(-1);
        g->onClipFinished(row.clip);
        EXPECT_EQ(g->getState(), row.nextState);
        EXPECT_EQ(g->getClip(), row.nextClip);
    }
    g->setState(Gubbo::TURNING_LEFT);
    g->onClipFinished(Gubbo::CLIP_TURN);
    EXPECT_FALSE(g->isFacingRight());
}

// Idle past its timer the character plays an idle variation with its sound, and
// the variation's end brings back the idle clip with a new timer; a touch near it
// tickles it the same way, a touch farther than 50 px does not.
TEST_F(GubboTest, IdleVariationsAndTickles)
{
    auto* sounds = new PlayedSounds();
    sounds->init();
    NX3::Services::instance()->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
    loadWith(160);
    step(1);
    Gubbo* g = gubbo();
    ASSERT_EQ(g->getState(), Gubbo::IDLE);
    EXPECT_GE(g->getIdleTimer(), 8.0f);
    EXPECT_LE(g->getIdleTimer(), 17.0f);
    int32_t frames = 0;
    while (g->getClip() == Gubbo::CLIP_IDLE && frames++ < 20 * 60)
        step(1);
    ASSERT_NE(g->getClip(), Gubbo::CLIP_IDLE) << "no variation in 20 s";
    EXPECT_GE(frames, 8 * 60) << "not before the timer ran out";
    const bool slap = g->getClip() == Gubbo::CLIP_IDLE_SLAP;
    EXPECT_TRUE(slap || g->getClip() == Gubbo::CLIP_IDLE_FINGER_TO_MOUTH) << g->getClip();
    ASSERT_FALSE(sounds->played.empty());
    EXPECT_EQ(sounds->played.back(),
              slap ? SND_CHARACTER_GUBBO_IDLE_SLAP : SND_CHARACTER_GUBBO_IDLE_FINGER_TO_MOUTH);

    g->onClipFinished(g->getClip());
    EXPECT_EQ(g->getClip(), Gubbo::CLIP_IDLE);
    EXPECT_GE(g->getIdleTimer(), 9.0f);

    NX::Touch touch;
    touch.x = g->x + 55.0f;
    touch.y = g->y;
    g->onTouchDown(touch);
    EXPECT_EQ(g->getClip(), Gubbo::CLIP_IDLE) << "too far to tickle";
    touch.x = g->x + 30.0f;
    scene->setPowerUpMode(GameScene::POWER_UP_BALLOONS, true);
    g->onTouchDown(touch);
    EXPECT_EQ(g->getClip(), Gubbo::CLIP_IDLE) << "that tap ties a balloon";
    scene->setPowerUpMode(GameScene::POWER_UP_NONE, false);
    g->onTouchDown(touch);
    EXPECT_TRUE(g->getClip() == Gubbo::CLIP_IDLE_SLAP || g->getClip() == Gubbo::CLIP_IDLE_FINGER_TO_MOUTH)
        << g->getClip();
    scene->unload();
    NX3::Services::instance()->set<SoundMgr>(nullptr);
}

// The first character of a fresh scene greets half a second in, says hello a quarter second later and goes back
// to idling; the next level's character does not greet.
TEST_F(GubboTest, GreetsOnce)
{
    SoundRecording sounds;
    scene->characterEntranceEnabled = true;
    load("<map><layer name=\"Objects\">"
         "<rectangle id=\"floor\" x=\"160\" y=\"455\" width=\"320\" height=\"30\" body_type=\"static\"/>"
         "<gubbo id=\"gubbo\" x=\"160\" y=\"412\"/></layer></map>");
    EXPECT_FALSE(scene->characterEntranceEnabled) << "read once";
    EXPECT_EQ(gubbo()->getClip(), -1) << "nothing plays before the greeting";
    int32_t greeted = -1, hello = -1, idle = -1;
    for (int32_t frame = 1; frame <= 90; ++frame) {
        step(1);
        if (greeted < 0 && gubbo()->getClip() == Gubbo::CLIP_GREETING)
            greeted = frame;
        if (hello < 0 && sounds.count(SND_CHARACTER_GUBBO_GREETING_GAMER) > 0)
            hello = frame;
        if (greeted > 0 && idle < 0 && gubbo()->getClip() == Gubbo::CLIP_IDLE)
            idle = frame;
    }
    EXPECT_NEAR(greeted, 30, 2);
    EXPECT_NEAR(hello - greeted, 15, 2);
    EXPECT_GT(idle, greeted) << "idle again after the greeting";
    EXPECT_EQ(sounds.count(SND_CHARACTER_GUBBO_GREETING_GAMER), 1);

    load("<map><layer name=\"Objects\"><gubbo id=\"gubbo\" x=\"160\" y=\"412\"/></layer></map>");
    EXPECT_EQ(gubbo()->getClip(), Gubbo::CLIP_IDLE);
    step(60);
    EXPECT_EQ(sounds.count(SND_CHARACTER_GUBBO_GREETING_GAMER), 1);
}

// A candy dropped on the idle character: the mouth closes on it, the landing squash leads into the chewing, and
// the chewing's end wins, once.
TEST_F(GubboTest, ChewingWins)
{
    loadWith(160, R"(<candy id="candy" x="160" y="250"/>)");
    int32_t eaten = -1, chewing = -1, won = -1;
    for (int32_t frame = 1; frame <= 400; ++frame) {
        step(1);
        if (eaten < 0 && gubbo()->getCandiesEaten() == 1) {
            eaten = frame;
            EXPECT_EQ(gubbo()->getState(), Gubbo::EATEN);
            EXPECT_EQ(gubbo()->getClip(), Gubbo::CLIP_MOUTH_CLOSES);
            EXPECT_EQ(gubbo()->pendingAnimation(), Gubbo::CLIP_CHEW);
            EXPECT_TRUE(gubbo()->isWinPending());
            EXPECT_TRUE(gubbo()->isEating());
        }
        if (chewing < 0 && gubbo()->getClip() == Gubbo::CLIP_CHEW) {
            chewing = frame;
            EXPECT_EQ(gubbo()->pendingAnimation(), -1);
        }
        if (won < 0 && outcome.wins == 1)
            won = frame;
    }
    ASSERT_GT(eaten, 0);
    EXPECT_GT(chewing, eaten);
    EXPECT_GT(won, chewing);
    EXPECT_LT(won - eaten, 168) << "before the 2.8 s fallback";
    EXPECT_EQ(outcome.wins, 1);
    EXPECT_EQ(outcome.losses, 0);
}

// When nothing chews to its end, the win comes 2.8 s after the last eaten candy.
TEST_F(GubboTest, WinsAfterTheDelayWithoutChewing)
{
    loadWith(160, R"(<candy id="candy" x="160" y="250"/>)");
    int32_t frames = 0;
    while (gubbo()->getCandiesEaten() == 0 && frames++ < 200)
        step(1);
    ASSERT_EQ(gubbo()->getCandiesEaten(), 1);
    // a looping clip instead of the chewing chain
    gubbo()->playAnimation(Gubbo::CLIP_FLY);
    step(160);
    EXPECT_EQ(outcome.wins, 0);
    step(15);
    EXPECT_EQ(outcome.wins, 1);
    EXPECT_TRUE(gubbo()->hasReportedWin());
}

// Joy at stars by the count collected, a clover counted as the first; carried it has a joy of its own; busy it only
// counts.
TEST_F(GubboTest, StarJoy)
{
    SoundRecording sounds;
    loadWith(160);
    Gubbo* g = gubbo();
    struct Row {
        const char* name = nullptr;
        int32_t state;
        bool clover;
        int32_t stars, nextState, clip, pending;
        int64_t sound;
    };
    const Row rows[] = {
        {"first star", Gubbo::IDLE, false, 1, Gubbo::PLEASED, Gubbo::CLIP_JOY_1, Gubbo::CLIP_JOY_1,
         SND_CHARACTER_GUBBO_EXCITE_01},
        {"second star", Gubbo::IDLE, false, 2, Gubbo::PLEASED, Gubbo::CLIP_JOY_2, Gubbo::CLIP_JOY_2,
         SND_CHARACTER_GUBBO_EXCITE_02},
        {"a clover counts no star", Gubbo::IDLE, true, 2, Gubbo::PLEASED, Gubbo::CLIP_JOY_1, Gubbo::CLIP_JOY_1,
         SND_CHARACTER_GUBBO_EXCITE_01},
        {"third star, no squash", Gubbo::IDLE, false, 3, Gubbo::PLEASED, Gubbo::CLIP_JOY_3, -1,
         SND_CHARACTER_GUBBO_EXCITE_03},
        {"fourth star like the third", Gubbo::IDLE, false, 4, Gubbo::PLEASED, Gubbo::CLIP_JOY_3, -1,
         SND_CHARACTER_GUBBO_EXCITE_03},
        {"busy: counted only", Gubbo::AIRBORNE, false, 5, Gubbo::AIRBORNE, -1, -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g->setState(row.state);
        g->playAnimation(-1);
        sounds.sounds->played.clear();
        g->onStarCollected(row.clover);
        EXPECT_EQ(g->getStarsCollected(), row.stars);
        EXPECT_EQ(g->getState(), row.nextState);
        EXPECT_EQ(g->getClip(), row.clip);
        EXPECT_EQ(g->pendingAnimation(), row.pending);
        if (row.sound != 0)
            EXPECT_EQ(sounds.count(row.sound), 1);
        else
            EXPECT_TRUE(sounds.sounds->played.empty());
    }
    g->setState(Gubbo::CARRIED);
    g->onStarCollected(false);
    EXPECT_EQ(g->getState(), Gubbo::CARRIED_PLEASED);
    EXPECT_EQ(g->getClip(), Gubbo::CLIP_CARRIED_JOY);
    g->onClipFinished(Gubbo::CLIP_CARRIED_JOY);
    EXPECT_EQ(g->getState(), Gubbo::CARRIED);
}

// Thrown upwards the idle character takes off (the flying clip after a squash, the flight sound) and, back on the
// floor and still, idles again.
TEST_F(GubboTest, TakesOffAndLands)
{
    SoundRecording sounds;
    loadWith(160);
    step(10);
    Gubbo* g = gubbo();
    ASSERT_EQ(g->getState(), Gubbo::IDLE);
    g->body->SetLinearVelocity(b2Vec2(0.0f, -5.0f));
    int32_t frames = 0;
    while (g->getState() != Gubbo::AIRBORNE && frames++ < 20)
        step(1);
    ASSERT_EQ(g->getState(), Gubbo::AIRBORNE);
    EXPECT_EQ(g->pendingAnimation(), Gubbo::CLIP_FLY);
    EXPECT_FALSE(g->isGrounded());
    EXPECT_EQ(sounds.count(SND_CHARACTER_GUBBO_FLY), 1);
    frames = 0;
    while (g->getState() != Gubbo::IDLE && frames++ < 180)
        step(1);
    EXPECT_EQ(g->getState(), Gubbo::IDLE) << "landed";
}

// Moving fast along its own slant the idle character starts a downhill roll, forwards when it moves the way it
// faces; the roll's end brings it back to idle.
TEST_F(GubboTest, RollsDownhill)
{
    loadWith(160);
    step(5);
    Gubbo* g = gubbo();
    g->body->SetGravityScale(0.0f);
    // 45 degrees: down and to the right, the way a character facing right looks
    g->body->SetTransform(g->body->GetPosition() - b2Vec2(0.0f, 1.5f), 0.785398f);
    g->body->SetLinearVelocity(b2Vec2(1.0f, 1.0f));
    const bool facingRight = g->isFacingRight();
    int32_t frames = 0;
    while (g->getState() != Gubbo::ROLLING_DOWNHILL && frames++ < 10)
        step(1);
    ASSERT_EQ(g->getState(), Gubbo::ROLLING_DOWNHILL);
    EXPECT_EQ(g->getClip(), facingRight ? Gubbo::CLIP_ROLL_FORWARDS : Gubbo::CLIP_ROLL_BACKWARDS);
    EXPECT_EQ(g->pendingAnimation(), Gubbo::CLIP_IDLE);
    g->onClipFinished(g->getClip());
    EXPECT_EQ(g->getState(), Gubbo::IDLE);
}

// Lying still on its side the character hops up: the hop-up timeline towards the side it lies on, the getting-up
// clip at its end, then idle.
TEST_F(GubboTest, HopsUpFromItsSide)
{
    loadWith(160);
    step(5);
    Gubbo* g = gubbo();
    g->body->SetType(b2_staticBody);
    g->body->SetTransform(g->body->GetPosition(), 1.2f);
    step(2);
    ASSERT_EQ(g->getState(), Gubbo::LYING);
    EXPECT_TRUE(g->isPlaying(g->hopUpRightTimeline()));
    step(12);
    EXPECT_EQ(g->getClip(), Gubbo::CLIP_HOPPED_UP);
    g->onClipFinished(Gubbo::CLIP_HOPPED_UP);
    EXPECT_EQ(g->getState(), Gubbo::IDLE);
    EXPECT_EQ(g->getClip(), Gubbo::CLIP_IDLE);
}

// With its rotation free, the character reacts to real levels: a slippery slope rolls it downhill, a tumble off a
// ledge turns its landing into a roll and leaves it on its side, from where it hops up, and water rights it.
TEST_F(GubboTest, ReactsToSlopesTumblesAndWaterInRealLevels)
{
    struct Row {
        const char* name = nullptr;
        const char* objects = nullptr;
        std::set<int32_t> passes;
    };
    const std::string room = R"(<rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
        <rectangle id="left" x="-5" y="240" width="10" height="480" body_type="static"/>
        <rectangle id="right" x="325" y="240" width="10" height="480" body_type="static"/>)";
    const Row rows[] = {
        {"a slippery slope", R"(<rectangle id="slope" x="160" y="300" width="300" height="10" angle="30"
            friction="0.05" body_type="static"/><gubbo id="gubbo" x="80" y="220"/>)",
         {Gubbo::ROLLING_DOWNHILL}},
        {"a tumble off a high ledge", R"(<rectangle id="ledge" x="100" y="150" width="100" height="10"
            body_type="static"/><gubbo id="gubbo" x="155" y="120"/>)",
         {Gubbo::BUMPED, Gubbo::ROLLING, Gubbo::LYING}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        scene->characterEntranceEnabled = false;
        load("<map><layer name=\"Objects\">" + room + row.objects + "</layer></map>");
        std::set<int32_t> states;
        for (int32_t frame = 0; frame < 600 && !std::includes(states.begin(), states.end(), row.passes.begin(),
                                                              row.passes.end());
             ++frame) {
            step(1);
            states.insert(gubbo()->getState());
        }
        EXPECT_TRUE(std::includes(states.begin(), states.end(), row.passes.begin(), row.passes.end()))
            << "passed " << ::testing::PrintToString(states);
    }

    scene->characterEntranceEnabled = false;
    load("<map><layer name=\"Objects\"><water y=\"200\"/>" + room +
         R"(<gubbo id="gubbo" x="160" y="330" angle="120"/></layer></map>)");
    const float tilted = std::fabs(gubbo()->body->GetAngle());
    step(300);
    EXPECT_GT(gubbo()->getWaterHistory().size(), 0u);
    EXPECT_LT(std::fabs(std::remainder(gubbo()->body->GetAngle(), 6.2831853f)), 0.5f * tilted) << "righted in water";
}

// Knocked over, the sample character gets back on its feet on its own: lying on either side or on its head, on a
// slope, after a drop and in water, it stands upright (and stays so) within a few seconds of game time. Its hop-ups
// and the water's righting turn it; without them it stays where it fell.
TEST_F(GubboTest, GetsUpWhereverItFalls)
{
    struct Row {
        const char* name = nullptr;
        const char* objects = nullptr;
        int32_t seconds = 0;
    };
    const std::string room = R"(<rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
        <rectangle id="left" x="-5" y="240" width="10" height="480" body_type="static"/>
        <rectangle id="right" x="325" y="240" width="10" height="480" body_type="static"/>)";
    const Row rows[] = {
        {"on its right side", R"(<gubbo id="gubbo" x="160" y="412" angle="90"/>)", 3},
        {"on its left side", R"(<gubbo id="gubbo" x="160" y="412" angle="-90"/>)", 3},
        {"on its head", R"(<gubbo id="gubbo" x="160" y="412" angle="180"/>)", 4},
        {"near the wall its feet point to", R"(<gubbo id="gubbo" x="45" y="412" angle="90"/>)", 4},
        {"on a slope", R"(<rectangle id="slope" x="160" y="420" width="260" height="10" angle="-10" friction="0.9"
            body_type="static"/><gubbo id="gubbo" x="200" y="370" angle="80"/>)", 4},
        {"after a drop", R"(<gubbo id="gubbo" x="200" y="100" angle="100" angularVelocity="3"/>)", 5},
        {"in water", R"(<water y="200"/><gubbo id="gubbo" x="160" y="330" angle="120"/>)", 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        scene->characterEntranceEnabled = false;
        load("<map><layer name=\"Objects\">" + room + row.objects + "</layer></map>");
        const auto degrees = [this] { return std::remainder(gubbo()->body->GetAngle(), 6.2831853f) * 57.29578f; };
        ASSERT_GT(std::fabs(degrees()), 61.0f) << "starts knocked over";
        int32_t frames = 0;
        while (std::fabs(degrees()) >= 19.0f && frames++ < row.seconds * 60)
            step(1);
        step(60);
        EXPECT_LT(std::fabs(degrees()), 19.0f) << "upright, a second later still, after " << frames << " steps";
    }
}

// A booka scares the idle character, which jumps up and away from it when the scared clip ends; holding a candy
// it jumps at once; sad it only shivers.
TEST_F(GubboTest, BookaScares)
{
    SoundRecording sounds;
    loadWith(160);
    step(5);
    Gubbo* g = gubbo();
    const b2Vec2 right = g->body->GetWorldCenter() + b2Vec2(0.5f, 0.0f);
    g->onBooScare(right);
    EXPECT_EQ(g->getState(), Gubbo::SCARED);
    EXPECT_EQ(g->getClip(), Gubbo::CLIP_SCARED);
    EXPECT_EQ(sounds.count(SND_CHARACTER_GUBBO_FEAR), 1);
    g->onClipFinished(Gubbo::CLIP_SCARED);
    EXPECT_EQ(g->getState(), Gubbo::AIRBORNE);
    EXPECT_EQ(g->getClip(), Gubbo::CLIP_BOOKA_JUMP);
    EXPECT_LT(g->body->GetLinearVelocity().x, 0.0f) << "away from the booka on its right";
    EXPECT_LT(g->body->GetLinearVelocity().y, 0.0f) << "upwards";
    EXPECT_TRUE(g->isFacingRight()) << "looking back at it";

    g->setState(Gubbo::EATEN);
    g->onBooScare(right);
    EXPECT_EQ(g->getState(), Gubbo::EATEN_AIRBORNE);
    EXPECT_EQ(g->getClip(), Gubbo::CLIP_EATEN_FLYING);

    g->setState(Gubbo::SAD);
    g->playAnimation(-1);
    g->onBooScare(right);
    EXPECT_EQ(g->getState(), Gubbo::SAD);
    EXPECT_EQ(g->getClip(), -1);
    EXPECT_EQ(sounds.count(SND_CHARACTER_GUBBO_FEAR), 3);
}

// A fireball's touches sound at most once every two seconds.
TEST_F(GubboTest, FireballTouchesSoundOnceInTwoSeconds)
{
    SoundRecording sounds;
    loadWith(160);
    Gubbo* g = gubbo();
    auto* fireball = new SingleBodyObject();
    fireball->init();
    fireball->type = SingleBodyObject::TYPE_FIREBALL;
    EXPECT_TRUE(g->preSolve(g, fireball, nullptr));
    step(90);
    EXPECT_TRUE(g->preSolve(g, fireball, nullptr));
    EXPECT_EQ(sounds.count(SND_CHARACTER_FIREBALL_TOUCH_01), 1) << "1.5 s later";
    step(40);
    g->preSolve(g, fireball, nullptr);
    EXPECT_EQ(sounds.count(SND_CHARACTER_FIREBALL_TOUCH_01), 2) << "2.2 s after the first";
    fireball->release();
}

// The landing squash that ends with no clip waiting starts nothing: the figure stays squashed until the next play.
TEST_F(GubboTest, LandingSquashWithNothingPending)
{
    loadWith(160);
    step(5);
    Gubbo* g = gubbo();
    g->playAnimation(Gubbo::CLIP_HOPPED_UP);
    step(30);
    EXPECT_FALSE(g->isPlaying(g->landSquashTimeline()));
    EXPECT_NEAR(g->getFigure()->scaleY, 0.8f, 0.01f) << "the squash timeline's own pose";
    EXPECT_EQ(g->getClip(), Gubbo::CLIP_HOPPED_UP);
    g->playAnimation(Gubbo::CLIP_IDLE);
    EXPECT_FLOAT_EQ(g->getFigure()->scaleY, 1.0f);
}

// A roll that has died down (no spin over the last 5 and 59 samples) settles into idling after a squash.
TEST_F(GubboTest, RollSettles)
{
    loadWith(160);
    step(5);
    Gubbo* g = gubbo();
    g->setState(Gubbo::ROLLING);
    g->playAnimation(Gubbo::CLIP_ROLL);
    step(1);
    EXPECT_EQ(g->getState(), Gubbo::IDLE);
    EXPECT_EQ(g->pendingAnimation(), Gubbo::CLIP_IDLE);
    EXPECT_TRUE(g->isPlaying(g->landSquashTimeline()));
}

// In candy rain the chewing ends in idling, not in the win; a candy every 2 s keeps the 2.8 s win away, and the win
// comes 5 s after the first eaten candy.
TEST_F(GubboTest, CandyRainWinsFiveSecondsAfterTheFirstCandy)
{
    loadWith(160, R"(<candy id="candy" x="160" y="250"/>)");
    scene->setPowerUpMode(GameScene::POWER_UP_CANDY_RAIN, false);
    int32_t frames = 0;
    while (gubbo()->getCandiesEaten() == 0 && frames++ < 200)
        step(1);
    ASSERT_EQ(gubbo()->getCandiesEaten(), 1);
    int32_t won = -1;
    bool chewed = false;
    for (int32_t frame = 1; frame <= 360 && won < 0; ++frame) {
        if (frame % 120 == 0) {
            Candy* more = Candy::create(scene, gubbo()->x, gubbo()->y);
            scene->addToList(GameScene::CANDIES, more);
            scene->addChild(more);
            gubbo()->eatCandy(more);
        }
        step(1);
        chewed = chewed || (gubbo()->getClip() == Gubbo::CLIP_IDLE && gubbo()->getCandiesEaten() == 1);
        if (outcome.wins > 0)
            won = frame;
    }
    EXPECT_TRUE(chewed) << "the first chewing ended in idling";
    EXPECT_NEAR(won, 300, 2);
    step(200);
    EXPECT_EQ(outcome.wins, 1);
    EXPECT_EQ(outcome.losses, 0);
}

// Eating the candy in the air counts towards acAir10; eating it standing does not.
TEST_F(GubboTest, EatingInTheAirCountsTheAirAchievement)
{
    const InTheAirRow rows[] = {
        {"falling onto a candy on a ledge", 100,
         R"(<rectangle id="ledge" x="160" y="300" width="40" height="10" body_type="static"/>
            <candy id="candy" x="160" y="285"/>)",
         1},
        {"standing under a falling candy", 412, R"(<candy id="candy" x="160" y="250"/>)", 0},
    };
    for (const InTheAirRow& row : rows) {
        SCOPED_TRACE(row.name);
        loadWith(160, row.more, row.gubboY);
        const int32_t before = acAir10()->getPending();
        for (int32_t frames = 0; frames < 200 && gubbo()->getCandiesEaten() == 0; ++frames)
            step(1);
        ASSERT_EQ(gubbo()->getCandiesEaten(), 1);
        EXPECT_EQ(acAir10()->getPending() - before, row.expected);
    }
}

// Scaring a booka in the air achieves acCreepyFlight; scaring it standing does not.
TEST_F(GubboTest, ScaringABookaInTheAirIsACreepyFlight)
{
    const InTheAirRow rows[] = {
        {"falling onto a booka on a ledge", 100,
         R"(<rectangle id="ledge" x="160" y="300" width="60" height="10" body_type="static"/>
            <booka id="booka" x="160" y="280"/>)",
         1},
        {"standing under a falling booka", 412, R"(<booka id="booka" x="160" y="250"/>)", 0},
    };
    for (const InTheAirRow& row : rows) {
        SCOPED_TRACE(row.name);
        loadWith(160, row.more, row.gubboY);
        acCreepyFlight()->report(); // nothing pending from the row before
        auto* booka = static_cast<Booka*>(scene->getList(GameScene::BOOKAS)->objectAtIndex(0));
        for (int32_t frames = 0; frames < 200 && booka->getState() == Booka::IDLE; ++frames)
            step(1);
        ASSERT_NE(booka->getState(), Booka::IDLE) << "scared";
        EXPECT_EQ(acCreepyFlight()->isPending() ? 1 : 0, row.expected);
    }
}

// Each of the character's own timelines runs when a real level calls for it: a hard fall squashes it vertically, a
// flight into a wall horizontally, lying on either side hops it up towards that side, and a take-off, a soft landing
// and the end of getting up squash it, the waiting clip starting with the release.
TEST_F(GubboTest, EachOwnTimelineRunsWhenTheLevelCallsForIt)
{
    enum Seen { VERTICAL = 1, HORIZONTAL = 2, HOP_LEFT = 4, HOP_RIGHT = 8, SQUASH = 16, RELEASE = 32 };
    struct Row {
        const char* name = nullptr;
        std::function<void(Gubbo*)> set;
        int32_t frames;
        int32_t seen;
        int32_t never;
        /// the clip that starts with the release; -1 for none
        int32_t released;
    };
    auto lie = [](float angle) {
        return [angle](Gubbo* g) {
            g->body->SetType(b2_staticBody);
            g->body->SetTransform(g->body->GetPosition(), angle);
        };
    };
    const Row rows[] = {
        {"a fall onto the floor",
         [](Gubbo* g) {
             g->setState(Gubbo::AIRBORNE);
             g->body->SetTransform(g->body->GetPosition() - b2Vec2(0.0f, 1.0f), 0.0f);
             g->body->SetLinearVelocity(b2Vec2(0.0f, 8.0f));
         },
         30, VERTICAL, HORIZONTAL, -1},
        {"a flight into a corner on its right",
         [this](Gubbo* g) {
             // taken off, then straight on at the height of the corner, which touches it at one point
             g->body->SetLinearVelocity(b2Vec2(0.0f, -5.0f));
             step(5);
             g->body->SetGravityScale(0.0f);
             g->body->SetLinearVelocity(b2Vec2(4.0f, 0.0f));
         },
         30, HORIZONTAL, VERTICAL, -1},
        {"lying on its left side", lie(-1.2f), 4, HOP_LEFT, HOP_RIGHT, -1},
        {"lying on its right side", lie(1.2f), 4, HOP_RIGHT, HOP_LEFT, -1},
        {"getting up", lie(1.2f), 40, HOP_RIGHT | SQUASH, 0, -1},
        {"a take-off", [](Gubbo* g) { g->body->SetLinearVelocity(b2Vec2(0.0f, -5.0f)); }, 20, SQUASH | RELEASE, 0,
         Gubbo::CLIP_FLY},
        {"a soft landing", [](Gubbo* g) { g->setState(Gubbo::AIRBORNE); }, 20, SQUASH | RELEASE, VERTICAL,
         Gubbo::CLIP_IDLE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loadWith(160, R"(<rectangle id="corner" x="280" y="373" width="30" height="30" angle="45" body_type="static"/>)");
        step(10);
        Gubbo* g = gubbo();
        ASSERT_EQ(g->getState(), Gubbo::IDLE);
        row.set(g);
        const std::pair<int32_t, int32_t> timelines[] = {
            {g->impactVerticalTimeline(), VERTICAL}, {g->impactHorizontalTimeline(), HORIZONTAL},
            {g->hopUpLeftTimeline(), HOP_LEFT},       {g->hopUpRightTimeline(), HOP_RIGHT},
            {g->landSquashTimeline(), SQUASH},        {g->landReleaseTimeline(), RELEASE},
        };
        int32_t seen = 0;
        bool startedWithRelease = false;
        for (int32_t frame = 0; frame < row.frames; ++frame) {
            step(1);
            for (const auto& [index, bit] : timelines)
                seen |= g->isPlaying(index) ? bit : 0;
            startedWithRelease |= row.released >= 0 && g->isPlaying(g->landReleaseTimeline()) &&
                                  g->isPlaying(row.released);
        }
        EXPECT_EQ(seen & row.seen, row.seen) << seen;
        EXPECT_EQ(seen & row.never, 0);
        if (row.released >= 0) {
            EXPECT_TRUE(startedWithRelease) << "the waiting clip starts with the release";
        }
    }
}
