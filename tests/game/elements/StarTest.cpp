#include "game/elements/Star.h"

#include "game/effects/ParticlesStarFx.h"
#include "game/elements/Gubbo.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/progression/missions/MissionTypes.h"
#include "game/scene/GameState.h"
#include "game/shell/GameReports.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"
#include "tests/game/BundleResources.h"
#include "tests/game/scene/LevelPlay.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class StarTest : public LevelPlayTest {
protected:
    // the phase follows the stars made before, in earlier tests too; the clip timings here are those of a first star
    StarTest() { Star::resetStarCount(); }

    Star* star(int32_t i) const { return static_cast<Star*>(scene->getList(GameScene::STARS)->objectAtIndex(i)); }

    /// From now on, the star reports on the bus as the mission codes they are counted under, in order.
    void listen()
    {
        codes.clear();
        auto bus = NX3::getEventBus();
        subscriptions.push_back(bus->subscribeVoid<Events::Game::StarTouchedByCharacter>(
            [this](const Events::Game::StarTouchedByCharacter&) { codes.push_back(Missions::StarByCharacter); }));
        subscriptions.push_back(bus->subscribeVoid<Events::Game::StarCollected>([this](const Events::Game::StarCollected& e) {
            codes.push_back(Missions::StarCollected);
            if (e.moving)
                codes.push_back(Missions::MovingStar);
        }));
    }

    std::vector<int32_t> starEvents() const { return codes; }

    std::vector<int32_t> codes;
    std::vector<NX3::Subscription> subscriptions;
};

} // namespace

// A star is collected when the falling candy's body touches its sensor, not by distance: 25 level units (50 px)
// beside the candy's fall the bodies overlap (30 + 32 px), 35 units (70 px) beside they do not. The character
// is pleased by the star the candy took.
TEST_F(StarTest, CollectedByTheCandysTouch)
{
    scene->characterEntranceEnabled = false;
    load(R"(<map><layer name="Objects">
      <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
      <gubbo id="gubbo" x="40" y="412"/>
      <candy id="candy" x="160" y="50"/>
      <star x="185" y="150"/>
      <star x="125" y="250"/>
    </layer></map>)");
    listen();
    const int32_t seaStars = acSeaStars10()->getPending();
    // a collected star leaves the scene
    Star* beside = star(0);
    Star* farther = star(1);
    beside->retain();
    farther->retain();
    step(40);
    EXPECT_TRUE(beside->isCollected()) << "touched 50 px beside";
    EXPECT_FALSE(farther->isCollected()) << "70 px beside stays";
    EXPECT_EQ(scene->getStarsCollected(), 1);
    EXPECT_EQ(starEvents(), std::vector<int32_t>{Missions::StarCollected});
    auto* gubbo = static_cast<Gubbo*>(scene->getList(GameScene::GUBBOS)->objectAtIndex(0));
    EXPECT_EQ(gubbo->getStarsCollected(), 1) << "the character heard of it";
    EXPECT_EQ(acSeaStars10()->getPending(), seaStars) << "not in water";
    beside->release();
    farther->release();
}

// A star the candy takes under water counts towards the sea stars.
TEST_F(StarTest, TakenUnderWaterItCountsAsASeaStar)
{
    scene->characterEntranceEnabled = false;
    load(R"(<map><layer name="Objects">
      <water y="100"/>
      <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
      <gubbo id="gubbo" x="40" y="412"/>
      <candy id="candy" x="160" y="130"/>
      <star x="160" y="170"/>
    </layer></map>)");
    const int32_t seaStars = acSeaStars10()->getPending();
    std::vector<int32_t> levelStarsAtTheSeaStar;
    subscriptions.push_back(NX3::getEventBus()->subscribeVoid<Events::Game::StarCollectedInWater>(
        [&](const Events::Game::StarCollectedInWater&) { levelStarsAtTheSeaStar.push_back(GameState::instance()->getStars()); }));
    const int32_t levelStars = GameState::instance()->getStars();
    Star* taken = star(0);
    taken->retain();
    for (int32_t frames = 0; frames < 240 && !taken->isCollected(); ++frames)
        step(1);
    ASSERT_TRUE(taken->isCollected());
    EXPECT_EQ(acSeaStars10()->getPending() - seaStars, 1);
    EXPECT_EQ(levelStarsAtTheSeaStar, std::vector<int32_t>{levelStars}) << "the sea star counts before the level's star";
    EXPECT_EQ(GameState::instance()->getStars(), levelStars + 1);
    taken->release();
}

