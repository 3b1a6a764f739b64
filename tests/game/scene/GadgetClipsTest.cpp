/*
 * Checks which animation clip each gadget shows as it is worked, and what follows when a clip
 * ends. The fixture puts a made-up element file behind ElementFactoryHooks, so that clips have a
 * known length and tests can step just past their ends. The first tests drive GadgetClips
 * directly; the later ones load a room, tap or drop things, and read the gadgets' current clips.
 * Tests that never call install run without an element file.
 */
#include "LevelPlay.h"
#include "game/elements/Balloon.h"
#include "game/elements/GadgetClips.h"
#include "game/elements/Gremlin.h"
#include "game/elements/Helicopter.h"
#include "game/elements/Magnet.h"
#include "game/elements/Pump.h"
#include "game/elements/Snail.h"
#include "game/elements/Thrower.h"
#include "game/elements/Trigger.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"

#include <cmath>
#include <vector>

namespace {

// Left open on purpose: loadRoom adds the gadgets and then the closing tags.
const char* const kRoom = R"(<map><layer name="Objects">
  <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>)";

// An element file of `clips` clips, each a quarter of a second long.
FlashAnimation* makeClips(int32_t clips)
{
    FlashAnimation* animation = FlashAnimation::create();
    for (int32_t i = 0; i < clips; ++i) {
        Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
        timeline->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
        // Both key frames have the same scale, so nothing is seen to change; the second is there
        // to make the clip last 0.25 seconds, or 15 frames. That is why 18 or 20 steps are enough
        // to pass one clip.
        timeline->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.25f));
        animation->addTimelineWithIndex(timeline, i);
    }
    return animation;
}

// Hears the ends no chain takes.
struct Ends : TimelineDelegate {
    void timelineFinished(Timeline* timeline) override { ended.push_back(timeline); }
    std::vector<Timeline*> ended;
};

class GadgetClipsTest : public LevelPlayTest {
protected:
    void TearDown() override
    {
        // The hook captures this fixture and hands out its prototype, so it is cleared before the
        // prototype is released.
        ElementFactoryHooks::loadedElement = nullptr;
        if (prototype)
            prototype->release();
        LevelPlayTest::TearDown();
    }

    void install(int32_t clips)
    {
        prototype = makeClips(clips);
        // The test's own reference keeps the prototype alive from one room to the next, until
        // TearDown gives it up.
        prototype->retain();
        // The resource id is ignored: whichever gadget asks, it gets this same set of clips.
        ElementFactoryHooks::loadedElement = [this](int64_t) -> BaseElement* { return prototype; };
    }

    void loadRoom(const std::string& objects) { load(std::string(kRoom) + objects + "</layer></map>"); }

    // Down and up at one point with no frame between, so the clip checked right after a tap is
    // still at its start.
    void tap(float x, float y)
    {
        touch(0, x, y, 0);
        touch(0, x, y, 2);
    }

    // The cast is not checked, so T has to be the class that the list holds.
    template <class T>
    T* first(GameScene::ObjectList list) const
    {
        return static_cast<T*>(scene->getList(list)->objectAtIndex(0));
    }

    FlashAnimation* prototype = nullptr;
};

} // namespace

