#include "LevelPlay.h"
#include "game/shell/PurchaseHelper.h"
#include "game/elements/Balloon.h"
#include "game/elements/BalloonPower.h"
#include "game/elements/Gubbo.h"
#include "game/elements/MaterialPoint.h"
#include "game/elements/Rope.h"
#include "game/elements/Teleport.h"
#include "game/elements/Thrower.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/GameReports.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/Track.h"
#include "tests/game/BundleResources.h"
#include "tests/game/progression/missions/MissionTally.h"
#include "tests/game/shell/HeardEvents.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const float kPixelsPerMetre = 200.0f;

b2Vec2 metres(float x, float y)
{
    return b2Vec2(x / kPixelsPerMetre, y / kPixelsPerMetre);
}

std::string level(const std::string& objects)
{
    return "<map><layer name=\"Objects\"><gameDesign id=\"level_design\" location=\"city\"/>" + objects +
           "</layer></map>";
}

// The power-up level and small levels played with the element files of the generated
// bundle (the portal's and the character's clips, the hints); their pictures need no GL.
class PowerUpsTest : public LevelPlayTest {
protected:
    void SetUp() override
    {
        for (int64_t resource : {FL_TELEPORT, FL_TUTOR, FL_GUBBO})
            ASSERT_TRUE(bundle.load(resource));
        LevelPlayTest::SetUp();
    }

    void loadPowerUpLevel() { load(readTextFile(kMaps / "gadget_teleport.xml")); }

    /// A touch from (x, y) that ends dx pixels to the right, as the HUD's power-up waits for it.
    void tap(float x, float y, float dx = 0.0f)
    {
        scene->powerUpTouchPending = true;
        touch(0, x, y, 0);
        touch(0, x + dx, y, 2);
    }

    Gubbo* gubbo() const { return static_cast<Gubbo*>(scene->getList(GameScene::GUBBOS)->objectAtIndex(0)); }
    int32_t listed(GameScene::ObjectList kind) const
    {
        return static_cast<int32_t>(scene->getList(kind)->nonNullCount);
    }

    BundleResources bundle;
};

TEST_F(PowerUpsTest, TapsOfEachModeCountTheirPowerUp)
{
    loadPowerUpLevel();
    step(30);
    GameState* state = GameState::instance();
    const int32_t balloons = state->getBalloonsUsed();
    const int32_t bombs = state->getBombsUsed();
    const int32_t teleports = state->getTeleportsUsed();
    const int32_t used = state->getPowerUpsUsed();

    scene->setPowerUpMode(GameScene::POWER_UP_BALLOONS, true);
    tap(candy()->x, candy()->y);
    EXPECT_EQ(state->getBalloonsUsed(), balloons + 1);
    EXPECT_EQ(listed(GameScene::BALLOONS), 1);

    scene->setPowerUpMode(GameScene::POWER_UP_BOMB, true);
    tap(320.0f, 300.0f);
    EXPECT_EQ(state->getBombsUsed(), bombs + 1);
    EXPECT_EQ(listed(GameScene::BOMBS), 1);

    scene->setPowerUpMode(GameScene::POWER_UP_TELEPORT, true);
    EXPECT_EQ(scene->getTeleport()->getState(), Teleport::ARMED);
    tap(500.0f, 300.0f);
    EXPECT_EQ(state->getTeleportsUsed(), teleports + 1);
    EXPECT_EQ(gubbo()->getState(), Gubbo::TELEPORTING);

    // the rain places nothing by taps: the level controller counts it as it starts
    scene->setPowerUpMode(GameScene::POWER_UP_CANDY_RAIN, false);
    tap(320.0f, 300.0f);
    scene->powerUpUsed();
    EXPECT_EQ(state->getPowerUpsUsed(), used + 4);
}

