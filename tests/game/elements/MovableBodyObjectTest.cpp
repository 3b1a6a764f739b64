#include "game/elements/MovableBodyObject.h"

#include "game/elements/Star.h"
#include "game/widgets/SmoothPath.h"
#include "nxkit/ui/Image.h"
#include "tests/game/scene/LevelPlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class MovableBodyObjectTest : public LevelPlayTest {
protected:
    /// One star with the given extra attributes, at (100, 100) level units.
    Star* loadStar(const std::string& attributes)
    {
        load("<map><layer name=\"Objects\"><star x=\"100\" y=\"100\" " + attributes + "/></layer></map>");
        return static_cast<Star*>(scene->getList(GameScene::STARS)->objectAtIndex(0));
    }
};

} // namespace

// 520 px of open path: 20 dots and an end dot, small at both ends.
TEST_F(MovableBodyObjectTest, DotsOfAnOpenPath)
{
    Star* star = loadStar(R"(path="260,0" speed="1" showPath="true")");
    ASSERT_NE(star->path, nullptr);
    EXPECT_NEAR(star->pathLength(), 520.0f, 0.01f);
    ASSERT_EQ(star->pathDots->count(), 21);
    struct Row {
        int32_t dot;
        float factor;
    };
    const Row rows[] = {{0, 0.6f}, {1, 0.6666f}, {5, 0.933f}, {6, 1.0f}, {14, 1.0f}, {19, 0.6666f}, {20, 0.6f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dot);
        Image* dot = star->pathDots->objectAtIndex(row.dot);
        EXPECT_NEAR(dot->color.a, row.factor, 1e-4f);
        // scales draw from 0.55 to 0.65 (x) and 0.75 (y) of the factor
        EXPECT_GE(dot->scaleX, 0.55f * row.factor - 1e-5f);
        EXPECT_LE(dot->scaleX, 0.65f * row.factor + 1e-5f);
        EXPECT_LE(dot->scaleY, 0.75f * row.factor + 1e-5f);
        // along +x: turned a quarter from the tangent
        EXPECT_NEAR(dot->rotation, 90.0f, 0.01f);
    }
    EXPECT_NEAR(star->pathDots->objectAtIndex(0)->x, 200.0f, 0.01f);
    EXPECT_NEAR(star->pathDots->objectAtIndex(20)->x, 720.0f, 0.01f);
    EXPECT_NEAR(star->pathDots->objectAtIndex(10)->x, 460.0f, 0.01f);
    EXPECT_TRUE(star->isMoving());
}

TEST_F(MovableBodyObjectTest, DotFactors)
{
    EXPECT_FLOAT_EQ(MovableBodyObject::dotFactor(3, 20, true), 1.0f);
    EXPECT_FLOAT_EQ(MovableBodyObject::dotFactor(0, 20, false), 0.6f);
    EXPECT_FLOAT_EQ(MovableBodyObject::dotFactor(17, 20, false), 0.6f + 0.0666f * 3.0f);
}

// Paths that give no motion: the element stands still and shows no dots.
TEST_F(MovableBodyObjectTest, StillElements)
{
    const struct {
        const char* name;
        const char* attributes;
    } rows[] = {
        {"no path", R"(speed="2")"},
        {"empty path", R"(path="" speed="2")"},
        {"path of length 0", R"(path="0,0" speed="2")"},
        {"closed path of length 0", R"(path="0,0,0,0" cyclePath="true" speed="2")"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Star* star = loadStar(row.attributes);
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->motion, MovableBodyObject::STILL);
        EXPECT_EQ(star->pendingMotion, MovableBodyObject::STILL);
        EXPECT_EQ(star->path, nullptr);
        EXPECT_EQ(star->pathDots, nullptr);
        EXPECT_FALSE(star->isMoving());
        step(30);
        EXPECT_TRUE(std::isfinite(star->x));
        EXPECT_NEAR(star->x, 200.0f, 0.01f);
        EXPECT_NEAR(star->y, 200.0f, 0.01f);
    }
}

