#include "game/scene/LevelValues.h"

#include "LevelPlay.h"
#include "game/elements/Balloon.h"
#include "game/elements/Grab.h"
#include "game/elements/Rope.h"
#include "game/elements/SingleBodyObject.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What a case reads back after loading.
enum Measure { NONE, ROPE_LENGTH, GRAB_LENGTH, BALLOON_LENGTH, ANCHOR_X, SHAPE_X, SHAPE_Y, SHAPE_RADIUS, SHAPE_WIDTH, SHAPE_DENSITY };

// A static anchor above a candy; each case adds what it tries.
const char* const kAnchorAndCandy = R"(<map><layer name="Objects">
  <circle id="anchor" x="160" y="50" radius="6" body_type="static"/>
  <candy id="candy" x="160" y="100"/>)";

class LevelValuesTest : public LevelPlayTest {
protected:
    void loadWith(const std::string& objects) { load(std::string(kAnchorAndCandy) + objects + "</layer></map>"); }

    /// What the level's readers said; this binary loads no pictures, so the renderer's lines are left out.
    static std::vector<std::string> complaints(const RecordingLogObserver& log)
    {
        std::vector<std::string> lines;
        for (const auto& m : log.messages) {
            if (m.level >= NX3::LogLevel::Warning && m.tag != "Renderer")
                lines.push_back(m.tag + ": " + m.message);
        }
        return lines;
    }

    SingleBodyObject* byId(const char* id) const
    {
        return dynamic_cast<SingleBodyObject*>(scene->findObjectById(ZString::createWithUtf8(id)));
    }

    template <class T>
    T* first(GameScene::ObjectList list) const
    {
        return static_cast<T*>(scene->getList(list)->objectAtIndex(0));
    }

    /// The value in metres (grab lengths in pixels); -1 where there is nothing to measure.
    float measured(Measure measure) const;

    bool everyBodyFinite() const
    {
        for (const b2Body* body = scene->getWorld()->GetBodyList(); body; body = body->GetNext()) {
            if (!body->GetPosition().IsValid() || !std::isfinite(body->GetAngle()) || !body->GetLinearVelocity().IsValid())
                return false;
        }
        return true;
    }
};

float circleRadius(const SingleBodyObject* shape)
{
    return shape && shape->body && shape->body->GetFixtureList() ? shape->body->GetFixtureList()->GetShape()->m_radius
                                                                 : -1.0f;
}

float bodyX(const SingleBodyObject* shape)
{
    return shape && shape->body ? shape->body->GetPosition().x : -1.0f;
}

float bodyY(const SingleBodyObject* shape)
{
    return shape && shape->body ? shape->body->GetPosition().y : -1.0f;
}

float rectangleWidth(const SingleBodyObject* shape)
{
    if (!shape || !shape->body || !shape->body->GetFixtureList())
        return -1.0f;
    const auto* box = static_cast<const b2PolygonShape*>(shape->body->GetFixtureList()->GetShape());
    return box->m_vertices[1].x - box->m_vertices[0].x;
}

float LevelValuesTest::measured(Measure measure) const
{
    switch (measure) {
    case ROPE_LENGTH:
        return first<Rope>(GameScene::ROPES) ? first<Rope>(GameScene::ROPES)->getLength() : -1.0f;
    case GRAB_LENGTH:
        return first<Grab>(GameScene::GRABS)->getLength();
    case BALLOON_LENGTH:
        return first<Balloon>(GameScene::BALLOONS)->getLength();
    case ANCHOR_X:
        return bodyX(byId("anchor"));
    case SHAPE_X:
        return bodyX(byId("shape"));
    case SHAPE_Y:
        return bodyY(byId("shape"));
    case SHAPE_RADIUS:
        return circleRadius(byId("shape"));
    case SHAPE_WIDTH:
        return rectangleWidth(byId("shape"));
    case SHAPE_DENSITY:
        return byId("shape") && byId("shape")->body ? byId("shape")->body->GetFixtureList()->GetDensity() : -1.0f;
    case NONE:
        break;
    }
    return -1.0f;
}

} // namespace