// A star a hint replays under water is collected, but is no sea star of the player's.
TEST_F(StarTest, ReplayedUnderWaterItIsNoSeaStar)
{
    scene->characterEntranceEnabled = false;
    load(R"(<map><layer name="Objects">
      <water y="100"/>
      <star x="160" y="170"/>
    </layer></map>)");
    Star* replayed = star(0);
    replayed->retain();
    // as the water marks a body that enters it
    replayed->enterWater();
    const int32_t seaStars = acSeaStars10()->getPending();
    replayed->collectForReplay();
    EXPECT_TRUE(replayed->isCollected());
    EXPECT_EQ(acSeaStars10()->getPending(), seaStars);
    replayed->release();
}

// The character itself touching a star sends the character's star event before the star event.
TEST_F(StarTest, CollectedByTheCharacter)
{
    scene->characterEntranceEnabled = false;
    load(R"(<map><layer name="Objects">
      <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
      <gubbo id="gubbo" x="160" y="300"/>
      <star x="160" y="400"/>
    </layer></map>)");
    listen();
    Star* touched = star(0);
    touched->retain();
    step(60);
    EXPECT_TRUE(touched->isCollected());
    touched->release();
    EXPECT_EQ(starEvents(), (std::vector<int32_t>{Missions::StarByCharacter, Missions::StarCollected}));
    EXPECT_EQ(scene->getStarsCollected(), 1);
}

// With the bundle's element file the star shows its own figure, its lights blended additively. The first idle
// pass ends near 20 s of idling, so the special idle follows it; then the idle clip repeats for 20 s before the
// next; the collect clip plays when the star is taken.
TEST_F(StarTest, ItsFigurePlaysIdleSpecialIdleAndCollectClips)
{
    BundleResources bundle;
    ASSERT_TRUE(bundle.load(FL_STAR));
    load(R"(<map><layer name="Objects"><star x="160" y="150"/></layer></map>)");
    Star* s = star(0);
    FlashAnimation* figure = s->getFigure();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->visible);
    struct Layer {
        const char* name;
        int8_t mode;
    };
    for (const Layer& layer : {Layer{"star_flare", BLENDING_ADD}, Layer{"expl_wave", BLENDING_ADD},
                               Layer{"star_glow", BLENDING_ADDITIVE}}) {
        SCOPED_TRACE(layer.name);
        BaseElement* child = figure->getChildWithName(ZString::createWithCString(layer.name));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->blendingMode, layer.mode);
    }
    EXPECT_TRUE(figure->isTimelinePlaying(Star::CLIP_IDLE));
    const float idleLength = figure->getTimeline(Star::CLIP_IDLE)->getLength();

    // frames until the special idle starts
    auto untilSpecialIdle = [&]() {
        int32_t frames = 0;
        for (; frames < 1800 && !figure->isTimelinePlaying(Star::CLIP_SPECIAL_IDLE); ++frames)
            step(1);
        return frames;
    };
    EXPECT_LE(untilSpecialIdle(), static_cast<int32_t>(idleLength / kFrame) + 2);
    ASSERT_TRUE(figure->isTimelinePlaying(Star::CLIP_SPECIAL_IDLE));
    EXPECT_LT(s->getIdleTimer(), 0.02f) << "the idle count starts again";
    EXPECT_FALSE(figure->isTimelinePlaying(Star::CLIP_IDLE));
    for (int32_t i = 0; i < 120 && figure->isTimelinePlaying(Star::CLIP_SPECIAL_IDLE); ++i)
        step(1);
    EXPECT_TRUE(figure->isTimelinePlaying(Star::CLIP_IDLE)) << "back to idling";
    const int32_t idled = untilSpecialIdle();
    EXPECT_GE(static_cast<float>(idled) * kFrame, Star::SPECIAL_IDLE_TIME - 1.5f);
    EXPECT_LE(static_cast<float>(idled) * kFrame, Star::SPECIAL_IDLE_TIME + idleLength);

    s->collect(false);
    EXPECT_TRUE(figure->isTimelinePlaying(Star::CLIP_COLLECT));
    EXPECT_FALSE(figure->isTimelinePlaying(Star::CLIP_SPECIAL_IDLE));
}