// The balloon tutorial's finger over the candy lets only its own tap through, and that tap ties the tutorial's
// balloon to the candy as a tap of the player's would; the tutorial then ends.
TEST_F(PowerUpsTest, TheBalloonTutorialsFingerTiesItsBalloonToTheCandy)
{
    loadPowerUpLevel();
    step(30);
    LevelNeighbours::setBooleanPreference("PREFS_TUTORIAL_BALLOONS_LITE_PREMIUM_ACTIVE", true);
    scene->tutorialState = 4;
    scene->setPowerUpMode(GameScene::POWER_UP_BALLOONS, true);
    scene->showTapFinger();
    ASSERT_NE(scene->getTapHint(), nullptr);
    EXPECT_EQ(scene->tapFingerShown, 1);
    tap(600.0f, 100.0f);
    EXPECT_EQ(listed(GameScene::BALLOONS), 0) << "beside the finger";
    EXPECT_NE(scene->getTapHint(), nullptr);
    tap(candy()->x, candy()->y);
    ASSERT_EQ(listed(GameScene::BALLOONS), 1);
    EXPECT_EQ(scene->getTapHint(), nullptr);
    EXPECT_EQ(scene->tapFingerShown, 0);
    EXPECT_EQ(scene->tutorialState, 0);
    EXPECT_FALSE(LevelNeighbours::getBooleanPreference("PREFS_TUTORIAL_BALLOONS_LITE_PREMIUM_ACTIVE"));
}

TEST_F(PowerUpsTest, TheFifthBalloonOnTheCandyIsAMissionEventAndATapBesideEverythingIsNoUse)
{
    loadPowerUpLevel();
    step(30);
    GameState* state = GameState::instance();
    const int32_t balloons = state->getBalloonsUsed();
    scene->setPowerUpMode(GameScene::POWER_UP_BALLOONS, false);
    MissionTally tally({"attach_5_balloons_to_candy", "add_balloon"});
    auto fiveBalloonEvents = [&tally] { return tally.count(0); };
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(fiveBalloonEvents(), 0);
        tap(candy()->x, candy()->y);
    }
    EXPECT_EQ(fiveBalloonEvents(), 1);
    EXPECT_EQ(state->getBalloonsUsed(), balloons + 5);
    EXPECT_EQ(tally.count(1), 5) << "each tied balloon is a balloon added";
    // far from every target the balloon rises away without a load
    tap(600.0f, 100.0f);
    EXPECT_EQ(state->getBalloonsUsed(), balloons + 5);
    EXPECT_EQ(listed(GameScene::BALLOONS), 6);
    EXPECT_EQ(tally.count(1), 5) << "the free balloon adds nothing for the missions";
}