// An open path is travelled out and back: easing in from rest, turning at the far end.
TEST_F(MovableBodyObjectTest, OpenPathThereAndBack)
{
    // 200 px at 100 px/s
    Star* star = loadStar(R"(path="100,0" speed="1")");
    ASSERT_EQ(star->motion, MovableBodyObject::BACK_AND_FORTH);
    EXPECT_FLOAT_EQ(star->speed, 0.5f);
    EXPECT_EQ(star->pathDots->count(), 7 + 1);
    step(12);
    const float early = star->x - 200.0f;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 5.0f) << "it starts slowly";
    float furthest = 0.0f;
    int32_t frames = 0;
    while (star->direction == 1 && frames < 600) {
        step(1);
        ++frames;
        furthest = std::max(furthest, star->x);
    }
    EXPECT_EQ(star->direction, -1);
    EXPECT_NEAR(furthest, 400.0f, 4.0f);
    step(60);
    EXPECT_LT(star->x, furthest) << "on its way back";
    EXPECT_NEAR(star->y, 200.0f, 1.0f) << "held on the path";
}

// A closed path is travelled round and round at an even speed.
TEST_F(MovableBodyObjectTest, ClosedPathLoops)
{
    Star* star = loadStar(R"(path="50,0,50,50,0,50" cyclePath="true" speed="2")");
    ASSERT_EQ(star->motion, MovableBodyObject::LOOP);
    const float length = star->pathLength();
    ASSERT_GT(length, 300.0f);
    EXPECT_FLOAT_EQ(star->dotFactor(0, 10, true), 1.0f);
    EXPECT_EQ(star->pathDots->count(), static_cast<int32_t>(std::floor(length / 26.0f)));
    step(1);
    const float perFrame = star->progress;
    EXPECT_NEAR(perFrame, star->speed * GameScene::FIXED_STEP, 1e-5f);
    const int32_t lap = static_cast<int32_t>(std::ceil(1.0f / perFrame));
    step(lap);
    EXPECT_LT(star->progress, 2.0f * perFrame) << "wrapped after one lap";
}

// "startOnContact" keeps the element still until it is told to go.
TEST_F(MovableBodyObjectTest, StartOnContactWaits)
{
    Star* star = loadStar(R"(path="100,0" speed="2" startOnContact="true")");
    EXPECT_EQ(star->motion, MovableBodyObject::STILL);
    EXPECT_EQ(star->pendingMotion, MovableBodyObject::BACK_AND_FORTH);
    EXPECT_FALSE(star->isMoving());
    step(30);
    EXPECT_NEAR(star->x, 200.0f, 0.01f);
    star->startPendingMotion();
    step(60);
    EXPECT_GT(star->x, 201.0f);
}

// Stars start their pulse a third apart by the number of stars made before
// them, which runs on from level to level.
TEST_F(MovableBodyObjectTest, StarPhases)
{
    const int32_t before = Star::getStarCount();
    load(R"(<map><layer name="Objects">
      <star x="40" y="100"/><star x="80" y="100"/><star x="120" y="100"/><star x="160" y="100"/>
    </layer></map>)");
    EXPECT_EQ(Star::getStarCount(), before + 4);
    const float length = Star::DEFAULT_PULSE_LENGTH;
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* star = static_cast<Star*>(scene->getList(GameScene::STARS)->objectAtIndex(i));
        const int32_t phase = (before + i) % Star::PHASES;
        EXPECT_EQ(star->getPhase(), phase);
        const float offset = length * static_cast<float>(phase) / 3.0f;
        EXPECT_NEAR(star->getIdleTimer(), 19.99f - offset, 1e-4f);
        // 0.8 at the start of the pulse, 1 half-way, back to 0.8 at its end
        const float expected = offset <= length / 2.0f ? 0.8f + 0.4f * offset / length
                                                        : 1.0f - 0.4f * (offset - length / 2.0f) / length;
        EXPECT_NEAR(star->getHolder()->scaleX, expected, 1e-3f);
    }
    load("<map><layer name=\"Objects\"><star x=\"40\" y=\"100\"/></layer></map>");
    auto* next = static_cast<Star*>(scene->getList(GameScene::STARS)->objectAtIndex(0));
    EXPECT_EQ(next->getPhase(), (before + 4) % Star::PHASES) << "the count runs on across levels";
}