// Each hostile value is refused or clamped with one line naming the element,
// the attribute and the value; the level then plays on with finite bodies.
TEST_F(LevelValuesTest, HostileAttributesAreClampedOrRefusedWithOneLine)
{
    struct Case {
        const char* name;
        const char* objects;
        const char* line;
        Measure measure;
        float expected;
    };
    // lengths in level units become metres at 4 (ropes) or 2 (grabs) pixels a unit and 200 pixels a metre
    const Case cases[] = {
        {"rope of length 0", R"(<rope_instance body1_id="anchor" body2_id="candy" length="0"/>)",
         "Level: rope_instance: length=\"0\" is out of range; 1 used", ROPE_LENGTH, 4.0f / 200.0f},
        {"negative rope", R"(<rope_instance body1_id="anchor" body2_id="candy" length="-7"/>)",
         "Level: rope_instance: length=\"-7\" is out of range; 1 used", ROPE_LENGTH, 4.0f / 200.0f},
        {"rope of 1e12", R"(<rope_instance body1_id="anchor" body2_id="candy" length="1e12"/>)",
         "Level: rope_instance: length=\"1e12\" is out of range; 1000 used", ROPE_LENGTH, 4000.0f / 200.0f},
        {"grab radius 1e9", R"(<grab x="100" y="40" length="1e9"/>)",
         "Level: grab: length=\"1e9\" is out of range; 1000 used", GRAB_LENGTH, 2000.0f},
        {"NaN balloon length", R"(<balloon x="220" y="300" length="NaN" target_id="candy"/>)",
         "Level: balloon: length=\"NaN\" is not a finite number; 0 used", BALLOON_LENGTH, 0.0f},
        {"duplicate id", R"(<circle id="anchor" x="20" y="20" radius="6" body_type="static"/>)",
         "Level: circle: id=\"anchor\" is taken by an earlier element; refused", ANCHOR_X, 320.0f / 200.0f},
        {"snail on a missing shape", R"(<snail x="100" y="300" attachTo="nowhere"/>)",
         "Level: snail: attachTo=\"nowhere\" names no shape; it stays put", NONE, 0.0f},
        {"pin over nothing", R"(<pin x="300" y="400"/>)", "Level: pin: the level's pin 1 has nothing to bind under it",
         NONE, 0.0f},
        {"NaN x", R"(<circle id="shape" x="nan" y="200" radius="6" body_type="static"/>)",
         "Level: circle: x=\"nan\" is not a finite number; 0 used", SHAPE_X, 0.0f},
        {"infinite y", R"(<circle id="shape" x="60" y="-inf" radius="6" body_type="static"/>)",
         "Level: circle: y=\"-inf\" is not a finite number; 0 used", SHAPE_Y, 0.0f},
        {"x of 1e30", R"(<circle id="shape" x="1e30" y="200" radius="6" body_type="static"/>)",
         "Level: circle: x=\"1e30\" is out of range; 10000 used", SHAPE_X, 20000.0f / 200.0f},
        {"width of 1e30", R"(<rectangle id="shape" x="60" y="200" width="1e30" height="10" body_type="static"/>)",
         "Level: rectangle: width=\"1e30\" is out of range; 2000 used", SHAPE_WIDTH, 4000.0f / 200.0f},
        // a refused size makes no shape: the measure finds no fixture
        {"negative radius", R"(<circle id="shape" x="60" y="200" radius="-4" body_type="static"/>)",
         "Level: circle: radius=\"-4\" is not a positive size; refused", SHAPE_RADIUS, -1.0f},
        {"radius 0", R"(<circle id="shape" x="60" y="200" radius="0" body_type="static"/>)",
         "Level: circle: radius=\"0\" is not a positive size; refused", SHAPE_RADIUS, -1.0f},
        {"negative height", R"(<rectangle id="shape" x="60" y="200" width="30" height="-10" body_type="static"/>)",
         "Level: rectangle: height=\"-10\" is not a positive size; refused", SHAPE_WIDTH, -1.0f},
        // a mass this large turns the character's tilt into a non-number once the plank lands
        {"density of 9e97", R"(<rectangle id="shape" x="60" y="200" width="30" height="10" density="9e97"/>)",
         "Level: rectangle: density=\"9e97\" is out of range; 100 used", SHAPE_DENSITY, 100.0f},
        {"angle of 1e30", R"(<rectangle id="shape" x="60" y="200" width="30" height="10" angle="1e30"/>)",
         "Level: rectangle: angle=\"1e30\" is out of range; 3600 used", NONE, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        loadWith(c.objects);
        step(30);
        EXPECT_EQ(complaints(log), std::vector<std::string>{c.line});
        EXPECT_TRUE(everyBodyFinite());
        if (c.measure != NONE) {
            EXPECT_NEAR(measured(c.measure), c.expected, 1e-5f);
        }
    }
}

// Values that would lose the level before its first frame are refused where they are read, each
// with one line; the candy then hangs on its rope and the level plays on.
TEST_F(LevelValuesTest, ValuesThatWouldLoseTheLevelAtOnceAreRefused)
{
    struct Case {
        const char* name;
        const char* candy;
        const char* objects;
        const char* line;
    };
    const char* const kCandy = R"(x="160" y="100")";
    const Case cases[] = {
        {"candy x nan", R"(x="nan" y="100")", "", "Level: candy: x=\"nan\" is not a finite number; 0 used"},
        {"candy y inf", R"(x="160" y="inf")", "", "Level: candy: y=\"inf\" is not a finite number; 0 used"},
        {"damping -3", kCandy,
         R"(<rectangle x="60" y="300" width="30" height="10" body_type="dynamic" density="1" linearDamping="-3"/>)",
         "Level: rectangle: linearDamping=\"-3\" is out of range; 0 used"},
        {"damping 1e308", kCandy,
         R"(<rectangle x="60" y="300" width="30" height="10" body_type="dynamic" density="1" angularDamping="1e308"/>)",
         "Level: rectangle: angularDamping=\"1e308\" is out of range; 100 used"},
        {"gravity scale nan", kCandy,
         R"(<circle x="60" y="300" radius="6" body_type="dynamic" density="1" gravityScale="nan"/>)",
         "Level: circle: gravityScale=\"nan\" is not a finite number; 0 used"},
        {"degenerate polygon", kCandy,
         R"(<polygon x="60" y="300" polygon="10,0,20,0" body_type="dynamic" density="1"/>)",
         "Level: polygon: polygon=\"10,0,20,0\" makes no shape; refused"},
        {"star speed nan", kCandy, R"(<star x="60" y="300" path="0,0,40,0" speed="nan"/>)",
         "Level: star: speed=\"nan\" is not a finite number; 0 used"},
        {"star speed 1e30", kCandy, R"(<star x="60" y="300" path="0,0,40,0" speed="1e30"/>)",
         "Level: star: speed=\"1e30\" is out of range; 1000 used"},
        {"balloons 2000000000", kCandy, R"(<grab x="100" y="40" length="30" balloons="2000000000"/>)",
         "Level: grab: balloons=\"2000000000\" is out of range; 12 used"},
        {"generator balloons -5", kCandy, R"(<balloonGenerator x="100" y="400" balloons="-5" rope_length="20"/>)",
         "Level: balloonGenerator: balloons=\"-5\" is out of range; 0 used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        load(std::string(R"(<map><layer name="Objects"><circle id="anchor" x="160" y="50" radius="6" body_type="static"/>)") +
             "<candy id=\"candy\" " + c.candy + "/>" + c.objects +
             R"(<rope_instance body1_id="anchor" body2_id="candy" length="25"/></layer></map>)");
        step(60);
        EXPECT_EQ(complaints(log), std::vector<std::string>{c.line});
        EXPECT_TRUE(everyBodyFinite());
        EXPECT_EQ(outcome.losses, 0);
    }
}

// A swipe across a rope whose level gave a hostile value still cuts it, under
// real steps, and nothing in the world turns into a non-number.
TEST_F(LevelValuesTest, ASwipeCutsARopeLoadedWithAHostileValue)
{
    struct Case {
        const char* name;
        const char* objects;
    };
    const Case cases[] = {
        {"rope of 1e12", R"(<rope_instance body1_id="anchor" body2_id="candy" length="1e12"/>)"},
        {"weight of radius 1e30", R"(<circle id="weight" x="160" y="100" radius="1e30" body_type="dynamic" density="1"/>
           <rope_instance body1_id="anchor" body2_id="weight" length="25"/>)"},
        {"anchor turned 1e30 degrees", R"(<circle id="pivot" x="160" y="50" radius="6" angle="1e30" body_type="kinematic"/>
           <rope_instance body1_id="pivot" body2_id="candy" length="25" x_shift_1="4"/>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadWith(c.objects);
        step(1);
        auto* rope = first<Rope>(GameScene::ROPES);
        ASSERT_NE(rope, nullptr);
        // the chain starts on the line from the anchor (y 100 px) to its other end (y 200 px)
        swipe(0, 200.0f, 440.0f, 150.0f);
        EXPECT_TRUE(rope->isCut());
        step(60);
        EXPECT_TRUE(everyBodyFinite());
    }
}

// A file that names more elements than the limit is refused before anything
// is built; one at the limit loads.
TEST_F(LevelValuesTest, TheElementLimitRefusesTheFileBeforeBuilding)
{
    struct Case {
        const char* name;
        int32_t stars;
        int32_t others;
        bool loads;
    };
    const Case cases[] = {
        {"at the limit", 10, GameScene::MAX_LEVEL_ELEMENTS - 10, true},
        {"one past it", 10, GameScene::MAX_LEVEL_ELEMENTS - 9, false},
        {"a file of stars", 5000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string xml = "<map><layer name=\"Objects\">";
        for (int32_t i = 0; i < c.stars; ++i)
            xml += "<star x=\"" + std::to_string(20 + i % 280) + "\" y=\"300\"/>";
        // unknown tags build nothing, but they are elements of the file all the same
        for (int32_t i = 0; i < c.others; ++i)
            xml += "<mark/>";
        xml += "</layer></map>";
        RecordingLogObserver log;
        EXPECT_EQ(scene->loadLevel(parseLevel(xml)), c.loads);
        EXPECT_EQ(scene->getList(GameScene::STARS)->count(), c.loads ? c.stars : 0);
        EXPECT_EQ(log.contains("more than 500; not loaded"), !c.loads);
        step(2);
    }
}

// What a level's ropes would build is held to MAX_ROPE_LINKS, the links its balloon generators tie
// later counted as it loads: past it the file is refused with one line and nothing stays in the
// world; at it the level plays on with finite bodies.
TEST_F(LevelValuesTest, TheRopeLinkLimitRefusesTheFile)
{
    ZDictionary* design = scene->getDesign("rope_design");
    // a rope of length 1000 is 4000 pixels
    const int32_t perRope = Rope::linkCount(design, 4000.0f);
    const int32_t fitting = GameScene::MAX_ROPE_LINKS / perRope;
    scene->unload();
    scene->initWorld();
    // the ground body alone
    const int32_t emptyWorld = scene->getWorld()->GetBodyCount();
    struct Case {
        const char* name;
        int32_t ropes;
        int32_t generators;
        bool loads;
    };
    const Case cases[] = {
        {"ropes at the limit", fitting, 0, true},
        {"one rope more", fitting + 1, 0, false},
        {"490 ropes between the same anchors", 490, 0, false},
        {"generators whose balloons pass it", 0, 40, false},
        {"a generator of the most balloons", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string xml = std::string(kAnchorAndCandy);
        for (int32_t i = 0; i < c.ropes; ++i)
            xml += R"(<rope_instance body1_id="anchor" body2_id="candy" length="1000"/>)";
        for (int32_t i = 0; i < c.generators; ++i)
            xml += R"(<balloonGenerator x="100" y="400" balloons="12" rope_length="1000"/>)";
        RecordingLogObserver log;
        EXPECT_EQ(scene->loadLevel(parseLevel(xml + "</layer></map>")), c.loads);
        EXPECT_EQ(log.contains("The level's ropes need more than 2000 links; not loaded"), !c.loads);
        if (c.loads) {
            EXPECT_EQ(scene->getList(GameScene::ROPES)->count(), c.ropes);
            step(30);
            EXPECT_TRUE(everyBodyFinite());
        } else {
            EXPECT_EQ(scene->getWorld()->GetBodyCount(), emptyWorld);
        }
    }
}

// The range checks leave every shipped level as it was: none of them logs.
TEST_F(LevelValuesTest, ShippedLevelsLoadWithoutALine)
{
    for (const auto& entry : std::filesystem::directory_iterator(kMaps)) {
        const std::string name = entry.path().filename().string();
        if (name == "sortedlist.xml" || name == "allmaps.xml" || name[0] == '!')
            continue;
        SCOPED_TRACE(name);
        RecordingLogObserver log;
        EXPECT_TRUE(scene->loadLevel(parseLevel(readTextFile(entry.path()))));
        EXPECT_EQ(complaints(log), std::vector<std::string>{});
    }
}