// A level holds thousands of stars: a star's figure leaves out the sparks' layer and builds a clip when it first
// plays it, yet every clip poses each layer as a full copy of the figure does, and the left-out layer stays hidden
// in the full copy's clips.
TEST_F(StarTest, ItsFigureBuildsClipsWhenPlayedAndPosesAsTheFullOne)
{
    BundleResources bundle;
    ASSERT_TRUE(bundle.load(FL_STAR));
    load(R"(<map><layer name="Objects"><star x="160" y="150"/></layer></map>)");
    FlashAnimation* figure = star(0)->getFigure();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getChildWithName(ZString::createWithCString("star_spark")), nullptr);
    EXPECT_NE(figure->BaseElement::getTimeline(Star::CLIP_IDLE), nullptr);
    EXPECT_EQ(figure->BaseElement::getTimeline(Star::CLIP_SPECIAL_IDLE), nullptr) << "built when first played";
    EXPECT_EQ(figure->BaseElement::getTimeline(Star::CLIP_COLLECT), nullptr) << "built when first played";
    auto* full = static_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_STAR, true));
    ASSERT_NE(full, nullptr);
    auto samePose = [&](const char* when) {
        for (int32_t i = 0; i < full->childrenCount(); ++i) {
            BaseElement* layer = full->getChild(i);
            SCOPED_TRACE(layer->name->getUtf8String() + " " + when);
            BaseElement* mine = figure->getChildWithName(layer->name);
            if (!mine) {
                EXPECT_FALSE(layer->visible);
                continue;
            }
            EXPECT_EQ(mine->visible, layer->visible);
            for (auto [a, b] : {std::pair{mine->x, layer->x}, {mine->y, layer->y}, {mine->scaleX, layer->scaleX},
                                {mine->scaleY, layer->scaleY}, {mine->rotation, layer->rotation},
                                {mine->color.r, layer->color.r}, {mine->color.a, layer->color.a}})
                EXPECT_FLOAT_EQ(a, b);
        }
    };
    // in the order a star plays them, each stopped a frame before its end, before the star's own turn would come
    for (int32_t clip : {Star::CLIP_IDLE, Star::CLIP_SPECIAL_IDLE, Star::CLIP_COLLECT}) {
        figure->stopActiveTimelines();
        full->stopActiveTimelines();
        figure->playTimeline(clip);
        full->playTimeline(clip);
        const float length = full->getTimeline(clip)->length;
        ASSERT_GT(length, 0.0f);
        for (int32_t frame = 0; frame + 1 < static_cast<int32_t>(length / kFrame); ++frame) {
            samePose(("clip " + std::to_string(clip) + " at frame " + std::to_string(frame)).c_str());
            figure->update(kFrame);
            full->update(kFrame);
        }
        EXPECT_TRUE(figure->isTimelinePlaying(clip));
    }
}

// A level of many stars holds no pool of sparks for each: the burst is made when a star is taken; its sparks fly
// and the star leaves the scene once they are gone.
TEST_F(StarTest, SparksAreMadeWhenTheStarIsTakenAndEndIt)
{
    BundleResources bundle;
    ASSERT_TRUE(bundle.load(FL_STAR));
    load(R"(<map><layer name="Objects"><star x="100" y="150"/><star x="200" y="150"/></layer></map>)");
    auto sparks = [](Star* s) {
        for (int32_t i = 0; i < s->childrenCount(); ++i) {
            if (auto* burst = dynamic_cast<ParticlesStarFx*>(s->getChild(i)))
                return burst;
        }
        return static_cast<ParticlesStarFx*>(nullptr);
    };
    Star* taken = star(0);
    Star* left = star(1);
    taken->retain();
    EXPECT_EQ(sparks(taken), nullptr);
    EXPECT_EQ(sparks(left), nullptr);

    taken->collect(false);
    ParticlesStarFx* burst = sparks(taken);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->particleCount, ParticlesStarFx::BURST);
    EXPECT_EQ(sparks(left), nullptr);
    ZArray<BaseElement>* stars = scene->getList(GameScene::STARS);
    int32_t frames = 0;
    for (; frames < 180 && stars->objectAtIndex(0) == taken; ++frames)
        step(1);
    EXPECT_LT(frames, 180) << "the star left once its sparks were gone";
    EXPECT_GT(frames, 10) << "not before they flew";
    EXPECT_EQ(stars->objectAtIndex(1), left) << "the other star stays";
    taken->release();
}
