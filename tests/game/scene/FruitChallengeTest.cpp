/*
 * Checks the layout of the fruit grid by itself, then how a scene uses it. The plain FruitGrid
 * test works on the cells in pixels; the fixture's tests load a level with a wall and a star, once
 * in game mode 1 and once in the default mode, and count what the scene's lists hold.
 */
#include "game/scene/FruitGrid.h"

#include "SceneTestSupport.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelNeighbours.h"

#include <gtest/gtest.h>

namespace {

// A wall over the left third of the screen's upper half, with a star on it; level units (half pixels).
const char* kLevel = R"(<map><layer name="Objects">
  <rectangle id="wall" x="50" y="120" width="100" height="240" body_type="static"/>
  <fruit_challenge minFruits="10"/>
  <star x="50" y="50"/>
</layer></map>)";

class FruitChallengeTest : public testing::Test {
protected:
    void SetUp() override
    {
        LevelNeighbours::setDesign("clover", makeDescription({{"shapeType", "circle"},
                                                              {"radius", "20"},
                                                              {"body_type", "static"},
                                                              {"isSensor", "true"}}));
        LevelNeighbours::setDesign("star", makeDescription({{"shapeType", "circle"},
                                                            {"radius", "16"},
                                                            {"body_type", "kinematic"},
                                                            {"isSensor", "true"}}));
    }
    // GameState is shared by all tests in the process; mode 1 left behind would put fruit into
    // levels that expect none.
    void TearDown() override { GameState::instance()->setGameMode(0); }
};

} // namespace

TEST(FruitGrid, ElevenColumnsOfTwelveStaggeredRows)
{
    // The cells come column by column, twelve to a column, so the cell at a column and row has the
    // index column * 12 + row.
    const std::vector<FruitCell> cells = fruitGridCells(640.0f, 960.0f);
    ASSERT_EQ(cells.size(), 132u);
    // column 0 is lowered by half a row; column 1 is not, and leans up 4.5 px
    EXPECT_FLOAT_EQ(cells[0].x, 640.0f / 22.0f);
    EXPECT_FLOAT_EQ(cells[0].y, 50.0f + 40.0f);
    EXPECT_EQ(cells[0].kind, 2);
    // A column is 640 / 11, about 58.2 px wide, so the middle of column 1 is at 87.3 px, and its
    // lean moves it to about 89.1.
    EXPECT_FLOAT_EQ(cells[12].x, 640.0f / 11.0f * 1.5f + 1.8f);
    EXPECT_FLOAT_EQ(cells[12].y, 50.0f - 4.5f);
    EXPECT_EQ(cells[12].kind, 0);
    // column 3, row 5
    EXPECT_EQ(cells[3 * 12 + 5].id, (int64_t{5} << 32) | 3);
}

TEST_F(FruitChallengeTest, TheGridLeavesOutWallsAndTheStarsGoAfterTheFirstStep)
{
    GameState::instance()->setGameMode(1);
    GameScene* scene = GameScene::create();
    scene->loadLevel(parseLevel(kLevel));
    int32_t outsideWall = 0;
    // In pixels the wall reaches from 0 to 200 across and from 0 to 480 down; a cell counts as
    // free when its centre lies beyond either edge.
    for (const FruitCell& cell : fruitGridCells(640.0f, 960.0f))
        outsideWall += cell.x > 200.0f || cell.y > 480.0f ? 1 : 0;
    // Makes sure the wall really covers some cells; otherwise the next check would pass without
    // any being left out.
    EXPECT_LT(outsideWall, 132);
    EXPECT_EQ(scene->getList(GameScene::FRUITS)->nonNullCount, outsideWall);
    EXPECT_EQ(scene->getList(GameScene::STARS)->nonNullCount, 1);
    scene->update(1.0f / 60.0f);
    EXPECT_EQ(scene->getList(GameScene::STARS)->nonNullCount, 0);
}

TEST_F(FruitChallengeTest, OtherModesHaveNoFruit)
{
    GameScene* scene = GameScene::create();
    scene->loadLevel(parseLevel(kLevel));
    EXPECT_EQ(scene->getList(GameScene::FRUITS)->nonNullCount, 0);
    EXPECT_EQ(scene->getList(GameScene::STARS)->nonNullCount, 1);
}