TEST_F(GadgetClipsTest, ChainedClipsLeadOnRepeatingOnesLoopAndOtherEndsReachTheOwner)
{
    install(4);
    BaseElement* holder = BaseElement::create();
    GadgetClips clips;
    Ends ends;
    // Clips 0 and 2 repeat; clip 1 leads on to 2, and clip 3 back to 0. Just the ends that neither
    // rule covers go to the delegate.
    clips.load(holder, FL_HELICOPTER, {0, 2}, {{1, 2}, {3, 0}}, &ends);
    ASSERT_NE(clips.getAnimation(), nullptr);
    EXPECT_FALSE(clips.getAnimation()->visible) << "the flat picture stands in for it";
    clips.play(1);
    // 0.2 seconds is still inside the clip of 0.25; the next 0.1 passes its end and sets off the
    // chain.
    holder->update(0.2f);
    EXPECT_EQ(clips.getClip(), 1);
    holder->update(0.1f);
    EXPECT_EQ(clips.getClip(), 2) << "the pick-up goes on into carrying";
    EXPECT_TRUE(clips.getAnimation()->isTimelinePlaying(2));
    // Four clip lengths go by, yet the owner must hear nothing of the ends in between.
    holder->update(1.0f);
    EXPECT_TRUE(clips.getAnimation()->isTimelinePlaying(2)) << "carrying repeats";
    EXPECT_TRUE(ends.ended.empty());
    clips.play(3);
    holder->update(0.3f);
    EXPECT_EQ(clips.getClip(), 0);
    EXPECT_TRUE(ends.ended.empty()) << "chained ends are the chain's";
    // a clip with no chain and no repeat reaches the owner
    GadgetClips plain;
    // With no repeats and no chains, the end of clip 1 goes straight to the owner. The first set
    // hangs on the same holder but is repeating clip 0, so it adds no end of its own.
    plain.load(holder, FL_PUMP, {}, {}, &ends);
    plain.play(1);
    holder->update(0.3f);
    ASSERT_EQ(ends.ended.size(), 1u);
    EXPECT_EQ(plain.clipOf(ends.ended[0]), 1);
}

TEST_F(GadgetClipsTest, WithoutItsElementFileAGadgetStillKnowsItsClip)
{
    GadgetClips clips;
    // No element file is installed here, so there is no timeline to run; play still has to record
    // the number, because gadgets ask for their clip either way.
    clips.load(BaseElement::create(), FL_MAGNET, {0}, {{1, 2}}, nullptr);
    EXPECT_EQ(clips.getAnimation(), nullptr);
    EXPECT_EQ(clips.getClip(), -1);
    clips.play(1);
    EXPECT_EQ(clips.getClip(), 1);
    // A null timeline is no clip at all, even while the missing animation is null too and clip 1
    // counts as playing.
    EXPECT_EQ(clips.clipOf(nullptr), -1);
}

