#include "game/elements/Rope.h"

#include "game/effects/Bungee.h"
#include "game/effects/BungeeBatch.h"
#include "game/effects/FingerTraceSystem.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Services.h"
#include "tests/game/scene/LevelPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// A candy on one rope from a static anchor straight above it.
const char* kHangingCandy = R"(<map><layer name="Objects">
  <circle id="anchor" x="160" y="50" radius="6" body_type="static"/>
  <candy id="candy" x="160" y="100"/>
  <rope_instance body1_id="anchor" body2_id="candy" length="25" x_shift_1="0" y_shift_1="3"/>
</layer></map>)";

class RopeTest : public LevelPlayTest {
protected:
    Rope* rope(int32_t i = 0) const { return static_cast<Rope*>(scene->getList(GameScene::ROPES)->objectAtIndex(i)); }

    void listenToSounds()
    {
        sounds = new PlayedSounds();
        sounds->init();
        NX3::Services::instance()->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
    }

    void TearDown() override
    {
        if (sounds) {
            scene->unload();
            NX3::Services::instance()->set<SoundMgr>(nullptr);
        }
        LevelPlayTest::TearDown();
    }

    bool played(int64_t a, int64_t b) const
    {
        return std::any_of(sounds->played.begin(), sounds->played.end(),
                           [&](int64_t s) { return s == a || s == b; });
    }

    PlayedSounds* sounds = nullptr;
};

} // namespace

// The candy hangs the rope straight: a direct link joins the ends; thrown up
// above the anchor the rope goes slack and the link goes.
TEST_F(RopeTest, TautAndSlackSwitching)
{
    load(kHangingCandy);
    Rope* r = rope();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->isTaut());
    EXPECT_EQ(r->getTautJoint(), nullptr);
    const int32_t bodies = r->getBodyCount();
    step(60);
    ASSERT_TRUE(r->isTaut());
    ASSERT_NE(r->getTautJoint(), nullptr);
    EXPECT_EQ(r->getTautJoint()->GetBodyA(), r->getFirstBody());
    EXPECT_EQ(r->getTautJoint()->GetBodyB(), r->getSecondBody());
    EXPECT_EQ(r->getBodyCount(), bodies) << "switching keeps the chain";
    EXPECT_NEAR(r->getCurrentLength(), r->getLength(), 0.01f);

    candy()->body->SetLinearVelocity(b2Vec2(0.0f, -4.0f));
    bool slack = false;
    for (int32_t i = 0; i < 20 && !slack; ++i) {
        step(1);
        slack = !r->isTaut();
    }
    EXPECT_TRUE(slack);
    EXPECT_EQ(r->getTautJoint(), nullptr);
    step(120);
    EXPECT_TRUE(r->isTaut()) << "taut again once it has fallen back";
}

// A taut rope carries the candy's weight through the stretch of its last link.
TEST_F(RopeTest, StretchSoundWhenThePullTurnsHard)
{
    listenToSounds();
    load(kHangingCandy);
    // thrown down from the anchor the candy jerks the rope hard
    candy()->body->SetTransform(b2Vec2(1.6f, 0.5f), 0.0f);
    candy()->body->SetLinearVelocity(b2Vec2(0.0f, 12.0f));
    bool stretched = false;
    for (int32_t i = 0; i < 60; ++i) {
        step(1);
        stretched = stretched || rope()->isStretched();
    }
    EXPECT_TRUE(stretched);
    EXPECT_TRUE(played(SND_GAMEOBJECT_ROPE_STRETCH_01, SND_GAMEOBJECT_ROPE_STRETCH_02));
}

