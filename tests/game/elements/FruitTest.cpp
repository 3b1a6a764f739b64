/*
 * Checks where fruit can be placed, how a blast knocks it loose and who gets the credit when it is
 * collected. The fixture sets the designs, builds a scene and starts a tally of mission counters
 * that the cases read back together. Contacts come about either by calling preSolve directly or by
 * stepping the scene with overlapping bodies. Fruit, bomb and character are placed in pixels,
 * while the descriptions use level units of two pixels.
 */
#include "game/elements/Fruit.h"

#include "game/effects/Candy.h"
#include "game/elements/Bomb.h"
#include "game/elements/GeneralPolygon.h"
#include "game/elements/Gubbo.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelNeighbours.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/game/progression/missions/MissionTally.h"
#include "tests/game/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const float kFruitFrame = 1.0f / 60.0f;

class FruitTest : public testing::Test {
protected:
    void SetUp() override
    {
        ScreenSizeMgr::setScreenSize(640.0f, 960.0f);
        // The order of these names fixes the indices that counted() reads: 0 by the character, 1
        // fallen, 2 collected. Reordering them would swap the numbers in the expectations.
        tally = std::make_unique<MissionTally>(
            std::vector<std::string>{"fruit_collected_gubbo", "fruit_collected_fallen", "fruit_collected"});
        LevelNeighbours::setDesign("gubbo", makeDescription({{"shapeType", "rectangle"},
                                                             {"width", "56"},
                                                             {"height", "56"},
                                                             {"density", "4"},
                                                             {"body_type", "static"}}));
        LevelNeighbours::setDesign("clover", makeDescription({{"shapeType", "circle"},
                                                              {"radius", "20"},
                                                              {"body_type", "static"},
                                                              {"isSensor", "true"},
                                                              {"density", "1"},
                                                              {"gravityScale", "1"}}));
        scene = GameScene::create();
    }

    Fruit* addFruit(float x, float y)
    {
        Fruit* fruit = Fruit::create(scene, 0, 1, x, y);
        // Creation gives null where the place is blocked. The null goes back to the caller, which
        // the wall test checks, and only a real fruit enters the scene.
        if (fruit) {
            scene->addToList(GameScene::FRUITS, fruit);
            scene->addChild(fruit);
        }
        return fruit;
    }

    /// What the fruit missions counted: by the character, fallen, collected.
    std::vector<int64_t> counted() const { return {tally->count(0), tally->count(1), tally->count(2)}; }

    GameScene* scene = nullptr;
    // The fixture owns the tally and makes a new one for each test, so expectations can be
    // absolute numbers.
    std::unique_ptr<MissionTally> tally;
};

} // namespace

TEST_F(FruitTest, NoFruitInsideAWall)
{
    GeneralPolygon* wall = GeneralPolygon::create(scene, makeDescription({{"shapeType", "rectangle"},
                                                                          {"x", "100"},
                                                                          {"y", "100"},
                                                                          {"width", "40"},
                                                                          {"height", "40"},
                                                                          {"body_type", "static"}}));
    scene->addToList(GameScene::STATIC_POLYGONS, wall);
    // The wall covers 80 to 120 units both ways, which is 160 to 240 px, so this point is its
    // centre. The next fruit's centre, at x 300, lies 60 px beyond the edge.
    EXPECT_EQ(addFruit(200.0f, 200.0f), nullptr);
    Fruit* beside = addFruit(300.0f, 200.0f);
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->type, SingleBodyObject::TYPE_FRUIT);
    EXPECT_TRUE(beside->body->GetFixtureList()->IsSensor());
    EXPECT_FALSE(beside->isRecordable());
}

TEST_F(FruitTest, ABombKnocksNearFruitLooseAndTheCharacterCatchesItFallen)
{
    // the bomb at (1, 2) m; fruit 0.5 m and 1.2 m to its right
    Bomb* bomb = Bomb::create(scene, 200.0f, 400.0f);
    Fruit* near = addFruit(300.0f, 400.0f);
    Fruit* far = addFruit(440.0f, 400.0f);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // Only the bomb is updated, not the scene, so the velocity read below is the one the blast
    // gave, with no scene step in between. The loop ends when the bomb disarms itself.
    while (bomb->isArmed())
        bomb->update(kFruitFrame);
    // These frames give the blast time to act once the bomb is no longer armed.
    for (int i = 0; i < 10; ++i)
        bomb->update(kFruitFrame);
    EXPECT_EQ(near->body->GetType(), b2_dynamicBody);
    EXPECT_FALSE(near->body->GetFixtureList()->IsSensor());
    EXPECT_GT(near->body->GetLinearVelocity().x, 0.0f);
    EXPECT_EQ(far->body->GetType(), b2_staticBody);

    // The fruit total belongs to the shared GameState and need not start at zero, so only the
    // increase is compared.
    const int32_t fruitsBefore = GameState::instance()->getFruits();
    Gubbo* gubbo = Gubbo::create(scene, 400.0f, 700.0f);
    // The character stands well away from the fruit; the direct call makes the touch, not the
    // positions. One catch of a fallen fruit raises all three counters.
    EXPECT_TRUE(near->preSolve(gubbo, near, nullptr));
    EXPECT_TRUE(near->isCollected());
    EXPECT_EQ(GameState::instance()->getFruits(), fruitsBefore + 1);
    EXPECT_EQ(counted(), (std::vector<int64_t>{1, 1, 1})) << "by the character, fallen, collected";
    // a second touch is swallowed without counting again
    EXPECT_TRUE(near->preSolve(gubbo, near, nullptr));
    EXPECT_EQ(GameState::instance()->getFruits(), fruitsBefore + 1);
    EXPECT_EQ(counted(), (std::vector<int64_t>{1, 1, 1}));
}

TEST_F(FruitTest, TheCandyCollectsItByContactAndItLeaves)
{
    LevelNeighbours::setDesign("candy", makeDescription({{"shapeType", "circle"},
                                                         {"body_type", "dynamic"},
                                                         {"radius", "15"},
                                                         {"density", "1"}}));
    Fruit* fruit = addFruit(320.0f, 400.0f);
    ASSERT_NE(fruit, nullptr);
    // The centres are 10 px apart and the candy's radius is 15 units, or 30 px, so the two overlap
    // from the start and one update is enough for the contact.
    Candy* candy = Candy::create(scene, 320.0f, 410.0f);
    scene->addToList(GameScene::CANDIES, candy);
    scene->addChild(candy);
    scene->update(kFruitFrame);
    EXPECT_TRUE(fruit->isCollected());
    // a fruit on its own grid point, taken by the candy, is neither fallen nor the character's
    EXPECT_EQ(counted(), (std::vector<int64_t>{0, 0, 1}));
    for (int i = 0; i < 3; ++i)
        scene->update(kFruitFrame);
    // Being collected and leaving the list are separate steps: the mark is there after the first
    // update, the removal at the latest three updates later.
    EXPECT_EQ(scene->getList(GameScene::FRUITS)->nonNullCount, 0);
}