// What each gadget plays when it is worked, with its element file in place.
TEST_F(GadgetClipsTest, GadgetsPlayTheirClipsWhenWorked)
{
    install(12);
    {
        SCOPED_TRACE("magnet");
        loadRoom(R"(<magnet id="m" x="150" y="200"/>)");
        auto* magnet = first<Magnet>(GameScene::MAGNETS);
        EXPECT_EQ(magnet->getClip(), Magnet::CLIP_OFF);
        step(1);
        // The magnet stands at 300, 400 in pixels, twice its map position, so this tap lands 25 px
        // below its centre.
        tap(300.0f, 425.0f);
        EXPECT_EQ(magnet->getClip(), Magnet::CLIP_SWITCH_ON);
        step(20);
        EXPECT_EQ(magnet->getClip(), Magnet::CLIP_ON);
        tap(300.0f, 425.0f);
        step(20);
        EXPECT_EQ(magnet->getClip(), Magnet::CLIP_OFF);
    }
    {
        SCOPED_TRACE("pump");
        loadRoom(R"(<pump id="p" x="50" y="200"/>)");
        auto* pump = first<Pump>(GameScene::PUMPS);
        tap(100.0f, 400.0f);
        EXPECT_EQ(pump->getClip(), Pump::CLIP_PUFF);
        step(20);
        EXPECT_EQ(pump->getClip(), Pump::CLIP_REST);
    }
    {
        SCOPED_TRACE("gremlin");
        loadRoom(R"(<gremlin id="g" x="160" y="412"/>)");
        auto* gremlin = first<Gremlin>(GameScene::GREMLINS);
        // The idle variant is not fixed, so any number up to the last idle clip will do.
        EXPECT_LE(gremlin->getClip(), Gremlin::CLIP_IDLE_2);
        step(2);
        tap(gremlin->x, gremlin->y);
        EXPECT_EQ(gremlin->getClip(), Gremlin::CLIP_TAPPED);
        // Tapping a gremlin makes another, which takes the next place in the list and starts with
        // its own clip.
        auto* made = static_cast<Gremlin*>(scene->getList(GameScene::GREMLINS)->objectAtIndex(1));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getClip(), Gremlin::CLIP_APPEAR);
        step(20);
        EXPECT_LE(gremlin->getClip(), Gremlin::CLIP_IDLE_2) << "an idle variant follows";
    }
    {
        SCOPED_TRACE("trigger");
        loadRoom(R"(<trigger id="t" x="160" y="300"/><candy id="candy" x="160" y="270"/>)");
        auto* trigger = first<Trigger>(GameScene::TRIGGERS);
        EXPECT_EQ(trigger->getClip(), Trigger::CLIP_ARMED) << "its figure stands armed from the start";
        step(30);
        ASSERT_TRUE(trigger->isTriggered());
        EXPECT_EQ(trigger->getClip(), Trigger::CLIP_PRESS);
    }
    {
        SCOPED_TRACE("snail");
        loadRoom(R"(<polygon id="rock" x="60" y="300" polygon="100,0,100,30,0,30" smoothFactor="8" body_type="static"/>
                    <snail id="s" x="80" y="300" attachTo="rock" speed="1" percent="20"/>)");
        auto* snail = first<Snail>(GameScene::SNAILS);
        EXPECT_EQ(snail->getClip(), Snail::CLIP_SHELL);
        step(1);
        const float a = snail->body->GetAngle();
        // The tap has to hit the shell, not the foot. The shell lies SHELL_HEIGHT along the
        // snail's own upward direction, and since y grows downwards that is (sin a, -cos a): at
        // angle 0 it is (0, -1), straight up.
        const b2Vec2 shell = b2Vec2(snail->x, snail->y) + Snail::SHELL_HEIGHT * b2Vec2(std::sin(a), -std::cos(a));
        tap(shell.x, shell.y);
        ASSERT_TRUE(snail->isMoving());
        EXPECT_EQ(snail->getClip(), Snail::CLIP_COME_OUT);
        step(20);
        EXPECT_EQ(snail->getClip(), Snail::CLIP_CRAWL);
        // The snail has crawled on and may have turned with the rock, so the shell's place is
        // worked out again.
        const float turned = snail->body->GetAngle();
        const b2Vec2 moved = b2Vec2(snail->x, snail->y) +
                             Snail::SHELL_HEIGHT * b2Vec2(std::sin(turned), -std::cos(turned));
        tap(moved.x, moved.y);
        EXPECT_EQ(snail->getClip(), Snail::CLIP_HIDE);
        step(20);
        EXPECT_EQ(snail->getClip(), Snail::CLIP_SHELL);
    }
    {
        SCOPED_TRACE("thrower");
        loadRoom(R"(<thrower id="t" x="160" y="300"/><candy id="candy" x="160" y="260"/>)");
        auto* thrower = first<Thrower>(GameScene::THROWERS);
        EXPECT_EQ(thrower->getFrontClip(), Thrower::CLIP_IDLE);
        // Stops on the very frame of the catch, so the catch clips are seen before they can run
        // out; the limit of one second ends the wait if nothing is caught.
        for (int32_t i = 0; i < 60 && !thrower->getCaught(); ++i)
            step(1);
        ASSERT_NE(thrower->getCaught(), nullptr);
        EXPECT_EQ(thrower->getFrontClip(), Thrower::CLIP_CATCH);
        EXPECT_EQ(thrower->getBackClip(), Thrower::CLIP_BACK_CATCH);
        // The front and back figures are separate animations and have to change together at each
        // stage.
        step(20);
        EXPECT_EQ(thrower->getFrontClip(), Thrower::CLIP_HOLD);
        EXPECT_EQ(thrower->getBackClip(), Thrower::CLIP_BACK_HOLD);
        tap(thrower->x, thrower->y);
        EXPECT_EQ(thrower->getFrontClip(), Thrower::CLIP_THROW);
        EXPECT_EQ(thrower->getBackClip(), Thrower::CLIP_BACK_THROW);
        step(20);
        EXPECT_EQ(thrower->getFrontClip(), Thrower::CLIP_IDLE);
    }
}