TEST(RopeSounds, Timers)
{
    struct Row {
        const char* name = nullptr;
        Rope::SoundTimers before;
        float ratio = 0.0f, speed = 0.0f;
        bool enabled = false;
        int32_t cues = 0;
        Rope::SoundTimers after;
    };
    const float dt = 0.1f;
    const Row rows[] = {
        {"steady and fast swings", {0, 0, 0}, 1.0f, 2.0f, true, Rope::CUE_SWING, {2.0f, -dt, -dt}},
        {"too slow to swing", {0, 0, 0}, 1.0f, 1.99f, true, 0, {-dt, -dt, -dt}},
        {"swing cooling down", {0.15f, 0, 0}, 1.0f, 3.0f, true, 0, {0.05f, -dt, -dt}},
        {"ratio 1.2 still runs down", {0, 0.05f, 0}, 1.2f, 3.0f, true, Rope::CUE_SWING, {2.0f, -0.05f, -dt}},
        {"ratio 0.8 still runs down", {0, 0.05f, 0}, 0.8f, 3.0f, true, Rope::CUE_SWING, {2.0f, -0.05f, -dt}},
        {"ratio 1.2001 resets", {0, 0, 0}, 1.2001f, 3.0f, true, 0, {-dt, 0.5f, -dt}},
        {"ratio below 0.8 resets", {0, 0, 0}, 0.79f, 3.0f, true, 0, {-dt, 0.5f, -dt}},
        {"slack arms the pull", {0, 0.5f, 0}, 0.4f, 0.0f, true, 0, {-dt, 0.5f, 0.4f}},
        {"pulled straight in time", {0, 0.5f, 0.3f}, 0.97f, 0.0f, true, Rope::CUE_PULL, {-dt, 0.4f, 0.0f}},
        {"pulled straight too late", {0, 0.5f, 0.05f}, 1.0f, 0.0f, true, 0, {-dt, 0.4f, -0.05f}},
        {"silent rope plays nothing", {0, 0, 0.3f}, 1.0f, 3.0f, false, 0, {-dt, -dt, 0.2f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rope::SoundTimers timers = row.before;
        EXPECT_EQ(Rope::advanceSoundTimers(timers, dt, row.ratio, row.speed, row.enabled), row.cues);
        EXPECT_NEAR(timers.swingCooldown, row.after.swingCooldown, 1e-5f);
        EXPECT_NEAR(timers.steadyTimer, row.after.steadyTimer, 1e-5f);
        EXPECT_NEAR(timers.pullTimer, row.after.pullTimer, 1e-5f);
    }
}

// Two seconds of steady fast swinging play the swing sound once per two seconds.
TEST(RopeSounds, NoSwingTwiceWithinTwoSeconds)
{
    Rope::SoundTimers timers;
    int32_t swings = 0;
    for (int32_t frame = 0; frame < 239; ++frame)
        swings += Rope::advanceSoundTimers(timers, 1.0f / 60.0f, 1.0f, 3.0f, true) & Rope::CUE_SWING;
    EXPECT_EQ(swings, 2);
}

TEST(RopeDamping, Ends)
{
    EXPECT_FLOAT_EQ(Rope::endDamping(false, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Rope::endDamping(true, 2.0f), 0.1f);
    EXPECT_FLOAT_EQ(Rope::endDamping(true, 2.01f), 0.3f);
}

TEST(RopeCutPoint, WalksTheLinkToTheSwipeLine)
{
    struct Row {
        const char* name = nullptr;
        b2Vec2 p, q, a, b;
        b2Vec2 cut;
    };
    const Row rows[] = {
        // the line x = 5 crosses within the step from 4 to 6
        // steps of 1 px: the sign changes between 4 and 5, and the middle is taken
        {"vertical swipe across", {0, 0}, {20, 0}, {5, -10}, {5, 10}, {4.5f, 0}},
        {"crossing inside a step", {0, 0}, {20, 0}, {4.3f, -10}, {4.3f, 10}, {4.5f, 0}},
        {"slanted swipe", {0, 0}, {0, 20}, {-10, 0}, {10, 20}, {0, 9.5f}},
        {"exactly on the start", {0, 0}, {20, 0}, {0, -10}, {0, 10}, {0.5f, 0}},
        {"line beyond the end: the end", {0, 0}, {20, 0}, {30, -10}, {30, 10}, {20, 0}},
        {"line behind the start: the start", {0, 0}, {20, 0}, {-5, -10}, {-5, 10}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const b2Vec2 cut = Rope::cutPoint(row.p, row.q, row.a, row.b);
        EXPECT_NEAR(cut.x, row.cut.x, 1e-4f);
        EXPECT_NEAR(cut.y, row.cut.y, 1e-4f);
    }
}

// A swipe cuts the first crossed link and splits the chain there: two new
// points at the crossing, each tied to its side by the length it had to cover.
TEST_F(RopeTest, SwipeCutsAndSplits)
{
    listenToSounds();
    load(kHangingCandy);
    step(30);
    Rope* r = rope();
    const int32_t bodies = r->getBodyCount();
    const b2Vec2 top = r->pointPosition(0);
    const b2Vec2 bottom = r->pointPosition(bodies - 1);
    const float y = top.y + 0.37f * (bottom.y - top.y);
    ASSERT_TRUE(r->testSwipe(200.0f, y, 460.0f, y));
    EXPECT_TRUE(r->isCut());
    EXPECT_EQ(r->getPieceCount(), 2);
    EXPECT_EQ(r->getTautJoint(), nullptr);
    ASSERT_EQ(r->getBodyCount(), bodies + 2);
    const auto near = r->getPiecePoints(0);
    const auto far = r->getPiecePoints(1);
    EXPECT_EQ(near.size() + far.size(), static_cast<size_t>(bodies + 2));
    EXPECT_NEAR(near.back().y, y, 2.5f);
    EXPECT_NEAR(far.front().y, y, 2.5f);
    EXPECT_TRUE(r->getPiecePoints(2).empty());
    EXPECT_FALSE(r->testSwipe(200.0f, y + 20.0f, 460.0f, y + 20.0f)) << "a rope cuts once";
    EXPECT_TRUE(played(SND_GAMEOBJECT_ROPE_CUT_SHORT_01, SND_GAMEOBJECT_ROPE_CUT_SHORT_02) ||
                played(SND_GAMEOBJECT_ROPE_CUT_LONG_01, SND_GAMEOBJECT_ROPE_CUT_LONG_02));
    // each new link is as long as the distance it had to cover
    const int32_t link = static_cast<int32_t>(near.size()) - 2;
    auto* joint = static_cast<b2DistanceJoint*>(r->getLink(link));
    ASSERT_NE(joint, nullptr);
    EXPECT_NEAR(joint->GetMaxLength() * 200.0f, b2Distance(near[near.size() - 2], near.back()), 0.5f);
    EXPECT_EQ(r->getLink(link + 1), nullptr);
    step(30);
    EXPECT_GT(candy()->y, bottom.y + 40.0f) << "the candy falls";
}

// A swipe that misses, or one along the rope's side, cuts nothing.
TEST_F(RopeTest, MissesCutNothing)
{
    load(kHangingCandy);
    step(5);
    EXPECT_FALSE(rope()->testSwipe(400.0f, 150.0f, 600.0f, 150.0f));
    EXPECT_FALSE(rope()->isCut());
    EXPECT_EQ(rope()->getPieceCount(), 1);
}

// A replayed cut: at a link and a point, no push.
TEST_F(RopeTest, CutAtALink)
{
    load(kHangingCandy);
    step(10);
    Rope* r = rope();
    const int32_t bodies = r->getBodyCount();
    r->cutAt(bodies, 0.0f, 0.0f);
    EXPECT_FALSE(r->isCut()) << "no such link";
    const b2Vec2 at = r->pointPosition(1);
    r->cutAt(1, at.x, at.y);
    EXPECT_TRUE(r->isCut());
    EXPECT_EQ(r->getBodyCount(), bodies + 2);
    EXPECT_EQ(r->getPiecePoints(0).size(), 3u);
    const b2Vec2 added = r->getBody(2)->GetLinearVelocity();
    EXPECT_NEAR(added.x, 0.0f, 1e-6f) << "no push";
}

// The candy leaving play takes its end of a whole rope: the rope is cut at
// that end and the candy's body is no longer part of the chain.
TEST_F(RopeTest, DetachBodyCutsAtThatEnd)
{
    load(kHangingCandy);
    step(10);
    Rope* r = rope();
    b2Body* candyBody = candy()->body;
    const int32_t bodies = r->getBodyCount();
    r->detachBody(r->getBody(1));
    EXPECT_FALSE(r->isCut()) << "a body inside the chain is not an end";
    r->detachBody(candyBody);
    EXPECT_TRUE(r->isCut());
    EXPECT_EQ(r->getBodyCount(), bodies + 1);
    EXPECT_NE(r->getSecondBody(), candyBody);
    EXPECT_EQ(r->getSecondBody(), r->getBody(r->getBodyCount() - 1));
    // and a level element going away does the same through the scene
    load(kHangingCandy);
    step(10);
    scene->removeObject(candy());
    step(1);
    EXPECT_TRUE(rope()->isCut());
    EXPECT_EQ(rope()->getPiecePoints().size(), 2u);
}

// Piece points are the bodies' positions with the ends' shifts turned with them.
TEST_F(RopeTest, PiecePointsTurnTheShifts)
{
    load(kHangingCandy);
    Rope* r = rope();
    const b2Vec2 anchor = 200.0f * r->getFirstBody()->GetPosition();
    EXPECT_NEAR(r->getPiecePoints(0).front().y, anchor.y + 6.0f, 1e-3f);
    r->getFirstBody()->SetTransform(r->getFirstBody()->GetPosition(), static_cast<float>(M_PI) / 2.0f);
    // (0, 6) turned a quarter is (-6, 0)
    EXPECT_NEAR(r->getPiecePoints(0).front().x, anchor.x - 6.0f, 0.05f);
    EXPECT_NEAR(r->getPiecePoints(0).front().y, anchor.y, 0.05f);
    EXPECT_EQ(r->getPiecePoints(0).size(), static_cast<size_t>(r->getBodyCount()));
}

// The drawer: a hidden piece is skipped; after the cut it fades for two seconds.
TEST_F(RopeTest, DrawerHidesAndFades)
{
    load(kHangingCandy);
    step(5);
    Rope* r = rope();
    Bungee* drawer = r->getDrawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(scene->getRopeBatch()->getDrawerCount(), 1);
    std::vector<float> whole;
    std::vector<float> colors;
    drawer->appendTriangles(b2Vec2_zero, whole, colors);
    EXPECT_GT(whole.size(), 0u);
    EXPECT_EQ(whole.size() / 2 * 4, colors.size());
    EXPECT_FLOAT_EQ(drawer->getOpacity(), 1.0f);

    const b2Vec2 at = r->pointPosition(2);
    r->cutAt(2, at.x, at.y);
    drawer->hidePieces(false, true);
    std::vector<float> shown;
    colors.clear();
    drawer->appendTriangles(b2Vec2_zero, shown, colors);
    EXPECT_GT(shown.size(), 0u);
    EXPECT_LT(shown.size(), whole.size()) << "only the anchor's piece";
    step(60);
    EXPECT_NEAR(drawer->getOpacity(), 0.5f, 0.02f);
}

TEST(BungeeSmoothing, PassesThroughThePoints)
{
    const std::vector<b2Vec2> points = {{0, 0}, {10, 0}, {20, 5}, {30, 0}};
    const std::vector<b2Vec2> curve = Bungee::smooth(points);
    ASSERT_EQ(curve.size(), (points.size() - 1) * Bungee::SMOOTHING + 1);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(curve[i * Bungee::SMOOTHING].x, points[i].x, 1e-4f);
        EXPECT_NEAR(curve[i * Bungee::SMOOTHING].y, points[i].y, 1e-4f);
    }
    EXPECT_EQ(Bungee::smooth({{1, 1}, {2, 2}}).size(), 2u);
}

TEST(CandySkins, MissionIndex)
{
    struct Row {
        const char* skin;
        int32_t index;
    };
    const Row rows[] = {{"candyskin1", 0}, {"candyskin5", 4}, {"candyskinred", 5}, {"candyskin7", 6},
                        {"candyskin9", 8}, {"candyskin6", 0}, {"", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.skin);
        EXPECT_EQ(Candy::skinIndex(ZString::createWithCString(row.skin)), row.index);
    }
    EXPECT_EQ(Candy::skinIndex(nullptr), 0);
}

// A helicopter carries the candy by the point 0.2 m above its centre.
TEST_F(RopeTest, CandyHangsFromAHelicopterAboveItsCentre)
{
    load(kHangingCandy);
    const b2Vec2 offset = candy()->getHelicopterOffset();
    EXPECT_FLOAT_EQ(offset.x, 0.0f);
    EXPECT_FLOAT_EQ(offset.y, -0.2f);
    EXPECT_FALSE(candy()->isCarried);
}

// The traces answer the ropes a swipe segment cut; in replay mode they cut nothing.
TEST_F(RopeTest, TracesCutRopesUnlessReplaying)
{
    load(kHangingCandy);
    step(10);
    FingerTraceSystem* traces = scene->getFingerTraces();
    ASSERT_NE(traces, nullptr);
    const b2Vec2 from(200.0f, 150.0f);
    const b2Vec2 to(460.0f, 150.0f);
    traces->setReplayMode(true);
    EXPECT_EQ(traces->addSwipeSegment(0, from, to), 0);
    EXPECT_FALSE(rope()->isCut());
    traces->setReplayMode(false);
    EXPECT_EQ(traces->addSwipeSegment(10, from, to), 0) << "no such finger";
    EXPECT_EQ(traces->addSwipeSegment(3, from, to), 1);
    EXPECT_TRUE(rope()->isCut());
}

// Only the finger's moves cut: a release away from the last point ends the swipe without a stretch of its
// own, as a real pointer reports its moves before it lifts.
TEST_F(RopeTest, MovesCutAndTheReleaseDoesNot)
{
    load(kHangingCandy);
    step(10);
    NX::Touch finger;
    finger.x = 200.0f;
    finger.y = 150.0f;
    scene->onTouchDown(finger);
    finger.x = 460.0f;
    scene->onTouchUp(finger);
    EXPECT_FALSE(rope()->isCut()) << "down on one side, up on the other";
    finger.x = 200.0f;
    scene->onTouchDown(finger);
    finger.x = 460.0f;
    scene->onTouchMove(finger);
    scene->onTouchUp(finger);
    EXPECT_TRUE(rope()->isCut());
}