// A balloon that found nothing to hold rises on its rope with a loose point of its own, and the point goes
// with the balloon: when it pops, and when the level is played again while it still floats.
TEST_F(PowerUpsTest, AFreeBalloonCarriesItsRopeAndPointAwayAndTakesThePointAlongWhenItGoes)
{
    const auto loosePoints = [this] {
        int32_t count = 0;
        for (const b2Body* body = scene->getWorld()->GetBodyList(); body; body = body->GetNext()) {
            const SingleBodyObject* owner = getBodyOwner(body);
            count += owner && owner->type == SingleBodyObject::TYPE_MATERIAL_POINT;
        }
        return count;
    };
    const auto ropeBetween = [this](const b2Body* first, const b2Body* second) -> const Rope* {
        ZArray<BaseElement>* ropes = scene->getList(GameScene::ROPES);
        for (int32_t i = 0; i < ropes->count(); ++i) {
            const auto* rope = static_cast<const Rope*>(ropes->objectAtIndex(i));
            if (rope && rope->getFirstBody() == first && rope->getSecondBody() == second)
                return rope;
        }
        return nullptr;
    };
    enum class End { POPPED_BY_A_TOUCH, LEVEL_PLAYED_AGAIN };
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {{"popped by a touch", End::POPPED_BY_A_TOUCH},
                          {"the level played again", End::LEVEL_PLAYED_AGAIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadPowerUpLevel();
        step(1);
        scene->setPowerUpMode(GameScene::POWER_UP_BALLOONS, false);
        // open air over the character, with nothing to tie to within reach
        const b2Vec2 tapped(560.0f, 450.0f);
        const int32_t used = GameState::instance()->getBalloonsUsed();
        tap(tapped.x, tapped.y);
        ASSERT_EQ(listed(GameScene::BALLOONS), 1);
        auto* balloon = static_cast<Balloon*>(scene->getList(GameScene::BALLOONS)->objectAtIndex(0));
        ASSERT_TRUE(balloon->isFree());
        ASSERT_TRUE(balloon->isAlive());
        const MaterialPoint* point = balloon->getLoosePoint();
        ASSERT_NE(point, nullptr);
        ASSERT_NE(point->body, nullptr);
        EXPECT_EQ(loosePoints(), 1);
        EXPECT_EQ(balloon->getAttachedBody(), point->body);
        EXPECT_NEAR(kPixelsPerMetre * point->body->GetPosition().y, tapped.y, 0.5f);
        ASSERT_NE(ropeBetween(balloon->body, point->body), nullptr) << "tied by a rope to the point it carries";

        // up it goes, the point hanging under it on the rope
        const float risen = tapped.y - 300.0f;
        for (int32_t i = 0; i < 1200 && kPixelsPerMetre * point->body->GetPosition().y > risen; ++i)
            step(1);
        ASSERT_LE(kPixelsPerMetre * point->body->GetPosition().y, risen) << "the point rose with the balloon";
        const Rope* rope = ropeBetween(balloon->body, point->body);
        ASSERT_NE(rope, nullptr);
        EXPECT_FALSE(rope->isCut());
        EXPECT_LT(balloon->body->GetPosition().y, point->body->GetPosition().y) << "the balloon above its point";
        EXPECT_EQ(GameState::instance()->getBalloonsUsed(), used);

        if (c.end == End::POPPED_BY_A_TOUCH) {
            // a plain touch, no power-up waiting for it
            scene->setPowerUpMode(GameScene::POWER_UP_NONE, false);
            scene->powerUpTouchPending = false;
            touch(0, balloon->x, balloon->y, 0);
            touch(0, balloon->x, balloon->y, 2);
            EXPECT_FALSE(balloon->isAlive());
            for (int32_t i = 0; i < 600 && listed(GameScene::BALLOONS) > 0; ++i)
                step(1);
            ASSERT_EQ(listed(GameScene::BALLOONS), 0) << "the popped balloon left the scene";
        } else {
            loadPowerUpLevel();
            step(1);
            EXPECT_EQ(listed(GameScene::BALLOONS), 0);
        }
        EXPECT_EQ(loosePoints(), 0) << "the point went with its balloon";
    }
}

TEST_F(PowerUpsTest, ATapMovesLessThanFiftyPixels)
{
    struct Case {
        const char* name;
        float moved;
        int32_t bombs;
    };
    const Case cases[] = {{"49 px is a tap", 49.0f, 1}, {"50 px is not", 50.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadPowerUpLevel();
        scene->setPowerUpMode(GameScene::POWER_UP_BOMB, false);
        tap(300.0f, 300.0f, c.moved);
        EXPECT_EQ(listed(GameScene::BOMBS), c.bombs);
    }
}

// A touch a gadget took does not move the point a tap is measured from: popping a balloon beside the candy
// spends no balloon of the power-up, while a tap no gadget takes still ties one.
TEST_F(PowerUpsTest, TapsAreMeasuredFromTheLastTouchNoGadgetTook)
{
    struct Case {
        const char* name;
        GameScene::ObjectList touched;
        int32_t used;
        bool popped;
    };
    const Case cases[] = {
        {"a touch that pops the balloon", GameScene::BALLOONS, 0, true},
        {"a tap on the candy, no gadget under it", GameScene::CANDIES, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(level("<candy id=\"candy\" x=\"160\" y=\"300\"/>"
                   "<balloon id=\"balloon\" x=\"160\" y=\"280\" target_id=\"candy\" length=\"20\"/>"));
        step(1);
        const BaseElement* target = scene->getList(c.touched)->objectAtIndex(0);
        ASSERT_NE(target, nullptr);
        const float x = target->x, y = target->y;
        GameState* state = GameState::instance();
        const int32_t used = state->getBalloonsUsed();
        scene->setPowerUpMode(GameScene::POWER_UP_BALLOONS, false);
        // the player's last touch no gadget took lay far away, at the top of the screen
        touch(1, 100.0f, 100.0f, 0);
        touch(1, 100.0f, 40.0f, 2);
        HeardEvents<Events::Game::BalloonPopped> pops;
        pops.listen();
        touch(0, x, y, 0);
        touch(0, x, y, 2);
        EXPECT_EQ(state->getBalloonsUsed(), used + c.used);
        EXPECT_EQ(pops.events.size(), c.popped ? 1u : 0u);
    }
}

TEST_F(PowerUpsTest, TheEleventhCandyOfTheRainRemovesTheOldestFreeRainCandy)
{
    loadPowerUpLevel();
    // the rain hangs where it starts, so no candy falls out of play meanwhile
    scene->getWorld()->SetGravity(b2Vec2(0.0f, 0.0f));
    scene->setPowerUpMode(GameScene::POWER_UP_CANDY_RAIN, false);
    ZArray<BaseElement>* candies = scene->getList(GameScene::CANDIES);
    step(1);
    ASSERT_EQ(candies->count(), 2);
    EXPECT_FLOAT_EQ(candy(1)->y, -150.0f);
    // a held candy is skipped
    candy(1)->isCarried = true;
    int32_t frames = 0;
    while (candies->count() < 11 && frames++ < 400)
        step(1);
    ASSERT_EQ(candies->count(), 11);
    EXPECT_FALSE(scene->isRemovalScheduled(candy(1)));
    EXPECT_TRUE(scene->isRemovalScheduled(candy(2)));
    step(1);
    EXPECT_NE(candy(0), nullptr);
    EXPECT_NE(candy(1), nullptr);
    EXPECT_EQ(candy(2), nullptr);
    EXPECT_EQ(candies->nonNullCount, 10);
    // the rain comes every 0.3 s, a step's time counted once a step
    EXPECT_NEAR(frames, 9 * 18, 9);
}

// The rain's turn in a substep: after the world step (a new candy has not moved yet), never while the scene is
// frozen, and once in each substep with the whole frame's time (a slow frame of two substeps counts it twice).
TEST_F(PowerUpsTest, TheRainComesAfterEachSubstepsWorldStepWithTheFramesTime)
{
    loadPowerUpLevel();
    scene->setPowerUpMode(GameScene::POWER_UP_CANDY_RAIN, false);
    ZArray<BaseElement>* candies = scene->getList(GameScene::CANDIES);
    scene->setStep(0.0f);
    step(3);
    EXPECT_EQ(candies->count(), 1) << "no rain while the scene waits";
    scene->setStep(GameScene::FIXED_STEP);
    step(1);
    ASSERT_EQ(candies->count(), 2);
    EXPECT_EQ(candy(1)->y, -150.0f) << "the first rain candy fell a step before the frame was over";
    step(1);
    EXPECT_GT(candy(1)->y, -150.0f) << "the next step moves it";
    // 0.3 s less the frame just played, at twice 0.04 s a frame: the fourth slow frame brings the next one
    const float slowFrame = 0.04f;
    ASSERT_GT(slowFrame, GameScene::FIXED_STEP * 1.5f);
    int32_t slowFrames = 0;
    while (candies->count() == 2 && slowFrames++ < 20) {
        scene->update(slowFrame);
        ZAutoreleasePool::drain();
    }
    EXPECT_EQ(candies->count(), 3);
    EXPECT_EQ(slowFrames, 4);
}

TEST_F(PowerUpsTest, BalloonsAreTiedWhereTheExamplesSay)
{
    // candies of radius 30 px at (200, 200) and (340, 200); a static shelf; a crate
    load(level("<candy id=\"a\" x=\"100\" y=\"100\"/><candy id=\"b\" x=\"170\" y=\"100\"/>"
               "<rectangle id=\"shelf\" x=\"100\" y=\"300\" width=\"60\" height=\"10\" body_type=\"static\"/>"
               "<rectangle id=\"crate\" x=\"50\" y=\"450\" width=\"20\" height=\"20\" body_type=\"dynamic\"/>"));
    const b2Body* a = candy(0)->body;
    // a hook of the crate at (500, 600) whose shape lies 40 px right of its origin
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = metres(500.0f, 600.0f);
    b2Body* hook = scene->getWorld()->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.1f, 0.1f, b2Vec2(0.3f, 0.0f), 0.0f);
    hook->CreateFixture(&box, 1.0f);
    setBodyOwner(hook, static_cast<SingleBodyObject*>(scene->getList(GameScene::DYNAMIC_POLYGONS)->objectAtIndex(0)));
    struct Case {
        const char* name;
        float x, y;
        const b2Body* body;
        float expectX, expectY;
    };
    const float top = 200.0f - std::sqrt(30.0f * 30.0f - 10.0f * 10.0f);
    const Case cases[] = {
        {"inside the candy: 7.6 px under the outline's top on the tap's vertical", 210.0f, 205.0f, a, 210.0f,
         top + 7.6f},
        {"10 px beside the candy: 19 px inside its outline towards its centre", 240.0f, 200.0f, a, 211.0f, 200.0f},
        {"between two candies: the outline a ray reaches first", 265.0f, 200.0f, a, 211.0f, 200.0f},
        {"beside a static shelf only: nothing", 200.0f, 570.0f, nullptr, 0.0f, 0.0f},
        {"on the hook's origin outside its shape: no ray, nothing", 500.0f, 600.0f, nullptr, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BalloonPower::AttachPoint found =
            BalloonPower::findAttachPoint(scene->getWorld(), c.x / kPixelsPerMetre, c.y / kPixelsPerMetre, 50.0f);
        EXPECT_EQ(found.body, c.body);
        if (c.body) {
            EXPECT_NEAR(found.point.x * kPixelsPerMetre, c.expectX, 0.1f);
            EXPECT_NEAR(found.point.y * kPixelsPerMetre, c.expectY, 0.1f);
        }
    }
}

TEST_F(PowerUpsTest, TheBombMarkerTakesTheFirstFreeSpotFromTheScreenCentreOutwards)
{
    struct Case {
        const char* name;
        std::string objects;
        bool showMarkers;
        std::optional<Vector> marker;
    };
    const Case cases[] = {
        {"an empty screen: the centre", "", true, Vector{320.0f, 480.0f}},
        // the character fills the centre and the first ring (64 px); the second ring's first point is free
        {"the character at the centre: 128 px right of it", "<gubbo id=\"gubbo\" x=\"160\" y=\"240\"/>", true,
         Vector{448.0f, 480.0f}},
        {"without markers: none", "", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(level(c.objects));
        scene->setPowerUpMode(GameScene::POWER_UP_BOMB, c.showMarkers);
        ZArray<BalloonPower::AbstractHint>* hints = scene->getPowerUpHints();
        if (!c.marker) {
            EXPECT_TRUE(!hints || hints->nonNullCount == 0);
            continue;
        }
        ASSERT_TRUE(hints && hints->count() == 1);
        auto* marker = dynamic_cast<BalloonPower::BombHint*>(hints->objectAtIndex(0));
        ASSERT_NE(marker, nullptr);
        EXPECT_NEAR(marker->x, c.marker->x, 0.01f);
        EXPECT_NEAR(marker->y, c.marker->y, 0.01f);
        EXPECT_EQ(marker->parent, scene);
    }
}

TEST_F(PowerUpsTest, TheBombMarkerStartsPulsingAfterTwoSeconds)
{
    load(level(""));
    scene->setPowerUpMode(GameScene::POWER_UP_BOMB, true);
    auto* marker = static_cast<BalloonPower::BombHint*>(scene->getPowerUpHints()->objectAtIndex(0));
    ASSERT_NE(marker->getMarker(), nullptr);
    step(115);
    EXPECT_FALSE(marker->getMarker()->isTimelinePlaying(BalloonPower::BombHint::CLIP));
    step(10);
    EXPECT_TRUE(marker->getMarker()->isTimelinePlaying(BalloonPower::BombHint::CLIP));
    // it goes on pulsing
    step(120);
    EXPECT_TRUE(marker->getMarker()->isTimelinePlaying(BalloonPower::BombHint::CLIP));
}

TEST_F(PowerUpsTest, BalloonHintsSitOnEveryTargetAndLeaveWithTheMode)
{
    loadPowerUpLevel();
    scene->setPowerUpMode(GameScene::POWER_UP_BALLOONS, true);
    // the character, the candy and the crate
    ZArray<BalloonPower::AbstractHint>* hints = scene->getPowerUpHints();
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->nonNullCount, 3);
    EXPECT_TRUE(hints->objectAtIndex(1)->isHintFor(candy()));
    // the hint's picture shows though the tutorial's first clip has no part of it
    BaseElement* picture = hints->objectAtIndex(1)->getChild(0);
    ASSERT_TRUE(picture && picture->childrenCount() == 1);
    EXPECT_TRUE(picture->getChild(0)->visible);
    step(30);
    // the hint follows the candy it sits on
    EXPECT_FLOAT_EQ(hints->objectAtIndex(1)->x, candy()->x);
    EXPECT_FLOAT_EQ(hints->objectAtIndex(1)->y, candy()->y);
    // the candy leaves: its hint goes at the end of the step, the others stay
    BalloonPower::AbstractHint* candyHint = hints->objectAtIndex(1);
    candyHint->retain();
    scene->scheduleRemoval(candy());
    step(1);
    EXPECT_EQ(hints->nonNullCount, 2);
    EXPECT_EQ(candyHint->parent, nullptr);
    candyHint->release();
    BalloonPower::AbstractHint* hint = hints->objectAtIndex(0);
    hint->retain();
    scene->setPowerUpMode(GameScene::POWER_UP_NONE, false);
    EXPECT_EQ(scene->getPowerUpHints(), nullptr);
    EXPECT_EQ(hint->parent, nullptr);
    hint->release();
}

TEST_F(PowerUpsTest, WithoutMarkersEachHintPulsesOnceAndGoes)
{
    loadPowerUpLevel();
    scene->setPowerUpMode(GameScene::POWER_UP_BALLOONS, false);
    ZArray<BalloonPower::AbstractHint>* hints = scene->getPowerUpHints();
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->nonNullCount, 3);
    // the hint's clip lasts 0.8 s
    step(40);
    EXPECT_EQ(hints->nonNullCount, 3);
    step(15);
    EXPECT_EQ(hints->nonNullCount, 0);
}

// The hint's clip ends inside the elements' update: the hint stays for the rest of that step and the next step's
// removal pass, ahead of the elements' update, takes it.
TEST_F(PowerUpsTest, AHintWhoseClipEndedGoesAtTheNextStepsRemovalPass)
{
    loadPowerUpLevel();
    scene->setPowerUpMode(GameScene::POWER_UP_BALLOONS, false);
    ZArray<BalloonPower::AbstractHint>* hints = scene->getPowerUpHints();
    ASSERT_NE(hints, nullptr);
    BalloonPower::AbstractHint* hint = hints->objectAtIndex(0);
    ASSERT_TRUE(hint && hint->childrenCount() == 1);
    // held here, so that a hint taken too early is still there to look at
    hint->retain();
    BaseElement* picture = hint->getChild(0);
    int32_t frames = 0;
    while (picture->isTimelinePlaying(BalloonPower::Hint::CLIP) && frames++ < 120)
        step(1);
    ASSERT_FALSE(picture->isTimelinePlaying(BalloonPower::Hint::CLIP));
    EXPECT_EQ(hints->nonNullCount, 3) << "taken in the step its clip ended";
    EXPECT_EQ(hint->parent, scene);
    step(1);
    EXPECT_EQ(hints->nonNullCount, 0);
    EXPECT_EQ(hint->parent, nullptr);
    hint->release();
}

TEST_F(PowerUpsTest, TheCharacterIsRefusedInsideAPolygonAndAcceptedOverStars)
{
    load(level("<gubbo id=\"gubbo\" x=\"50\" y=\"400\"/>"
               "<rectangle id=\"block\" x=\"160\" y=\"150\" width=\"40\" height=\"40\" body_type=\"static\"/>"
               "<star x=\"250\" y=\"150\"/><candy x=\"250\" y=\"200\"/>"));
    // a sample point at 55 % of the outline falls inside the block 40 px off its centre
    EXPECT_FALSE(gubbo()->canTeleportTo(metres(360.0f, 300.0f)));
    EXPECT_TRUE(gubbo()->canTeleportTo(metres(500.0f, 300.0f)));
    EXPECT_TRUE(gubbo()->canTeleportTo(metres(500.0f, 400.0f)));
    gubbo()->setState(Gubbo::SAD);
    EXPECT_FALSE(gubbo()->canTeleportTo(metres(500.0f, 300.0f)));
}

TEST_F(PowerUpsTest, ArmingAgainWhileTravellingWaitsForTheDestinationToOpen)
{
    loadPowerUpLevel();
    Teleport* teleport = scene->getTeleport();
    scene->setPowerUpMode(GameScene::POWER_UP_TELEPORT, true);
    step(30);
    ASSERT_TRUE(scene->tryTeleport(metres(500.0f, 300.0f)));
    EXPECT_EQ(teleport->getState(), Teleport::TRAVELLING);
    scene->setPowerUpMode(GameScene::POWER_UP_NONE, false);
    scene->setPowerUpMode(GameScene::POWER_UP_TELEPORT, true);
    EXPECT_TRUE(teleport->isShowPending());
    EXPECT_EQ(teleport->getState(), Teleport::TRAVELLING);
    int32_t frames = 0;
    while (teleport->isShowPending() && frames++ < 300)
        step(1);
    EXPECT_EQ(teleport->getState(), Teleport::ARMED);
    // the source closes (0.4 s), then the destination opens (0.5 s)
    EXPECT_NEAR(frames, 54, 3);
    // the character reappeared where the player tapped and, falling from there, took off
    EXPECT_NEAR(gubbo()->x, 500.0f, 1.0f);
    EXPECT_EQ(gubbo()->getState(), Gubbo::AIRBORNE);
}

TEST_F(PowerUpsTest, TheCharacterSwellsAndShrinksAwayThenOvershootsBack)
{
    loadPowerUpLevel();
    Gubbo* g = gubbo();
    BaseElement* figure = g->getFigure();
    const int32_t vanish = g->vanishTimeline();
    const int32_t appear = g->appearTimeline();
    using Keys = std::vector<std::pair<float, float>>;
    auto scaleKeys = [&](int32_t index) {
        Keys keys;
        for (const KeyFrame& key : figure->getTimeline(index)->getTrack(KeyFrame::TRACK_SCALE)->keyFrames) {
            EXPECT_FLOAT_EQ(key.value.f[0], key.value.f[1]) << "it keeps its proportions";
            keys.emplace_back(key.time, key.value.f[0]);
        }
        return keys;
    };
    EXPECT_EQ(scaleKeys(vanish), (Keys{{0.0f, 1.0f}, {0.1f, 1.3f}, {0.15f, 0.1f}}));
    EXPECT_EQ(scaleKeys(appear), (Keys{{0.0f, 0.1f}, {0.2f, 1.15f}, {0.2f, 1.0f}}));
    for (int32_t index : {vanish, appear}) {
        const Track* position = figure->getTimeline(index)->getTrack(KeyFrame::TRACK_POSITION);
        EXPECT_TRUE(!position || position->keyFrames.empty()) << "the figure stays where it is";
    }

    const Timeline* built = figure->getTimeline(vanish);
    scene->setPowerUpMode(GameScene::POWER_UP_TELEPORT, true);
    ASSERT_TRUE(scene->tryTeleport(metres(500.0f, 300.0f)));
    EXPECT_EQ(figure->getTimeline(vanish), built) << "made once, at the start";
    // the largest and the last size of each timeline, as the frames show them
    auto play = [&](int32_t index, float& largest, float& last) {
        int32_t frames = 0;
        while (g->isPlaying(index) && frames++ < 120) {
            largest = std::max(largest, std::fabs(figure->scaleX));
            last = std::fabs(figure->scaleX);
            step(1);
        }
        return frames;
    };
    float largest = 0.0f, last = 0.0f;
    EXPECT_NEAR(play(vanish, largest, last), 15, 2) << "0.25 s";
    EXPECT_NEAR(largest, 1.3f, 0.05f);
    EXPECT_LT(last, 0.3f);
    EXPECT_NEAR(gubbo()->x, 500.0f, 1.0f) << "it moved while it was smallest";
    ASSERT_TRUE(g->isPlaying(appear));
    largest = 0.0f;
    EXPECT_NEAR(play(appear, largest, last), 24, 2) << "0.4 s";
    EXPECT_NEAR(largest, 1.15f, 0.05f);
    EXPECT_NE(g->getState(), Gubbo::TELEPORTING);
}

TEST_F(PowerUpsTest, ACharacterOnAThrowerIsLetGoBeforeItVanishes)
{
    auto* sounds = new PlayedSounds();
    sounds->init();
    NX3::Services::instance()->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
    load(readTextFile(kMaps / "gadget_thrower.xml"));
    auto* thrower = static_cast<Thrower*>(scene->getList(GameScene::THROWERS)->objectAtIndex(0));
    gubbo()->setThrower(thrower);
    ASSERT_EQ(gubbo()->getState(), Gubbo::THROWN);
    scene->setPowerUpMode(GameScene::POWER_UP_TELEPORT, true);
    ASSERT_TRUE(scene->tryTeleport(metres(320.0f, 300.0f)));
    EXPECT_EQ(gubbo()->thrower, nullptr);
    EXPECT_EQ(gubbo()->getState(), Gubbo::TELEPORTING);
    // the portal's sound as it opens, then the take-off of the release
    const std::vector<int64_t> expected = {SND_SUPERPOWERS_TELEPORT_ON, SND_CHARACTER_GUBBO_FLY};
    EXPECT_EQ(sounds->played, expected);
    scene->unload();
    NX3::Services::instance()->set<SoundMgr>(nullptr);
}

TEST_F(PowerUpsTest, ATeleportWhileChewingIsAMissionEvent)
{
    MissionTally tally({"teleport_chewing"});
    auto chewingTeleports = [&tally] { return tally.count(0); };
    loadPowerUpLevel();
    scene->setPowerUpMode(GameScene::POWER_UP_TELEPORT, true);
    ASSERT_TRUE(scene->tryTeleport(metres(500.0f, 300.0f)));
    EXPECT_EQ(chewingTeleports(), 0);

    loadPowerUpLevel();
    gubbo()->setState(Gubbo::EATEN);
    scene->setPowerUpMode(GameScene::POWER_UP_TELEPORT, true);
    ASSERT_TRUE(scene->tryTeleport(metres(500.0f, 300.0f)));
    EXPECT_EQ(chewingTeleports(), 1);
}

TEST_F(PowerUpsTest, LeavingTheModeAtOnceClosesThePortal)
{
    loadPowerUpLevel();
    Teleport* teleport = scene->getTeleport();
    // the screen showing the level shows every element: the portal stays shut until the power-up
    scene->show();
    EXPECT_EQ(teleport->getState(), Teleport::HIDDEN);
    scene->setPowerUpMode(GameScene::POWER_UP_TELEPORT, true);
    scene->setPowerUpMode(GameScene::POWER_UP_NONE, false);
    EXPECT_EQ(teleport->getState(), Teleport::CANCELLING);
    EXPECT_FALSE(teleport->teleportTo(100.0f, 100.0f));
    step(30);
    EXPECT_EQ(teleport->getState(), Teleport::HIDDEN);
}

TEST_F(PowerUpsTest, AHatChosenDuringTheLevelReplacesThePartsAtOnce)
{
    loadPowerUpLevel();
    BaseElement* figure = gubbo()->getFigure();
    auto holder = [&](int32_t part) {
        return figure->getChildWithName(ZString::createWithCString(Gubbo::HAT_HOLDERS[part]));
    };
    ASSERT_NE(holder(0), nullptr);
    // the default hat is worn from the start; without seasonal content it shows no picture
    EXPECT_EQ(holder(0)->childrenCount(), 0);
    EXPECT_EQ(holder(4)->childrenCount(), 0);

    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat3"), PurchaseHelper::Selected, false);
    ASSERT_EQ(holder(0)->childrenCount(), 1);
    EXPECT_EQ(holder(0)->getChild(0)->getResourceId(), IMG_GUBBO_hat_front_winter);
    EXPECT_EQ(holder(1)->getChild(0)->getResourceId(), IMG_GUBBO_hat_front_winter_2);
    // this hat has no back: the holders stay empty
    EXPECT_EQ(holder(3)->childrenCount(), 0);
    EXPECT_EQ(holder(4)->childrenCount(), 0);

    // a candy skin is no hat
    PurchaseHelper::setState(PurchaseHelper::makeItemId("candyskin2"), PurchaseHelper::Selected, false);
    EXPECT_EQ(holder(0)->getChild(0)->getResourceId(), IMG_GUBBO_hat_front_winter);
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat3"), PurchaseHelper::Owned, false);

    // the holders' placeholder art stays unseen whatever the clips did to it
    holder(0)->color = {1.0f, 1.0f, 1.0f, 1.0f};
    gubbo()->draw();
    EXPECT_EQ(holder(0)->color.a, 0.0f);
    EXPECT_EQ(holder(0)->getChild(0)->color.a, 1.0f);
}

} // namespace

namespace {

// The bundle's element files are not loaded: the portal has no clips to wait for.
class PowerUpsWithoutElementFilesTest : public LevelPlayTest {};

TEST_F(PowerUpsWithoutElementFilesTest, ThePortalOpensAndClosesAtOnceAndServesAgain)
{
    load(readTextFile(kMaps / "gadget_teleport.xml"));
    Teleport* teleport = scene->getTeleport();
    scene->setPowerUpMode(GameScene::POWER_UP_TELEPORT, false);
    EXPECT_EQ(teleport->getState(), Teleport::ARMED);
    ASSERT_TRUE(scene->tryTeleport(metres(500.0f, 300.0f)));
    EXPECT_EQ(teleport->getState(), Teleport::HIDDEN);
    scene->setPowerUpMode(GameScene::POWER_UP_TELEPORT, false);
    EXPECT_EQ(teleport->getState(), Teleport::ARMED);
    scene->setPowerUpMode(GameScene::POWER_UP_NONE, false);
    EXPECT_EQ(teleport->getState(), Teleport::HIDDEN);
}

} // namespace