TEST_F(GadgetClipsTest, ABalloonLeavesWhenItsPopClipEnds)
{
    install(12);
    loadRoom(R"(<balloon id="b" x="160" y="200"/>)");
    auto* balloon = first<Balloon>(GameScene::BALLOONS);
    EXPECT_EQ(balloon->getClip(), Balloon::CLIP_IDLE);
    step(1);
    tap(balloon->x, balloon->y);
    EXPECT_EQ(balloon->getClip(), Balloon::CLIP_TOUCH_POP);
    EXPECT_EQ(balloon->getRayCount(), 0) << "the rays come when the first clip is over";
    // 18 frames are 0.3 seconds, enough to end the touch clip but not the burst that follows.
    // Another 18 make 0.6 seconds, past the 0.5 that both clips take together.
    step(18);
    EXPECT_EQ(balloon->getClip(), Balloon::CLIP_BURST);
    EXPECT_GE(balloon->getRayCount(), 6);
    EXPECT_LE(balloon->getRayCount(), 9);
    EXPECT_EQ(scene->getList(GameScene::BALLOONS)->nonNullCount, 1) << "still bursting";
    step(18);
    EXPECT_EQ(scene->getList(GameScene::BALLOONS)->nonNullCount, 0) << "gone with the end of its burst";
}

TEST_F(GadgetClipsTest, BalloonsThatLoseTheirHoldFlyOffInTurnsWithoutTheFile)
{
    loadRoom(R"(<balloon id="a" x="60" y="200"/><balloon id="b" x="160" y="200"/><balloon id="c" x="260" y="200"/>)");
    std::vector<int32_t> clips;
    for (int32_t i = 0; i < 3; ++i) {
        auto* balloon = static_cast<Balloon*>(scene->getList(GameScene::BALLOONS)->objectAtIndex(i));
        // Popped directly and not by a tap, so the balloon flies away instead of playing its touch
        // clip.
        balloon->pop();
        clips.push_back(balloon->getClip());
        EXPECT_GE(clips.back(), Balloon::CLIP_FLY_AWAY);
        EXPECT_LE(clips.back(), Balloon::CLIP_FLY_AWAY_LAST);
    }
    // Just neighbours are compared: the variants take turns, so the third balloon may repeat the
    // first one's clip.
    EXPECT_NE(clips[0], clips[1]);
    EXPECT_NE(clips[1], clips[2]);
    // without a clip to wait for, a short burst time ends them
    step(30);
    EXPECT_EQ(scene->getList(GameScene::BALLOONS)->nonNullCount, 0);
}

// Every layer of the magnet whose name begins "add", and the spiral, adds its light; others, and layers inside
// a layer, blend as drawn.
TEST_F(GadgetClipsTest, TheMagnetsAddLayersAndItsSpiralBlendAdditively)
{
    install(4);
    const char* const names[] = {"add_light", "fx_spiral", "base", "fx_other"};
    // The layers must be in the prototype before the room is loaded, as the magnet picks its light
    // layers by name when it sets up its animation.
    for (const char* name : names) {
        BaseElement* layer = BaseElement::create();
        layer->setName(ZString::createWithCString(name));
        prototype->addChild(layer);
    }
    BaseElement* inner = BaseElement::create();
    inner->setName(ZString::createWithCString("add_inner"));
    // Child 2 is "base". The inner layer's name would match, but it sits one level too deep to be
    // chosen.
    prototype->getChild(2)->addChild(inner);
    loadRoom(R"(<magnet id="m" x="150" y="200"/>)");
    BaseElement* animation = first<Magnet>(GameScene::MAGNETS)->getView()->getChild(0);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->childrenCount(), 4);
    // A fresh element gives the default blending mode, so the test does not depend on its number;
    // 3 is the additive mode.
    const int8_t asDrawn = BaseElement::create()->blendingMode;
    const int8_t expected[] = {3, 3, asDrawn, asDrawn};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(animation->getChild(i)->blendingMode, expected[i]) << names[i];
    EXPECT_EQ(animation->getChild(2)->getChild(0)->blendingMode, asDrawn) << "inside a layer";
}
