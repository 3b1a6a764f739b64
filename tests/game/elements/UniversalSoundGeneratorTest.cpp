/*
 * Checks how hits and fast motion of bodies turn into sounds, and how looping sounds are
 * remembered. The knock rules are called directly, with plain speeds and with bare typed objects.
 * The knock and swoosh counters are read from a running scene instead: a candy drops onto a floor
 * and settles, is thrown by setting its velocity, and one more update shows what was counted.
 */
#include "game/elements/UniversalSoundGenerator.h"

#include "game/effects/Candy.h"
#include "game/elements/GeneralPolygon.h"
#include "game/elements/LoopingSounds.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelNeighbours.h"
#include "tests/game/scene/SceneTestSupport.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <gtest/gtest.h>

namespace {

// Gives the knock rules a bare object with a chosen type code, and a body where the test assigns
// one. It is autoreleased, so a test that wants to keep it past a pool drain would have to retain
// it.
class Typed : public SingleBodyObject {
public:
    static Typed* create(int32_t code)
    {
        auto* object = new Typed();
        object->init();
        object->type = code;
        object->autorelease();
        return object;
    }
};

void defineCandy()
{
    // a candy beyond the screen is lost: the scene plays on the design screen
    ScreenSizeMgr::setScreenSize(640, 960);
    ScreenSizeMgr::setDrawableSize(640, 960);
    LevelNeighbours::setDesign("candy", makeDescription({{"shapeType", "circle"},
                                                         {"body_type", "dynamic"},
                                                         {"radius", "15"},
                                                         {"density", "1"},
                                                         {"gravityScale", "1"}}));
}

// The level's candy, "candy", falls onto a floor 150 pixels below it.
GameScene* candyOverAFloor()
{
    // The design has to be registered before loadLevel, because the level's candy element carries
    // just an id and a position.
    defineCandy();
    GameScene* scene = GameScene::create();
    scene->loadLevel(parseLevel(R"(<map><layer name="Objects">
      <rectangle x="160" y="300" width="300" height="20" body_type="static"/>
      <candy id="candy" x="160" y="150"/>
    </layer></map>)"));
    return scene;
}

} // namespace

TEST(UniversalSoundGenerator, KnockVolumes)
{
    struct Case {
        const char* name;
        float speed;
        float volume;
    };
    // The volume is not proportional to the speed: from 2 to 1.9 m/s the speed drops by 5% but the
    // volume by about 8.5%.
    const Case cases[] = {{"2 m/s", 2.0f, 0.102f}, {"1.9 m/s", 1.9f, 0.09329f}, {"at rest", 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(UniversalSoundGenerator::knockVolume(c.speed), c.volume, 1e-5f);
    }
}

TEST(UniversalSoundGenerator, KnockKinds)
{
    Typed* candy = Typed::create(SingleBodyObject::TYPE_CANDY);
    Typed* gubbo = Typed::create(SingleBodyObject::TYPE_GUBBO);
    Typed* balloon = Typed::create(SingleBodyObject::TYPE_BALLOON);
    Typed* point = Typed::create(SingleBodyObject::TYPE_MATERIAL_POINT);
    b2World world(b2Vec2(0, 0));
    b2BodyDef def;
    Typed* wall = Typed::create(SingleBodyObject::TYPE_GENERAL_POLYGON);
    // CreateBody copies the definition, so the wall stays static, the default, when def is
    // switched to dynamic for the plank. The two share one type code, which leaves the body type
    // to tell land from wood.
    wall->body = world.CreateBody(&def);
    def.type = b2_dynamicBody;
    Typed* plank = Typed::create(SingleBodyObject::TYPE_GENERAL_POLYGON);
    plank->body = world.CreateBody(&def);
    struct Case {
        const char* name;
        const SingleBodyObject* first;
        const SingleBodyObject* second;
        float volume;
        UniversalSoundGenerator::Knock kind;
    };
    // KNOCK_NONE has two causes here. The balloon and rope point cases are silent at 0.5, louder
    // than the 0.2 that sounds elsewhere, so the type rules them out. The last case pairs types
    // that may knock, but 0.1 is under the volume limit, which lies between 0.1 and 0.2.
    const Case cases[] = {
        {"plank on candy", plank, candy, 0.2f, UniversalSoundGenerator::KNOCK_WOOD},
        {"wall and title character", wall, gubbo, 0.2f, UniversalSoundGenerator::KNOCK_LAND},
        {"candy and title character", candy, gubbo, 0.2f, UniversalSoundGenerator::KNOCK_UNIVERSAL},
        {"wall and plank take the first one's kind", wall, plank, 0.2f, UniversalSoundGenerator::KNOCK_LAND},
        {"candy on a balloon", candy, balloon, 0.5f, UniversalSoundGenerator::KNOCK_NONE},
        {"rope point on a wall", point, wall, 0.5f, UniversalSoundGenerator::KNOCK_NONE},
        {"too soft", wall, candy, 0.1f, UniversalSoundGenerator::KNOCK_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UniversalSoundGenerator::knockKind(c.first, c.second, c.volume), c.kind);
    }
    // The world is a local and takes its bodies with it, while the autoreleased objects can
    // outlive this function. Clearing the pointers keeps them from holding destroyed bodies.
    wall->body = nullptr;
    plank->body = nullptr;
}

TEST(UniversalSoundGenerator, FallingCandyKnocksOnceAndSwooshesWhenFlung)
{
    GameScene* scene = candyOverAFloor();
    UniversalSoundGenerator* sounds = scene->getSoundGenerator();
    ASSERT_NE(sounds, nullptr);
    for (int i = 0; i < 120; ++i)
        scene->update(1.0f / 60.0f);
    EXPECT_GE(sounds->getKnockCount(), 1);
    // Bounces may add knocks, so the fall must give at least one, and the number reached is kept
    // to compare with after the throw.
    const int32_t knocks = sounds->getKnockCount();
    EXPECT_EQ(sounds->getSwooshCount(), 0);

    auto* candy = static_cast<Candy*>(scene->findObjectById(ZString::createWithCString("candy")));
    // Y grows downwards, so this throws the candy up and off the floor at about 4.2 m/s: fast
    // enough to swoosh, with nothing to hit.
    candy->body->SetLinearVelocity(b2Vec2(3.0f, -3.0f));
    scene->update(1.0f / 60.0f);
    EXPECT_EQ(sounds->getSwooshCount(), 1);
    EXPECT_EQ(sounds->getKnockCount(), knocks);
}

// A candy the level placed and one made in play that no list holds both swoosh, in the same frame,
// once each has rested on the floor.
TEST(UniversalSoundGenerator, EveryCandyInTheWorldSwooshesListedOrNot)
{
    GameScene* scene = candyOverAFloor();
    Candy* unlisted = Candy::create(scene, 260.0f, 150.0f);
    // No list keeps this candy alive over the 120 updates, so the test holds its own reference
    // until the end.
    unlisted->retain();
    UniversalSoundGenerator* sounds = scene->getSoundGenerator();
    for (int i = 0; i < 120; ++i)
        scene->update(1.0f / 60.0f);
    ASSERT_EQ(sounds->getSwooshCount(), 0);

    auto* placed = static_cast<Candy*>(scene->findObjectById(ZString::createWithCString("candy")));
    // Both candies get their speed before the same single update, so a limit of one swoosh per
    // frame would give 1 instead of 2.
    for (Candy* candy : {placed, unlisted})
        candy->body->SetLinearVelocity(b2Vec2(3.0f, -3.0f));
    scene->update(1.0f / 60.0f);
    EXPECT_EQ(sounds->getSwooshCount(), 2);
    unlisted->release();
}

TEST(LoopingSounds, KeepsEachSoundOnce)
{
    LoopingSounds* loops = LoopingSounds::instance();
    // The instance is shared by the whole process, so sounds left by other code must go first.
    loops->clear();
    loops->play(7);
    // Repeated plays are not counted: the single stop(7) below removes the sound although it was
    // played twice.
    loops->play(7);
    loops->play(3);
    EXPECT_EQ(loops->getSounds(), (std::set<int64_t>{3, 7}));
    loops->stop(7);
    EXPECT_EQ(loops->getSounds(), (std::set<int64_t>{3}));
    loops->clear();
    EXPECT_TRUE(loops->getSounds().empty());
    loops->replayAll();
}
